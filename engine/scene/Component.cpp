/*
 * Forwards a component's requests to the world its object lives in: routines go to the scheduler
 * and named calls to the delayed-call list, both with this component as the owner key. Stops,
 * cancels and queries first check for a world, so on a template's component they do nothing or
 * answer false. Scheduling a delayed call goes straight through world() and needs a live object.
 */
#include "engine/scene/Component.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const {
    ENGINE_ASSERT(object_ && object_->world(), "world() asked of a component that is not live (a template's?)");
    return *object_->world();
}

const Time& Component::time() const { return world().time(); }

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Stored before the world is told, so the world sees the new value; without a world only the
    // flag changes.
    enabled_ = enabled;
    if (object_ && object_->world()) object_->world()->componentEnabledChanged(*this);
}

RoutineHandle Component::startRoutine(Routine routine, std::string name) {
    // Allowed from onCreated too (before onEnabled), as long as the component will be live.
    if (!object_->world() || destroyQueued_ || !enabled_ || !object_->activeInHierarchy()) {
        log::warning(log::concat("routine \"", name, "\" not started: ", type().name, " on \"", object_->name(),
                                 "\" is inactive or disabled"));
        return {};
    }
    return world().routines().start(std::move(routine), this, std::move(name));
}

void Component::stopRoutine(std::string_view name) {
    if (object_->world()) world().routines().stopByName(this, name);
}

void Component::stopAllRoutines() {
    if (object_->world()) world().routines().stopAllOwnedBy(this);
}

bool Component::isRoutineRunning(std::string_view name) const {
    return object_->world() && world().routines().isRunning(this, name);
}

void Component::invoke(std::string name, double delaySeconds, std::function<void()> fn) {
    // Same path as invokeRepeating(), with 0.0 as the repeat interval for a single call.
    world().delayedCalls().add(this, std::move(name), delaySeconds, 0.0, std::move(fn));
}

void Component::invokeRepeating(std::string name, double delaySeconds, double repeatSeconds, std::function<void()> fn) {
    world().delayedCalls().add(this, std::move(name), delaySeconds, repeatSeconds, std::move(fn));
}

void Component::cancelInvoke(std::string_view name) {
    if (object_->world()) world().delayedCalls().cancel(this, name);
}

void Component::cancelInvoke() {
    if (object_->world()) world().delayedCalls().cancelAll(this);
}

bool Component::isInvoking(std::string_view name) const {
    return object_->world() && world().delayedCalls().pending(this, name);
}

}  // namespace engine
