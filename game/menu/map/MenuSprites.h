#pragma once
// menuSprite: a picture of the menu by its resource path ("Sprite/Lock"), from the application's
// asset database (loaded once, then shared). Null, with the database's line, when it is missing;
// null without a line in a world with no application (model tests).

#include <memory>
#include <string_view>

namespace engine {
class Sprite;
class World;
}  // namespace engine

std::shared_ptr<const engine::Sprite> menuSprite(engine::World& world, std::string_view path);
