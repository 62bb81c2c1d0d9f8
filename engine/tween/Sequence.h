#pragma once
// Sequence: a tween made of other tweens and callbacks laid out on one timeline, built before it
// starts (that is, in the frame it was made) and then played, looped and controlled as one tween.
//
//   Sequence s = tweens.sequence(this);
//   s.append(tweens.scale(icon, 1.2f, 0.7f)).append(tweens.scale(icon, 1.0f, 0.7f))
//    .insert(0.7f, tweens.fade(spot, 0.0f, 0.7f))
//    .appendCallback([this] { pulse(); });
//
// A nested tween keeps its own ease, delay (as part of its place) and loops; it takes its start
// value when the sequence first reaches it. Its clock is the sequence's (its unscaled switch does
// nothing) and it lives as long as the sequence (its auto-kill does nothing). A nested tween whose target is destroyed is skipped
// silently while the rest plays on; the sequence itself stops silently with its own target.
// Callbacks on the timeline run when the sequence passes their time going forward (each loop
// again; not while a yoyo loop plays backward), and also when complete() jumps over them.

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControls.h"

namespace engine {

class Sequence final : public TweenControls<Sequence> {
public:
    Sequence() = default;

    // Each refuses (with a warning) a tween that is dead, already nested or already started,
    // the sequence itself, and any change once the sequence has started.
    Sequence& append(const Tween& tween);                 // after everything so far
    Sequence& join(const Tween& tween);                   // at the same time as the last item added
    Sequence& insert(float atSeconds, const Tween& tween);  // at a time from the start
    Sequence& appendInterval(float seconds);              // a pause after everything so far
    Sequence& appendCallback(std::function<void()> callback);
    Sequence& insertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class Tweens;
    friend class Tween;
    explicit Sequence(detail::TweenRef ref) : TweenControls<Sequence>(ref) {}
    // The sequence's core when it may still be built, with a warning otherwise.
    detail::TweenCore* buildable(const char* what) const;
    void add(double at, bool atJoin, bool atEnd, const Tween& tween);
};

}  // namespace engine
