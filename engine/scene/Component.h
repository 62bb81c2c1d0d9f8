#pragma once
// Component: behaviour attached to an Object. The world calls the lifecycle hooks below in this
// order, on the main thread:
//   onCreated      once, when the component is added to a live object or its object is
//                  instantiated or loaded; deferred until the object is first active
//   onEnabled      each time it becomes enabled and its object active in the hierarchy
//   onStarted      once, at the start of the first frame after it was enabled, before any update
//                  of that frame (so every object created with it already exists)
//   onFixedUpdate  every physics step, onUpdate every frame, onLateUpdate after all updates
//   onDisabled     each time it stops being enabled and active; its routines are stopped
//   onDestroyed    once, when it or its object is destroyed (at the end of the frame)
// plus the application's pause, focus and quit notifications. A disabled component gets no
// updates. Components are made by the world (addComponent, templates, documents), never by hand.

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Reflection.h"

namespace engine {

class Object;
class Transform;
class World;
struct Time;

class Component : public Tracked {
public:
    ~Component() override = default;
    virtual const TypeInfo& type() const = 0;

    Object& object() const { return *object_; }
    Transform& transform() const;
    World& world() const;  // only for components of live objects
    const Time& time() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled, its object active in the hierarchy and live in a world: what gets updates.
    bool isActiveAndEnabled() const { return live_; }
    bool destroyQueued() const { return destroyQueued_; }

    template <class T>
    T* getComponent() const;

    // Routines owned by this component; they stop when it is disabled or destroyed.
    RoutineHandle startRoutine(Routine routine, std::string name = {});
    void stopRoutine(std::string_view name);
    void stopRoutine(RoutineHandle routine) { routine.cancel(); }
    void stopAllRoutines();
    bool isRoutineRunning(std::string_view name) const;

    // Delayed calls by name (game time), cancelled with the component's destruction.
    void invoke(std::string name, double delaySeconds, std::function<void()> fn);
    void invokeRepeating(std::string name, double delaySeconds, double repeatSeconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

protected:
    Component() = default;

    virtual void onCreated() {}
    virtual void onEnabled() {}
    virtual void onStarted() {}
    // The three per-step hooks: a type that doesn't override one is dropped from its list after
    // the first call, so it costs nothing afterwards.
    virtual void onFixedUpdate() { unusedHooks_ |= kFixedBit; }
    virtual void onUpdate() { unusedHooks_ |= kUpdateBit; }
    virtual void onLateUpdate() { unusedHooks_ |= kLateBit; }
    virtual void onDisabled() {}
    virtual void onDestroyed() {}
    virtual void onApplicationPause(bool /*paused*/) {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationQuit() {}

private:
    friend class World;
    friend class Object;
    static constexpr unsigned kFixedBit = 1, kUpdateBit = 2, kLateBit = 4;

    Object* object_ = nullptr;
    bool enabled_ = true;   // the component's own switch
    bool created_ = false;  // onCreated has run
    bool live_ = false;     // between onEnabled and onDisabled
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyQueued_ = false;
    unsigned unusedHooks_ = 0;
    int updateSlot_[3] = {-1, -1, -1};  // index in the world's fixed/update/late lists
};

}  // namespace engine
