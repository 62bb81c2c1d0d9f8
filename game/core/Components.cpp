#include "game/core/Components.h"

#include "engine/scene/Reflection.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/SaveManangr.h"

void registerCoreComponents() {
    engine::ComponentRegistry::add<MyGame>();
    engine::ComponentRegistry::add<GameMananger>();
    engine::ComponentRegistry::add<SaveManangr>();
}
