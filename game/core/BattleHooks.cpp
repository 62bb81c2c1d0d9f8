/*
 * Finds the world's hooks at each call, with one shared fallback.
 */
#include "game/core/BattleHooks.h"

#include "engine/scene/World.h"

BattleHooks& BattleHooks::of(const engine::World& world) {
    static BattleHooks none;
    BattleHooks* hooks = world.findService<BattleHooks>();
    return hooks ? *hooks : none;
}
