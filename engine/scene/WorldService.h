#pragma once
// WorldService: an engine service that lives with a world and plugs into its frame (tweens, the
// UI event system, physics, audio). The world calls each hook once per frame, in the order the
// services were added.

namespace engine {

class World;

class WorldService {
public:
    virtual ~WorldService() = default;
    virtual void beforeFixedStep(World&) {}  // before each physics step's onFixedUpdate calls
    virtual void afterFixedStep(World&) {}   // after each physics step's onFixedUpdate calls
    virtual void beforeUpdate(World&) {}     // input and pointer events
    virtual void afterUpdate(World&) {}      // after onUpdate and routines: tweens, animation poses
    virtual void afterLateUpdate(World&) {}  // layout, visibility, drawing
    virtual void endOfFrame(World&) {}
};

}  // namespace engine
