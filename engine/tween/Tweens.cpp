/*
 * Keeps tweens in chunks of raw memory and hands out references made of a slot and a generation.
 * The factories build a driver (a sequence has none), and adopt() constructs the core in a free
 * slot and appends it to active_. afterUpdate() walks that list and advances the top-level tweens.
 * A killed core is only queued by noteKilled(); reclaim() destroys it after the walk, so core
 * pointers stay usable while callbacks run.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <memory>
#include <new>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/JumpDriver.h"
#include "engine/tween/PunchDriver.h"
#include "engine/tween/RotationDriver.h"
#include "engine/tween/ShakeDriver.h"
#include "engine/tween/TweenCore.h"

namespace engine {

using detail::TweenCore;

namespace detail {
// Asks the service handle first, so a reference whose service is gone gives null instead of
// reading slots. Generation 0 is the null reference.
TweenCore* TweenRef::resolve() const {
    if (generation == 0) return nullptr;
    Tweens* s = service.get();
    return s ? s->resolve(slot, generation) : nullptr;
}
}  // namespace detail

Tweens::Tweens() = default;

Tweens::~Tweens() {
    // The chunks are plain bytes and run no destructors when freed, so cores are destroyed by
    // hand. Going by slots rather than active_ also reaches nested tweens and killed ones not yet
    // reclaimed.
    for (Slot& slot : slots_)
        if (slot.core) std::destroy_at(slot.core);
}

TweenCore* Tweens::coreAt(std::uint32_t slot) {
    // Slot 130 lies in chunk 130 / 64 = 2 at place 130 % 64 = 2. This is only an address;
    // slots_[slot].core tells whether a tween lives there.
    return reinterpret_cast<TweenCore*>(chunks_[slot / kChunk].get() + (slot % kChunk) * sizeof(TweenCore));
}

Tweens& Tweens::of(World& world) {
    Tweens* found = world.findService<Tweens>();
    if (!found) found = &world.addService<Tweens>();
    found->world_ = &world;
    return *found;
}

// --- Making tweens -------------------------------------------------------------------------------

detail::TweenRef Tweens::adopt(const Tracked* target, std::unique_ptr<detail::TweenDriver> driver, float seconds) {
    std::uint32_t slot;
    if (freeSlots_.empty()) {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
        // Slots grow one at a time, so a chunk is due exactly at multiples of 64: slot 0 brings
        // the first, slot 64 the second. A reused slot already has its chunk.
        if (slot % kChunk == 0)
            chunks_.push_back(std::make_unique_for_overwrite<std::byte[]>(std::size_t{kChunk} * sizeof(TweenCore)));
    } else {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    }
    TweenCore* core = ::new (static_cast<void*>(coreAt(slot))) TweenCore(*this, slot, target, std::move(driver), seconds);
    slots_[slot].core = core;
    active_.push_back(core);
    // Carries the slot's current generation, which release() raised after the previous tenant, so
    // references to that tenant don't reach this tween.
    return {Handle<Tweens>(this), slot, slots_[slot].generation};
}

Tween Tweens::make(const Tracked* target, std::unique_ptr<detail::TweenDriver> driver, float seconds) {
    return Tween(adopt(target, std::move(driver), seconds));
}

// Takes a slot and joins active_ like any tween, but with no driver and a length of 0 to begin
// with.
Sequence Tweens::sequence(const Tracked* target) { return Sequence(adopt(target, nullptr, 0.0f)); }

Tween Tweens::value(const Tracked* target, float from, float to, float seconds, std::function<void(float)> onValue) {
    // The parameter `to` hides the member function, hence this->. The getter returns a constant,
    // so running from 1 to 0 gives start 1 and change -1, and a progress of 0.25 hands over 0.75.
    return this->to(
        target, [from] { return from; },
        [fn = std::move(onValue)](float v) {
            // ValueDriver's own check sees this lambda, which is never empty, so an empty onValue
            // has to be caught here; calling it would throw.
            if (fn) fn(v);
        },
        to, seconds);
}

namespace {

// One axis of a vector that a transform reads with `get` and writes with `set`.
template <class Get, class Set>
Tween axisTween(Tweens& tweens, Transform& target, int axis, Get get, Set set, float end, float seconds) {
    Transform* t = &target;
    return tweens.to(
        t, [t, axis, get] { return (t->*get)()[axis]; },
        [t, axis, get, set](float v) {
            // Reads the vector again at each write and replaces one component, so tweens of x and
            // y on one transform can run together without undoing each other.
            Vector3 p = (t->*get)();
            p[axis] = v;
            (t->*set)(p);
        },
        end, seconds);
}

}  // namespace

Tween Tweens::move(Transform& target, const Vector3& end, float seconds) {
    Transform* t = &target;
    // The start is read when the driver begins, not here, so a delayed move sets out from wherever
    // the target is by then.
    return to(t, [t] { return t->position(); }, [t](const Vector3& p) { t->setPosition(p); }, end, seconds);
}

Tween Tweens::localMove(Transform& target, const Vector3& end, float seconds) {
    Transform* t = &target;
    return to(t, [t] { return t->localPosition(); }, [t](const Vector3& p) { t->setLocalPosition(p); }, end, seconds);
}

Tween Tweens::scale(Transform& target, const Vector3& end, float seconds) {
    Transform* t = &target;
    return to(t, [t] { return t->localScale(); }, [t](const Vector3& s) { t->setLocalScale(s); }, end, seconds);
}

Tween Tweens::scale(Transform& target, float uniform, float seconds) {
    return scale(target, Vector3{uniform}, seconds);
}

Tween Tweens::moveX(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 0, &Transform::position, &Transform::setPosition, end, seconds);
}
Tween Tweens::moveY(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 1, &Transform::position, &Transform::setPosition, end, seconds);
}
Tween Tweens::moveZ(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 2, &Transform::position, &Transform::setPosition, end, seconds);
}
Tween Tweens::localMoveX(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 0, &Transform::localPosition, &Transform::setLocalPosition, end, seconds);
}
Tween Tweens::localMoveY(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 1, &Transform::localPosition, &Transform::setLocalPosition, end, seconds);
}
Tween Tweens::localMoveZ(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 2, &Transform::localPosition, &Transform::setLocalPosition, end, seconds);
}
Tween Tweens::scaleX(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 0, &Transform::localScale, &Transform::setLocalScale, end, seconds);
}
Tween Tweens::scaleY(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 1, &Transform::localScale, &Transform::setLocalScale, end, seconds);
}
Tween Tweens::scaleZ(Transform& target, float end, float seconds) {
    return axisTween(*this, target, 2, &Transform::localScale, &Transform::setLocalScale, end, seconds);
}

Tween Tweens::rotate(Transform& target, const Vector3& endEuler, float seconds) {
    return make(&target, std::make_unique<detail::RotationDriver>(target, endEuler, false), seconds);
}

Tween Tweens::localRotate(Transform& target, const Vector3& endEuler, float seconds) {
    return make(&target, std::make_unique<detail::RotationDriver>(target, endEuler, true), seconds);
}

Tween Tweens::shakePosition(Transform& target, float seconds, const Vector3& strength, int vibrato,
                            float randomnessDegrees, bool fadeOut) {
    // The length goes to the driver as well as the clock, because apply() is given progress and no
    // time.
    return make(&target,
                std::make_unique<detail::ShakeDriver>(target, detail::ShakeDriver::Kind::Position, seconds, strength,
                                                      vibrato, randomnessDegrees, fadeOut),
                seconds);
}

Tween Tweens::shakeRotation(Transform& target, float seconds, const Vector3& strength, int vibrato,
                            float randomnessDegrees, bool fadeOut) {
    return make(&target,
                std::make_unique<detail::ShakeDriver>(target, detail::ShakeDriver::Kind::Rotation, seconds, strength,
                                                      vibrato, randomnessDegrees, fadeOut),
                seconds);
}

Tween Tweens::punchPosition(Transform& target, const Vector3& punch, float seconds, int vibrato, float elasticity) {
    return make(&target, std::make_unique<detail::PunchDriver>(target, punch, seconds, vibrato, elasticity), seconds);
}

Tween Tweens::jump(Transform& target, const Vector3& end, float jumpPower, int jumps, float seconds) {
    return make(&target, std::make_unique<detail::JumpDriver>(target, end, jumpPower, jumps), seconds);
}

Tween Tweens::localJump(Transform& target, const Vector3& end, float jumpPower, int jumps, float seconds) {
    return make(&target, std::make_unique<detail::JumpDriver>(target, end, jumpPower, jumps, true), seconds);
}

// --- Running -------------------------------------------------------------------------------------

void Tweens::afterUpdate(World& world) {
    world_ = &world;
    const Time& time = world.time();
    // Tweens made earlier in this frame (in a physics step, an update or a routine) move now, by
    // the whole frame. Those made during the walk (by callbacks) are appended past `count` and
    // wait for the next frame, as do those made after it (late updates, end-of-frame routines).
    const std::size_t count = active_.size();
    // Walks by index because a callback may append to active_ and reallocate it, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* c = active_[i];
        // A tween killed or nested by an earlier callback of this walk is still in the list until
        // reclaim().
        if (c->killed || c->parent) continue;
        // Comes before the paused and complete tests, so a tween that isn't advancing is still
        // removed once its target is gone.
        if (!c->targetAlive()) {
            c->kill(false);
            continue;
        }
        if (!c->playing || c->complete) continue;
        const double seconds = c->unscaled ? time.unscaledDeltaTime : time.deltaTime;
        if (seconds > 0.0) c->advance(seconds);
    }
    // Must stay outside the loop: it shrinks active_ and frees cores, which would shift the
    // indices and leave `c` dangling.
    reclaim();
}

// The core stays constructed and listed until reclaim(). Report a core only once, since a second
// entry in dead_ would release it twice.
void Tweens::noteKilled(TweenCore& core) {
    dead_.push_back(&core);
    activeDirty_ = true;
}

// Only asks the next reclaim() to drop the child from active_; its memory is then freed along with
// its sequence's.
void Tweens::nested(TweenCore&) { activeDirty_ = true; }

void Tweens::reclaim() {
    if (!activeDirty_) return;
    activeDirty_ = false;
    // Has to come before the releases, because the test reads every listed core.
    std::erase_if(active_, [](const TweenCore* c) { return c->killed || c->parent; });
    // Works on a moved-out list, so a kill reported while cores are destroyed lands in dead_ for
    // the next pass instead of changing the vector being walked. The flag is cleared earlier so
    // that such a kill can set it again.
    auto dead = std::move(dead_);
    dead_.clear();
    for (TweenCore* c : dead) release(*c);
}

void Tweens::release(TweenCore& core) {
    // Children go first, while core.items can still be read: releasing a sequence of two plain
    // tweens returns three slots.
    for (const detail::SequenceItem& item : core.items)
        if (item.tween) release(*item.tween);
    Slot& slot = slots_[core.slot];
    // Makes outstanding references stale: one holding generation 1 no longer matches once the slot
    // is at 2.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // 0 is the null handle's
    freeSlots_.push_back(core.slot);
    // Keeps the service's destructor from destroying this core a second time.
    slot.core = nullptr;
    std::destroy_at(&core);  // last: `core` is gone after this
}

TweenCore* Tweens::resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= slots_.size()) return nullptr;
    const Slot& s = slots_[slot];
    // A killed core exists until reclaim(), so the killed test is what cuts off its handles right
    // away.
    if (s.generation != generation || !s.core || s.core->killed) return nullptr;
    // A tween whose target (or whose sequence's target) is gone is dead to its handles at once,
    // not only after the next walk reaches it.
    for (const TweenCore* c = s.core; c; c = c->parent)
        if (!c->targetAlive()) return nullptr;
    return s.core;
}

// --- All tweens ----------------------------------------------------------------------------------

int Tweens::killAll(const Tracked* target, bool complete) {
    const Handle<Tracked> wanted(target);
    int killed = 0;
    // Index walk over the tweens that exist now: killing runs callbacks, which may make new
    // tweens (even for the same target), and those are left alone.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* c = active_[i];
        if (c->killed || c->parent || !(c->target == wanted)) continue;
        if (complete) c->completeNow();
        // completeNow() may already have killed the tween; the test avoids a second kill, and the
        // tween is counted either way.
        if (!c->killed) c->kill(true);
        ++killed;
    }
    return killed;
}

bool Tweens::isTweening(const Tracked* target) const {
    const Handle<Tracked> wanted(target);
    // Killed and newly nested tweens linger in active_ between reclaims, so they are filtered out
    // here. A paused tween still counts.
    return std::any_of(active_.begin(), active_.end(), [&](const TweenCore* c) {
        return !c->killed && !c->parent && c->target == wanted && c->targetAlive() && !c->complete;
    });
}

std::size_t Tweens::activeCount() const {
    // Counts rather than using active_.size(), which may include lingering entries. Unlike
    // isTweening(), it includes complete tweens that haven't been killed.
    return static_cast<std::size_t>(std::count_if(active_.begin(), active_.end(), [](const TweenCore* c) {
        return !c->killed && !c->parent && c->targetAlive();
    }));
}

}  // namespace engine
