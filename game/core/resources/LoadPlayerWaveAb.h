#pragma once
// LoadPlayerWaveAb: owner of the two level-asset bundles, the players' paths
// ("playerprefab/playerprefab.ab") and the waves ("waveprefab/waveprefab.ab"). The resource
// holder calls Info when it starts, which opens both for the rest of the process; a level scene
// then takes its "Player" + level and "Wave" + level templates from them synchronously.
//
// One per process, on its own object "LoadPlayerWaveAb" kept across scene changes; Get makes it
// on first use. The bundles are closed, and everything loaded from them let go, when it is
// destroyed.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "game/core/data/ClassEnumResourceType.h"
#include "game/core/resources/SingleAssetLoader.h"

class LoadPlayerWaveAb final : public engine::Component {
    ENGINE_COMPONENT(LoadPlayerWaveAb)
public:
    // The live instance, made in `world` when there is none (never made, or its object destroyed).
    static LoadPlayerWaveAb& Get(engine::World& world);

    // Opens the player-path bundle, then the wave bundle, each as a routine of this component,
    // and keeps the object across scene changes. Without an application context (no content
    // folder) it logs and opens nothing. A second call while loaders exist does nothing.
    void Info();

    // The template `name` of the player-path bundle, read from the bundle at each call (not
    // cached), or none: "没有包含次AB  " + name.
    std::shared_ptr<const engine::Template> LoadPlayerObj(const std::string& name, ClassEnum::ResourceType type);
    // The template `name` of the wave bundle (not cached either), or none with the same line.
    std::shared_ptr<const engine::Template> LoadWaveObj(const std::string& name);
    // Closes both bundles and lets go of everything loaded from them.
    void unload();

    // Both bundles have opened.
    bool isLoaded() const { return playerLoader && playerLoader->isOpened() && waveLoader && waveLoader->isOpened(); }

    std::string path = "playerprefab/playerprefab.ab";
    std::unique_ptr<ABFrameWork::SingleAssetLoader> playerLoader;
    std::unique_ptr<ABFrameWork::SingleAssetLoader> waveLoader;
    std::vector<std::string> playerprefabname;  // every asset name of the player-path bundle, once open
    std::vector<std::string> waveprefabname;    // likewise for the wave bundle
    std::string playerABPath;
    std::string waveABPath;
    std::string AudioABPath;

protected:
    void onDestroyed() override;

private:
    std::shared_ptr<const engine::Template> loadFrom(ABFrameWork::SingleAssetLoader* loader, const std::string& name,
                                                     ClassEnum::ResourceType type);

    static engine::Handle<LoadPlayerWaveAb> _instance;
};
