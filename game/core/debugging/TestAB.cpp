/*
 * Opens one bundle on start and uses it through two callbacks, one listing its asset names and one
 * placing a copy of a template.
 */
#include "game/core/debugging/TestAB.h"

#include "engine/core/Log.h"
#include "engine/loop/AppContext.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"

void TestAB::onStarted() {
    PATH = std::string(ABFrameWork::PathTools::AB_PlayerPath);
    const engine::AppContext* app = world().findService<engine::AppContext>();
    if (!app) {
        engine::log::error("TestAB: no application context; no bundle to open");
        return;
    }
    // Both callbacks reach the loader through this component, so the member must be set before
    // LoadAB starts. A failed listing leaves an empty list.
    loader = std::make_unique<ABFrameWork::SingleAssetLoader>(app->paths, PATH, [this](const std::string&) {
        assetNames = loader->RetrivalAllAssetName().value_or(std::vector<std::string>{});
    });
    startRoutine(loader->LoadAB(world(), [this] {
        auto player = loader->LoadAsset<engine::Template>("Player1", false, ClassEnum::ResourceType::One);
        // A null result places nothing.
        if (player) world().instantiate(player->root(), &transform());
    }));
}
