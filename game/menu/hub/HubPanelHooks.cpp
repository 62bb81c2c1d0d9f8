/*
 * Finds the hub hooks registered with the world, else returns a shared idle instance.
 */
#include "game/menu/hub/HubPanelHooks.h"

#include "engine/scene/World.h"

HubPanelHooks& HubPanelHooks::of(const engine::World& world) {
    static HubPanelHooks none;
    HubPanelHooks* hooks = world.findService<HubPanelHooks>();
    return hooks ? *hooks : none;
}
