/*
 * Finds the world's GameServices, or hands out one shared static fallback.
 */
#include "game/core/GameServices.h"

#include "engine/scene/World.h"

GameServices& GameServices::of(const engine::World& world) {
    static GameServices none;
    GameServices* own = world.findService<GameServices>();
    return own ? *own : none;
}
