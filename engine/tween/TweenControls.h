#pragma once
// TweenControls: what every tween handle (Tween, Sequence) can do. Handles are small values, safe
// to keep across frames: each names its tween by slot and generation, so once the tween is killed
// (by a call, by finishing with auto-kill, or because its target was destroyed) every copy of the
// handle does nothing and reports it inactive. A default-made handle is the same as a dead one.
//
// The option setters chain (`tweens.move(t, p, 0.5f).setEase(Ease::InQuart).setDelay(0.2f)`) and
// are meant for the moment the tween is made: the delay, relative and from are read when it
// starts (in the frame after it was made). A tween nested in a sequence is driven by it: its own
// controls are ignored (with a warning), and it never kills itself.

#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Tweens;

namespace detail {
class TweenCore;

// The tween a handle names: its service and its slot there.
struct TweenRef {
    Handle<Tweens> service;
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: names nothing
    TweenCore* resolve() const;    // null once the tween is dead or its service gone
};
}  // namespace detail

template <class Self>
class TweenControls {
public:
    // --- Options ------------------------------------------------------------------------------
    Self& setEase(Ease ease);
    Self& setDelay(float seconds);  // before the first loop only
    // `loops` runs in all (1 by default); -1 loops forever. Inside a sequence, forever counts once.
    Self& setLoops(int loops, LoopType type = LoopType::Restart);
    // Real time instead of game time: keeps running while the time scale is 0.
    Self& setUnscaled(bool unscaled = true);
    // On (the default): the tween is killed as soon as it completes. Off: it stays, complete,
    // until killed, and can be restarted or rewound.
    Self& setAutoKill(bool autoKill = true);
    // The end value is an offset from the start value (for rotations: turn by these angles).
    Self& setRelative(bool relative = true);
    // Plays from the given value to the target's current one; the target jumps to the given
    // value at once (plus its current value when `relative`). Not for shakes, punches or sequences.
    Self& from(bool relative = false);

    // --- Callbacks (a new one replaces the old) ------------------------------------------------
    Self& onStart(std::function<void()> callback);     // once, when it first starts after its delay
    Self& onUpdate(std::function<void()> callback);    // after each change of its value
    Self& onComplete(std::function<void()> callback);  // when the last loop ends (each time, if restarted)
    Self& onKill(std::function<void()> callback);      // when killed, not when its target dies

    // --- Controls -----------------------------------------------------------------------------
    // Stops the tween for good; with `complete` it first jumps to its end (running on-complete).
    void kill(bool complete = false);
    // Jumps to the end of the last loop, running the callbacks it passes; endless loops ignore it.
    void complete();
    void pause();
    void play();
    // From the start again (the target back at the start values), playing.
    void restart(bool includeDelay = true);
    // Back to the start values and paused.
    void rewind();

    // --- Queries ------------------------------------------------------------------------------
    bool isActive() const;    // alive: not killed, target not destroyed
    bool isPlaying() const;   // active, not paused and not complete (a delay counts as playing)
    bool isComplete() const;
    double elapsed(bool includeLoops = true) const;  // seconds played since the delay
    double duration(bool includeLoops = false) const;  // seconds; infinity for endless loops
    int completedLoops() const;
    explicit operator bool() const { return isActive(); }

    friend bool operator==(const TweenControls& a, const TweenControls& b) {
        return a.ref_.slot == b.ref_.slot && a.ref_.generation == b.ref_.generation && a.ref_.service == b.ref_.service;
    }

protected:
    TweenControls() = default;
    explicit TweenControls(detail::TweenRef ref) : ref_(ref) {}
    detail::TweenCore* core() const { return ref_.resolve(); }
    // The core when its own controls may drive it: alive, and not nested in a sequence.
    detail::TweenCore* controllable(const char* what) const;
    Self& self() { return static_cast<Self&>(*this); }

    detail::TweenRef ref_;
};

}  // namespace engine
