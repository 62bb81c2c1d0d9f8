/*
 * Finds the application service again on each call, so no sprite or database pointer is kept here.
 */
#include "game/menu/map/MenuSprites.h"

#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"
#include "engine/ui/Sprite.h"

std::shared_ptr<const engine::Sprite> menuSprite(engine::World& world, std::string_view path) {
    engine::AppContext* app = world.findService<engine::AppContext>();
    return app ? app->assets.load<engine::Sprite>(path) : nullptr;
}
