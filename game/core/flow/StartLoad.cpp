/*
 * Builds a level during its component's creation: the scene index picks two templates by name, and
 * both must be at hand before either is placed, so a failed lookup leaves no half-built level
 * behind on the way back to the menu.
 */
#include "game/core/flow/StartLoad.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "game/core/data/ClassEnumResourceType.h"
#include "game/core/GameMananger.h"
#include "game/core/resources/LoadPlayerWaveAb.h"
#include "game/core/save/SaveManangr.h"

void StartLoad::onCreated() {
    ::SaveManangr* store = ::SaveManangr::Get(world());
    PlayerInfo = store ? &store->PlayerInfo() : nullptr;
    const int level = GameMananger::Instance ? GameMananger::Instance->GetSceneIndex() : 0;
    // Index 12 gives "Wave12" and "Player12"; without a game manager the index is 0.
    const std::string n = std::to_string(level);
    LoadPlayerWaveAb& bundles = LoadPlayerWaveAb::Get(world());
    auto wave = bundles.LoadWaveObj("Wave" + n);
    auto path = bundles.LoadPlayerObj("Player" + n, ClassEnum::ResourceType::One);
    if (!wave || !path) {
        engine::log::error(engine::log::concat("StartLoad: level ", level,
                                               " lacks its wave or path template; back to StartScene"));
        world().loadScene("StartScene");
        return;
    }
    engine::Object* waves = world().instantiate(wave->root(), &transform());
    const engine::Vector3 at = waves->transform().localPosition();
    // Only the height changes; x and z stay as the copy came.
    waves->transform().setLocalPosition({at.x, Y, at.z});
    world().instantiate(path->root(), &transform());
}
