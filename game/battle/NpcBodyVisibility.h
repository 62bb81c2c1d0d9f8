#pragma once
// NpcBodyVisibility: put by an enemy's set-up on each object of its body that has a renderer, so
// the enemy's root hears when its body comes into or leaves the cameras' view (the engine tells
// only the listeners on a renderer's own object). It forwards each change to its enemy, which counts the parts in view. Once the engine can tell a root about the renderers
// below it, NpcBasic hears them directly and this relay is no longer added.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/visual/VisibilityListener.h"

class NpcBasic;

class NpcBodyVisibility final : public engine::Component, public engine::VisibilityListener {
    ENGINE_COMPONENT(NpcBodyVisibility)
public:
    template <class F>
    static void describe(F&) {}
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // The enemy told; set by the enemy that adds the relay (a drone's own health record sits
    // between a drone part and its carrier, so the nearest NpcBasic is not always the owner).
    engine::Handle<NpcBasic> owner;

private:
    bool seen_ = false;
};
