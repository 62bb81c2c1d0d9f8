#pragma once
// TweenDriver: the part of a value tween that knows what it animates. The tween's clock decides
// where in time it is (delay, loops, ease); the driver turns that eased progress into a value and
// writes it to the target. Drivers are only called while the tween's target is alive, so they may
// keep raw pointers to it.

namespace engine::detail {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;

    // Reads the start value from the target. Called once, when the tween first starts (after its
    // delay), unless from() already fixed the start.
    virtual void begin() = 0;
    // Writes the value at eased progress `progress` (0 start, 1 end; may overshoot) of loop
    // number `cycles`, which is 0 except for incremental loops, where each loop carries on from
    // where the last one ended.
    virtual void apply(float progress, int cycles) = 0;
    // Turns the tween around: the given value becomes the start (the target's value plus it when
    // `relative`), the target's current value the end, and the target jumps to the start at once.
    // False for kinds that have no such form (shakes, punches, jumps).
    virtual bool makeFrom(bool /*relative*/) { return false; }

    // The given end is an offset from the start value rather than a place (read by begin()).
    bool relative = false;
};

}  // namespace engine::detail
