/*
 * Builds a sequence's timeline by adding items to its core. The append, join and insert calls for
 * tweens go through add(), and every building call first asks buildable(). A refused call changes
 * nothing and still returns the sequence, so a chain carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

namespace engine {

using detail::SequenceItem;
using detail::TweenCore;

// A sequence without a core yields null without a warning.
TweenCore* Sequence::buildable(const char* what) const {
    TweenCore* s = core();
    if (!s) return nullptr;
    if (s->started || s->parent) {
        log::warning(log::concat("Sequence: ", what, " ignored; a sequence is built before it starts and while it is not nested"));
        return nullptr;
    }
    return s;
}

void Sequence::add(double at, bool atJoin, bool atEnd, const Tween& tween) {
    TweenCore* s = buildable("adding a tween");
    if (!s) return;
    TweenCore* child = tween.core();
    if (!child || child == s || child->parent || child->started || &child->service != &s->service) {
        log::warning("Sequence: a tween that is dead, started, already nested, from another world or the sequence itself can't be added");
        return;
    }
    // Settled before span() is read below, so the item's length is that of a single loop.
    if (child->infinite()) {
        log::warning("Sequence: a nested tween can't loop forever; it runs its loop once");
        child->loops = 1;
    }
    // The parent link is also what makes a second add of this tween fail.
    child->parent = s;
    s->service.nested(*child);
    // With a duration of 2 and the last item at 1.5, append starts at 2 and join at 1.5; a
    // negative insert time becomes 0.
    const double start = atEnd ? s->duration : (atJoin ? s->lastItemStart : (at > 0.0 ? at : 0.0));
    s->addItem(SequenceItem{child, {}, start, child->span(), false});
}

Sequence& Sequence::append(const Tween& tween) {
    add(0.0, false, true, tween);
    return *this;
}

Sequence& Sequence::join(const Tween& tween) {
    add(0.0, true, false, tween);
    return *this;
}

Sequence& Sequence::insert(float atSeconds, const Tween& tween) {
    add(atSeconds, false, false, tween);
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // Adds no item, so a join() after it still lines up with the last item, not the pause.
    if (TweenCore* s = buildable("appendInterval"); s && seconds > 0.0f) s->duration += seconds;
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    // A null child marks a callback item, which takes no time.
    if (TweenCore* s = buildable("appendCallback")) s->addItem(SequenceItem{nullptr, std::move(callback), s->duration, 0.0, false});
    return *this;
}

Sequence& Sequence::insertCallback(float atSeconds, std::function<void()> callback) {
    if (TweenCore* s = buildable("insertCallback"))
        s->addItem(SequenceItem{nullptr, std::move(callback), atSeconds > 0.0f ? atSeconds : 0.0, 0.0, false});
    return *this;
}

}  // namespace engine
