/*
 * Looks the service up in the world at each call and falls back to one shared static base object,
 * whose openPanel logs a warning and drops the values.
 */
#include "game/core/ShopHooks.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "game/core/data/EnumNames.h"

ShopHooks& ShopHooks::of(const engine::World& world) {
    static ShopHooks none;
    ShopHooks* hooks = world.findService<ShopHooks>();
    return hooks ? *hooks : none;
}

void ShopHooks::openPanel(ClassEnum::UIType key, std::vector<int> values) {
    engine::log::warning(engine::log::concat("ShopHooks: no shop in this world; ", enumName(key), " (",
                                             values.size(), " value(s)) is not opened"));
}
