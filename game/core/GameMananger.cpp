#include "game/core/GameMananger.h"

#include "engine/scene/World.h"
#include "game/core/SaveManangr.h"

GameMananger* GameMananger::Instance = nullptr;

void GameMananger::onCreated() {
    Instance = this;
    world().keepAcrossLoads(&object());
}

void GameMananger::onEnabled() {
    if (SaveManangr* store = SaveManangr::Get(world())) playerInfo = &store->PlayerInfo();
}

void GameMananger::onDestroyed() {
    if (Instance == this) Instance = nullptr;
}
