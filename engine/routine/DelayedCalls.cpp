/*
 * Keeps all delayed calls in one vector and fires the due ones from run(). Cancelling only sets a
 * flag, and run() erases flagged entries at its end, so callbacks can add or cancel calls without
 * upsetting its index loop. Calls added during a run wait for the next one.
 */
#include "engine/routine/DelayedCalls.h"

#include <algorithm>

namespace engine {

void DelayedCalls::add(const Tracked* owner, std::string name, double delaySeconds, double repeatSeconds,
                       std::function<void()> fn) {
    if (!fn) return;
    // hasOwner tells a call made without an owner from one whose owner has since gone, as both
    // handles give null. Negative delays count as 0.
    calls_.push_back({Handle<Tracked>(owner), owner != nullptr, std::move(name), time_.time + std::max(0.0, delaySeconds),
                      repeatSeconds, std::move(fn), false});
}

void DelayedCalls::cancel(const Tracked* owner, std::string_view name) {
    for (auto& c : calls_)
        if (c.owner.get() == owner && c.name == name) c.cancelled = true;
}

void DelayedCalls::cancelAll(const Tracked* owner) {
    for (auto& c : calls_)
        if (c.owner.get() == owner) c.cancelled = true;
}

bool DelayedCalls::pending(const Tracked* owner, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const Call& c) { return !c.cancelled && c.owner.get() == owner && c.name == name; });
}

bool DelayedCalls::pendingAny(const Tracked* owner) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) { return !c.cancelled && c.owner.get() == owner; });
}

void DelayedCalls::run() {
    // Index loop: a call may add or cancel others while it runs.
    const std::size_t count = calls_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (calls_[i].cancelled) continue;
        if (calls_[i].hasOwner && !calls_[i].owner.get()) {
            calls_[i].cancelled = true;
            continue;
        }
        // The small tolerance keeps rounding in the summed times from delaying a call by a frame.
        if (time_.time + 1e-9 < calls_[i].dueAt) continue;
        std::function<void()> fn = calls_[i].fn;  // the vector may grow while it runs
        // Rescheduled before fn runs, so fn can cancel its own repeat. Adding to dueAt, not to the
        // current time, keeps the rhythm: due at 2.0 and run at 2.1 with a repeat of 1 gives 3.0.
        if (calls_[i].repeatSeconds > 0.0)
            calls_[i].dueAt += calls_[i].repeatSeconds;
        else
            calls_[i].cancelled = true;
        fn();
    }
    std::erase_if(calls_, [](const Call& c) { return c.cancelled; });
}

}  // namespace engine
