/*
 * Forwards each handle call to the core that the handle resolves to at that moment, so a dead
 * handle gets a no-op or an empty answer. Option and callback setters write to the core even when
 * it is nested, while the calls that move or stop the clock go through controllable(). Queries
 * read the core without changing it.
 */
#include "engine/tween/TweenControls.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using detail::TweenCore;

template <class Self>
TweenCore* TweenControls<Self>::controllable(const char* what) const {
    // Null has two causes: a dead tween, which passes silently, and a nested one, which is logged.
    // Callers treat both as nothing to do.
    TweenCore* c = core();
    if (c && c->parent) {
        log::warning(log::concat("Tween: ", what, " ignored on a tween nested in a sequence; control the sequence"));
        return nullptr;
    }
    return c;
}

template <class Self>
Self& TweenControls<Self>::setEase(Ease ease) {
    if (TweenCore* c = core()) c->ease = ease;
    return self();
}

template <class Self>
Self& TweenControls<Self>::setDelay(float seconds) {
    if (TweenCore* c = core()) c->delay = seconds > 0.0f ? seconds : 0.0;
    return self();
}

template <class Self>
Self& TweenControls<Self>::setLoops(int loops, LoopType type) {
    if (TweenCore* c = core()) {
        // Loops is never stored as 0: -3 becomes -1 and 0 becomes 1, so a finite tween has a full
        // duration of at least one loop.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return self();
}

template <class Self>
Self& TweenControls<Self>::setUnscaled(bool unscaled) {
    if (TweenCore* c = core()) c->unscaled = unscaled;
    return self();
}

template <class Self>
Self& TweenControls<Self>::setAutoKill(bool autoKill) {
    if (TweenCore* c = core()) c->autoKill = autoKill;
    return self();
}

template <class Self>
Self& TweenControls<Self>::setRelative(bool relative) {
    if (TweenCore* c = core(); c && c->driver) c->driver->relative = relative;
    return self();
}

template <class Self>
Self& TweenControls<Self>::from(bool relative) {
    TweenCore* c = core();
    if (!c) return self();
    // The order matters: makeFrom() is reached only on an unstarted tween that has a driver.
    if (c->started || !c->driver || !c->driver->makeFrom(relative))
        log::warning("Tween: from() ignored (the tween has started, or is a sequence, shake or punch)");
    return self();
}

template <class Self>
Self& TweenControls<Self>::onStart(std::function<void()> callback) {
    if (TweenCore* c = core()) c->onStart = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::onUpdate(std::function<void()> callback) {
    if (TweenCore* c = core()) c->onUpdate = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::onComplete(std::function<void()> callback) {
    if (TweenCore* c = core()) c->onComplete = std::move(callback);
    return self();
}

template <class Self>
Self& TweenControls<Self>::onKill(std::function<void()> callback) {
    if (TweenCore* c = core()) c->onKill = std::move(callback);
    return self();
}

template <class Self>
void TweenControls<Self>::kill(bool complete) {
    TweenCore* c = controllable("kill");
    if (!c) return;
    // Completing may leave the tween alive, as when auto-kill is off or it loops forever, so the
    // kill still has to follow. The pointer stays valid because cores are freed only after the
    // service's walk.
    if (complete) c->completeNow();
    c->kill(true);  // no-op when completing already killed it
}

template <class Self>
void TweenControls<Self>::complete() {
    if (TweenCore* c = controllable("complete")) c->completeNow();
}

template <class Self>
void TweenControls<Self>::pause() {
    if (TweenCore* c = controllable("pause")) c->playing = false;
}

template <class Self>
void TweenControls<Self>::play() {
    if (TweenCore* c = controllable("play")) c->playing = true;
}

template <class Self>
void TweenControls<Self>::restart(bool includeDelay) {
    TweenCore* c = controllable("restart");
    if (!c) return;
    c->rewindNow();
    // Rewinding can run on-update, which may kill this tween.
    if (c->killed) return;
    // This has to follow rewindNow(), which sets delayElapsed back to 0.
    if (!includeDelay) c->delayElapsed = c->delay;
    c->playing = true;
}

template <class Self>
void TweenControls<Self>::rewind() {
    TweenCore* c = controllable("rewind");
    if (!c) return;
    c->rewindNow();
    // Set last, so a play() made by on-update during the rewind doesn't win.
    c->playing = false;
}

template <class Self>
bool TweenControls<Self>::isActive() const {
    return core() != nullptr;
}

template <class Self>
bool TweenControls<Self>::isPlaying() const {
    const TweenCore* c = core();
    // A nested tween moves on its root's clock, so a paused or completed root stops it too, while
    // its own complete flag can end it earlier.
    return c && c->root().playing && !c->root().complete && !c->complete;
}

template <class Self>
bool TweenControls<Self>::isComplete() const {
    const TweenCore* c = core();
    return c && c->complete;
}

template <class Self>
double TweenControls<Self>::elapsed(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0;
    if (includeLoops || c->duration <= 0.0) return c->position;
    // The end needs its own case, or it would read as the start of another loop: 3 loops of 2
    // seconds at position 6 would give 0 instead of 2. At position 5, two loops are done and 1
    // second remains.
    if (!c->infinite() && c->position >= c->fullDuration()) return c->duration;
    const double loopsDone = static_cast<double>(static_cast<long long>(c->position / c->duration));
    return c->position - loopsDone * c->duration;
}

template <class Self>
double TweenControls<Self>::duration(bool includeLoops) const {
    const TweenCore* c = core();
    if (!c) return 0.0;
    return includeLoops ? c->fullDuration() : c->duration;
}

template <class Self>
int TweenControls<Self>::completedLoops() const {
    const TweenCore* c = core();
    // With no duration to divide by, the loops count all at once on completion.
    if (!c || c->duration <= 0.0) return c && c->complete ? c->loops : 0;
    if (!c->infinite() && c->position >= c->fullDuration()) return c->loops;
    return static_cast<int>(c->position / c->duration);
}

// The template bodies are visible only in this .cpp, so a new handle type needs its own line here
// to link.
template class TweenControls<Tween>;
template class TweenControls<Sequence>;

}  // namespace engine
