#include "engine/core/WallClock.h"

#include <ctime>

namespace engine {
namespace {

// The broken-down time the C library gives, plus the milliseconds it drops. A leap second (60)
// is folded into 59 so the reading stays a valid DateTime.
DateTime fromBrokenDown(const std::tm& t, long milliseconds) {
    const int second = t.tm_sec > 59 ? 59 : t.tm_sec;
    return DateTime::fromParts(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, second,
                               static_cast<int>(milliseconds));
}

DateTime read(bool local) {
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    std::tm parts{};
    const std::time_t seconds = now.tv_sec;
    if (local)
        localtime_r(&seconds, &parts);
    else
        gmtime_r(&seconds, &parts);
    return fromBrokenDown(parts, now.tv_nsec / 1000000);
}

const SystemWallClock systemClock;
const WallClock* installed = &systemClock;

}  // namespace

DateTime SystemWallClock::nowLocal() const { return read(true); }
DateTime SystemWallClock::nowUtc() const { return read(false); }

namespace wallclock {
const WallClock& current() { return *installed; }

const WallClock* install(const WallClock* clock) {
    const WallClock* previous = installed;
    installed = clock ? clock : &systemClock;
    return previous;
}
}  // namespace wallclock

}  // namespace engine
