#pragma once
// TweenCore: one tween as the Tweens service keeps it (game code holds Tween and Sequence handles,
// never this). It owns the tween's clock: the delay, the loops and the ease, the start / update /
// complete / kill callbacks, and for a sequence the nested tweens and callbacks laid out on its
// timeline. All of it runs on the main thread, inside the service's walk or a handle call.
//
// Cores are freed only by the service after its walk, never while one of their callbacks may be
// running, so a callback may kill its own tween, its sequence or any other tween.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
class Tweens;
}

namespace engine::detail {

class TweenCore;

// One entry of a sequence's timeline: a nested tween or a callback.
struct SequenceItem {
    TweenCore* tween = nullptr;      // nested tween (its memory is the service's), or null
    std::function<void()> callback;  // run when the sequence passes `start` going forward
    double start = 0.0;              // seconds into one loop of the sequence
    double span = 0.0;               // the nested tween's delay and all of its loops
    bool fired = false;              // the callback has run in the current loop
};

class TweenCore {
public:
    TweenCore(Tweens& service, std::uint32_t slot, const Tracked* target, std::unique_ptr<TweenDriver> driver,
              double seconds);

    // --- Who it is ----------------------------------------------------------------------------
    Tweens& service;
    const std::uint32_t slot;
    const Handle<Tracked> target;  // the tween stops silently once this is gone
    const bool hasTarget;          // false: an ownerless tween, which lives until it ends
    const std::unique_ptr<TweenDriver> driver;  // null for a sequence
    TweenCore* parent = nullptr;                // the sequence it is nested in
    std::vector<SequenceItem> items;            // sequences only, ordered by start
    double lastItemStart = 0.0;                 // where join() places the next item

    // --- Options (set through the handles, mostly before the start) -----------------------------
    double duration;  // seconds of one loop (for a sequence, the end of its last item or interval)
    double delay = 0.0;
    int loops = 1;    // -1: forever
    LoopType loopType = LoopType::Restart;
    Ease ease;
    bool unscaled = false;
    bool autoKill = true;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // --- State --------------------------------------------------------------------------------
    double delayElapsed = 0.0;
    double position = 0.0;  // seconds since the delay ended, over all loops
    bool started = false;
    bool complete = false;
    bool playing = true;
    bool killed = false;
    // Counts moves of this tween's clock, so a move that a callback overtook (by restarting,
    // completing or rewinding the tween) stops instead of finishing with stale times.
    std::uint32_t moveSerial = 0;

    bool isSequence() const { return !driver; }
    bool targetAlive() const { return !hasTarget || target.get() != nullptr; }
    bool infinite() const { return loops < 0; }
    double fullDuration() const;  // all loops; infinity when it loops forever
    double span() const { return delay + fullDuration(); }
    const TweenCore& root() const;

    // One frame of a top-level tween: the delay first, then the clock.
    void advance(double seconds);
    // Puts the tween at `seconds` after its delay, applying the value (or moving the nested
    // tweens) and running the callbacks that this passes. A tween that hasn't started starts only
    // when `play` is set (moving forward); rewinding an unstarted tween leaves it untouched.
    void goTo(double seconds, bool play);
    // The same for a nested tween, given the time since its place on the parent's timeline.
    void goToInParent(double localSeconds, bool play);
    // Jumps to the end of the last loop (nothing for endless loops), running what it passes.
    void completeNow();
    // Back to the start values, the delay to run again.
    void rewindNow();
    // Marks this tween and everything nested in it dead; on-kill runs only when `notify`.
    void kill(bool notify);

    // Adds a nested tween or callback to a sequence that hasn't started.
    void addItem(SequenceItem item);

private:
    bool ensureStarted();
    void applyValue();
    std::pair<long long, double> split(double seconds) const;  // loop index, time within it
    double warp(double localSeconds) const;
    bool overtaken(std::uint32_t serial) const { return killed || moveSerial != serial; }
    void moveSequence(double from, double to, std::uint32_t serial);
    void moveItemsForward(double from, double to, bool runCallbacks, std::uint32_t serial);
    void moveItemsBackward(double from, double to, std::uint32_t serial);
    void loopBoundary(std::uint32_t serial);
    void resetItems(std::uint32_t serial);
    bool fire(std::function<void()>& callback);  // false when the tween died in the callback

    // 1 / duration, for the duration it was made for (value tweens; see applyValue).
    double inverseOf_ = -1.0;
    double inverseDuration_ = 0.0;
};

}  // namespace engine::detail
