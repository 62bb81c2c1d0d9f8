#include "game/menu/MenuComponents.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

void registerMenuComponents() {}

void installMenu(engine::World& /*world*/) {}
