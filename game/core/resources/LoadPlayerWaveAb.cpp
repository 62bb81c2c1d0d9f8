/*
 * Opens the two level bundles once and reads level templates out of them on request. Info creates
 * both loaders and starts their routines, and each loader's callback fills the matching list of
 * names. Until a bundle has opened its templates can't be had, so callers need to check isLoaded
 * first. Destruction closes the bundles and gives up the instance.
 */
#include "game/core/resources/LoadPlayerWaveAb.h"

#include "engine/core/Log.h"
#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"

engine::Handle<LoadPlayerWaveAb> LoadPlayerWaveAb::_instance;

LoadPlayerWaveAb& LoadPlayerWaveAb::Get(engine::World& world) {
    if (LoadPlayerWaveAb* live = _instance.get()) return *live;
    engine::Object* holder = world.createObject("LoadPlayerWaveAb");
    LoadPlayerWaveAb* loader = holder->addComponent<LoadPlayerWaveAb>();
    _instance = loader;
    return *loader;
}

void LoadPlayerWaveAb::Info() {
    // The two loaders are created together, so finding either one means the work has been started.
    if (playerLoader || waveLoader) return;
    playerABPath = std::string(ABFrameWork::PathTools::AB_PlayerPath);
    waveABPath = std::string(ABFrameWork::PathTools::AB_WavePath);
    AudioABPath = std::string(ABFrameWork::PathTools::AB_AudioPath);
    world().keepAcrossLoads(&object());
    // Without a context no loader is made, so the guard above lets a later call try again.
    const engine::AppContext* app = world().findService<engine::AppContext>();
    if (!app) {
        engine::log::error("LoadPlayerWaveAb: no application context; the level bundles can't be found");
        return;
    }
    // The callback reaches the loader through the member, so the member has to be assigned before
    // the routine that triggers it starts below.
    playerLoader = std::make_unique<ABFrameWork::SingleAssetLoader>(app->paths, playerABPath, [this](const std::string&) {
        // A loader that gives no list leaves the names empty.
        playerprefabname = playerLoader->RetrivalAllAssetName().value_or(std::vector<std::string>{});
    });
    waveLoader = std::make_unique<ABFrameWork::SingleAssetLoader>(app->paths, waveABPath, [this](const std::string&) {
        waveprefabname = waveLoader->RetrivalAllAssetName().value_or(std::vector<std::string>{});
    });
    startRoutine(playerLoader->LoadAB(world()));
    startRoutine(waveLoader->LoadAB(world()));
}

std::shared_ptr<const engine::Template> LoadPlayerWaveAb::loadFrom(ABFrameWork::SingleAssetLoader* loader,
                                                                   const std::string& name,
                                                                   ClassEnum::ResourceType type) {
    // Not cached: a level's templates are read once per level start and let go once the level is
    // built from them. Kept, every level a session played stayed in memory (a long autoplay
    // session held most of both bundles).
    std::shared_ptr<const engine::Template> found =
        loader ? loader->LoadAsset<engine::Template>(name, false, type) : nullptr;
    // A missing loader and a name absent from the bundle end in this same line and a null result.
    if (!found) engine::log::error("没有包含次AB  " + name);
    return found;
}

std::shared_ptr<const engine::Template> LoadPlayerWaveAb::LoadPlayerObj(const std::string& name,
                                                                        ClassEnum::ResourceType type) {
    return loadFrom(playerLoader.get(), name, type);
}

std::shared_ptr<const engine::Template> LoadPlayerWaveAb::LoadWaveObj(const std::string& name) {
    return loadFrom(waveLoader.get(), name, ClassEnum::ResourceType::One);
}

void LoadPlayerWaveAb::unload() {
    // Each bundle is checked by itself, so one that never finished opening does not keep the other
    // from being closed.
    if (playerLoader && playerLoader->isOpened()) playerLoader->DisposeAll();
    if (waveLoader && waveLoader->isOpened()) waveLoader->DisposeAll();
}

void LoadPlayerWaveAb::onDestroyed() {
    // The loading routines end with this component, so the loaders can go with it.
    unload();
    // Only the registered instance clears the handle; destroying another one must not hide the
    // live one from Get.
    if (_instance.get() == this) _instance.reset();
}
