#pragma once
// WallClock: the calendar time of the device (local and UTC). The game reads it through this
// interface so tests can set it, move it forward or back, and cross midnight or a new year.

#include <memory>

#include "engine/core/DateTime.h"

namespace engine {

class WallClock {
public:
    virtual ~WallClock() = default;
    virtual DateTime nowLocal() const = 0;
    virtual DateTime nowUtc() const = 0;
};

// The machine's clock and time zone.
class SystemWallClock final : public WallClock {
public:
    DateTime nowLocal() const override;
    DateTime nowUtc() const override;
};

// A clock that only moves when told: tests and scripted runs.
class ManualWallClock final : public WallClock {
public:
    explicit ManualWallClock(DateTime local, int utcOffsetMinutes = 0) : local_(local), offsetMinutes_(utcOffsetMinutes) {}
    DateTime nowLocal() const override { return local_; }
    DateTime nowUtc() const override { return local_.addMinutes(-offsetMinutes_); }
    void set(DateTime local) { local_ = local; }
    void advance(TimeSpan by) { local_ = local_.addMilliseconds(by.milliseconds); }

private:
    DateTime local_;
    int offsetMinutes_;
};

namespace wallclock {
// The clock the game reads. Starts as the system clock; tests install a ManualWallClock.
const WallClock& current();
// Installs `clock` (not owned; null restores the system clock). Returns the previous one.
const WallClock* install(const WallClock* clock);
inline DateTime nowLocal() { return current().nowLocal(); }
inline DateTime nowUtc() { return current().nowUtc(); }
}  // namespace wallclock

}  // namespace engine
