#pragma once
// DelayedCalls: calls made after a delay, once or repeating, started and cancelled by name per
// owner. Times are game (scaled) seconds, so they wait while the time scale is 0. A call whose
// owner is gone is dropped without running.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Time.h"

namespace engine {

class DelayedCalls {
public:
    explicit DelayedCalls(const Time& time) : time_(time) {}

    // Calls `fn` once after `delaySeconds`; with repeatSeconds > 0, again every repeatSeconds.
    void add(const Tracked* owner, std::string name, double delaySeconds, double repeatSeconds,
             std::function<void()> fn);
    void cancel(const Tracked* owner, std::string_view name);
    void cancelAll(const Tracked* owner);
    bool pending(const Tracked* owner, std::string_view name) const;
    bool pendingAny(const Tracked* owner) const;

    // Runs every call that is due; called once a frame after the updates.
    void run();

private:
    struct Call {
        Handle<Tracked> owner;
        bool hasOwner = false;
        std::string name;
        double dueAt = 0.0;
        double repeatSeconds = 0.0;
        std::function<void()> fn;
        bool cancelled = false;
    };
    const Time& time_;
    std::vector<Call> calls_;
};

}  // namespace engine
