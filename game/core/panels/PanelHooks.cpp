/*
 * Finds the world's hooks anew on each call, so callers need no null check.
 */
#include "game/core/panels/PanelHooks.h"

#include "engine/scene/World.h"

PanelHooks& PanelHooks::of(const engine::World& world) {
    static PanelHooks none;
    PanelHooks* hooks = world.findService<PanelHooks>();
    return hooks ? *hooks : none;
}
