/*
 * Finds the world's armory hooks, or falls back to one shared do-nothing object.
 */
#include "game/menu/hub/ArmoryHooks.h"

#include "engine/scene/World.h"

ArmoryHooks& ArmoryHooks::of(const engine::World& world) {
    static ArmoryHooks none;
    ArmoryHooks* hooks = world.findService<ArmoryHooks>();
    return hooks ? *hooks : none;
}
