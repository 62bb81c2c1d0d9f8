#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/tween/Tweens.h"

namespace engine::detail {
namespace {

// A frame that passes more loop ends of a sequence than this (a long hitch on a short loop) skips
// the loops in between instead of replaying each one.
constexpr long long kMaxLoopsPerMove = 8;

}  // namespace

TweenCore::TweenCore(Tweens& owner, std::uint32_t slotIndex, const Tracked* targetObject,
                     std::unique_ptr<TweenDriver> valueDriver, double seconds)
    : service(owner),
      slot(slotIndex),
      target(targetObject),
      hasTarget(targetObject != nullptr),
      driver(std::move(valueDriver)),
      duration(seconds > 0.0 ? seconds : 0.0),
      ease(driver ? defaultEase() : Ease::Linear) {}

double TweenCore::fullDuration() const {
    if (infinite()) return std::numeric_limits<double>::infinity();
    return duration * loops;
}

const TweenCore& TweenCore::root() const {
    const TweenCore* c = this;
    while (c->parent) c = c->parent;
    return *c;
}

bool TweenCore::fire(std::function<void()>& callback) {
    if (!callback) return !killed;
    // Moved out for the call, so a callback that replaces itself (or this tween's other
    // callbacks) never destroys the function that is running.
    std::function<void()> running = std::move(callback);
    running();
    if (!callback) callback = std::move(running);
    return !killed;
}

void TweenCore::advance(double seconds) {
    if (delayElapsed < delay) {
        delayElapsed += seconds;
        if (delayElapsed < delay) return;
        seconds = delayElapsed - delay;
        delayElapsed = delay;
    }
    goTo(position + seconds, true);
}

bool TweenCore::ensureStarted() {
    started = true;
    // An endless loop of nothing (an empty sequence, an instant tween) would never end or move.
    if (infinite() && duration <= 0.0) loops = 1;
    if (driver) driver->begin();
    return fire(onStart);
}

void TweenCore::goTo(double seconds, bool play) {
    if (!started) {
        const std::uint32_t before = moveSerial;
        if (!play || !ensureStarted() || moveSerial != before) return;  // on-start may have moved it
    }
    const double full = fullDuration();
    seconds = std::clamp(seconds, 0.0, full);
    if (seconds == position && moveSerial != 0) return;
    const std::uint32_t serial = ++moveSerial;
    const double from = position;
    position = seconds;
    if (driver) {
        applyValue();
    } else {
        moveSequence(from, seconds, serial);
    }
    if (overtaken(serial)) return;
    if (onUpdate) {
        fire(onUpdate);
        if (overtaken(serial)) return;
    }
    if (infinite() || position < full) {
        complete = false;
        return;
    }
    if (complete) return;
    complete = true;
    fire(onComplete);
    if (overtaken(serial)) return;  // killed, restarted or rewound by its own on-complete
    if (autoKill && !parent) kill(true);
}

void TweenCore::goToInParent(double localSeconds, bool play) {
    const double seconds = std::min(localSeconds, span()) - delay;
    if (seconds < 0.0) {
        if (started) goTo(0.0, false);
        return;
    }
    goTo(seconds, play);
}

std::pair<long long, double> TweenCore::split(double seconds) const {
    if (duration <= 0.0) return {infinite() ? 0 : loops - 1, 0.0};
    // Within the first loop the quotient below is under 1 (a smaller number over a larger one
    // never rounds up to 1), so loop 0 and the time itself, without dividing.
    if (seconds < duration && seconds >= 0.0) return {0, seconds};
    if (!infinite() && seconds >= fullDuration()) return {loops - 1, duration};
    const long long k = static_cast<long long>(std::floor(seconds / duration));
    return {k, seconds - static_cast<double>(k) * duration};
}

void TweenCore::applyValue() {
    auto [loop, local] = split(position);
    // Times the inverse, made once per duration, rather than a division per tween per frame: the
    // fraction is handed on as a float, which the product's last bit of double seldom reaches.
    if (duration != inverseOf_) {
        inverseOf_ = duration;
        inverseDuration_ = duration > 0.0 ? 1.0 / duration : 0.0;
    }
    double fraction = duration > 0.0 ? local * inverseDuration_ : 1.0;
    if (loopType == LoopType::Yoyo && (loop & 1)) fraction = 1.0 - fraction;
    const int cycles = loopType == LoopType::Incremental ? static_cast<int>(loop) : 0;
    driver->apply(evaluateEase(ease, static_cast<float>(fraction)), cycles);
}

double TweenCore::warp(double localSeconds) const {
    if (ease == Ease::Linear || duration <= 0.0) return localSeconds;
    return duration * evaluateEase(ease, static_cast<float>(localSeconds / duration));
}

void TweenCore::moveSequence(double from, double to, std::uint32_t serial) {
    const double d = duration;
    if (d <= 0.0) {  // callbacks and instant tweens only: all of them happen at once
        moveItemsForward(0.0, 0.0, true, serial);
        return;
    }
    const bool yoyo = loopType == LoopType::Yoyo;
    auto [k0, l0] = split(from);
    auto [k1, l1] = split(to);
    if (to >= from) {
        if (k1 - k0 > kMaxLoopsPerMove) {
            loopBoundary(serial);
            k0 = k1;
            l0 = 0.0;
        }
        for (long long k = k0; k <= k1 && !overtaken(serial); ++k) {
            if (k > k0) {
                loopBoundary(serial);
                if (overtaken(serial)) return;
            }
            const double a = k == k0 ? l0 : 0.0;
            const double b = k == k1 ? l1 : d;
            if (yoyo && (k & 1)) {
                moveItemsBackward(warp(d - a), warp(d - b), serial);
            } else {
                moveItemsForward(warp(a), warp(b), true, serial);
            }
        }
        return;
    }
    // Going back: a rewind or restart, or a yoyo parent playing this sequence backward.
    if (k0 == k1) {
        if (yoyo && (k0 & 1)) {
            moveItemsForward(warp(d - l0), warp(d - l1), false, serial);
        } else {
            moveItemsBackward(warp(l0), warp(l1), serial);
        }
        return;
    }
    resetItems(serial);
    if (!overtaken(serial) && to > 0.0) moveSequence(0.0, to, serial);
}

void TweenCore::moveItemsForward(double from, double to, bool runCallbacks, std::uint32_t serial) {
    for (SequenceItem& item : items) {
        if (item.start > to) break;
        if (item.tween) {
            TweenCore& child = *item.tween;
            if (child.killed) continue;
            if (!child.targetAlive()) {
                child.kill(false);
                continue;
            }
            if (child.complete && item.start + item.span < from) continue;
            child.goToInParent(to - item.start, true);
        } else if (runCallbacks && !item.fired && item.start >= from) {
            item.fired = true;
            if (item.callback) item.callback();  // items never change once the sequence runs
        }
        if (overtaken(serial)) return;
    }
}

void TweenCore::moveItemsBackward(double from, double to, std::uint32_t serial) {
    for (std::size_t i = items.size(); i-- > 0;) {
        SequenceItem& item = items[i];
        if (!item.tween || item.start > from) continue;
        TweenCore& child = *item.tween;
        if (child.killed || !child.started) continue;
        if (!child.targetAlive()) {
            child.kill(false);
            continue;
        }
        child.goToInParent(std::max(0.0, to - item.start), false);
        if (overtaken(serial)) return;
    }
}

void TweenCore::loopBoundary(std::uint32_t serial) {
    for (SequenceItem& item : items) item.fired = false;
    if (loopType != LoopType::Yoyo) resetItems(serial);
}

void TweenCore::resetItems(std::uint32_t serial) {
    for (SequenceItem& item : items) item.fired = false;
    moveItemsBackward(std::numeric_limits<double>::infinity(), 0.0, serial);
}

void TweenCore::completeNow() {
    if (killed || complete || infinite()) return;
    if (!targetAlive()) {
        kill(false);
        return;
    }
    delayElapsed = delay;
    goTo(fullDuration(), true);
}

void TweenCore::rewindNow() {
    if (killed) return;
    if (started) goTo(0.0, false);
    if (killed) return;
    complete = false;
    delayElapsed = 0.0;
}

void TweenCore::kill(bool notify) {
    if (killed) return;
    killed = true;
    for (SequenceItem& item : items)
        if (item.tween) item.tween->kill(false);
    if (!parent) service.noteKilled(*this);
    if (notify) fire(onKill);
}

void TweenCore::addItem(SequenceItem item) {
    const double end = item.start + item.span;
    auto at = std::upper_bound(items.begin(), items.end(), item.start,
                               [](double start, const SequenceItem& other) { return start < other.start; });
    lastItemStart = item.start;
    items.insert(at, std::move(item));
    duration = std::max(duration, end);
}

}  // namespace engine::detail
