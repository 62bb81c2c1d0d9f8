#pragma once
// ABFrameWork::SingleAssetLoader: opens one named bundle of the bundle folder and serves its assets.
//
//   loader_ = std::make_unique<ABFrameWork::SingleAssetLoader>(app.paths, "waveprefab/waveprefab.ab",
//                                                               [this](const std::string&) { ... });
//   startRoutine(loader_->LoadAB(world()));
//
// The caller owns the loader and runs LoadAB on one of its components, so the routine ends with
// its owner; the loader must outlive the routine. Until the bundle has opened every request is
// logged and gives none.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Asset.h"
#include "game/core/resources/AssetLoader.h"
#include "game/core/data/ClassEnumResourceType.h"
#include "game/core/resources/PathTools.h"

namespace engine {
class World;
}

namespace ABFrameWork {

class SingleAssetLoader {
public:
    // Called once, with the bundle's name, when the bundle has opened.
    using DelLoadComplete = std::function<void(const std::string& abName)>;

    // `abName` is relative to the bundle folder of PathTools::GetWWWPath(paths).
    SingleAssetLoader(const engine::Paths& paths, std::string abName, DelLoadComplete loadComplete = {});
    SingleAssetLoader(const SingleAssetLoader&) = delete;
    SingleAssetLoader& operator=(const SingleAssetLoader&) = delete;

    // Opens the bundle with the asset database of `world`'s AppContext. When the bundle opened:
    // the completion callback, then `action`. When the file read but held no bundle: the
    // "loadError" line, then `action`. When the file could not be read: a line naming the
    // address, and neither callback.
    engine::Routine LoadAB(engine::World& world, std::function<void()> action = {});

    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& assetName, bool isCache, ClassEnum::ResourceType type) {
        if (!assetLoader) {
            notOpened("LoadAsset()");
            return nullptr;
        }
        return assetLoader->LoadAsset<T>(assetName, type, isCache);
    }
    void UnLoadAsset(const std::shared_ptr<const engine::Asset>& asset);
    // Closes the bundle, keeping the assets already loaded from it.
    void Dispose();
    // Closes the bundle and lets go of every asset loaded from it.
    void DisposeAll();
    // The names of all assets of the bundle; none before it has opened.
    std::optional<std::vector<std::string>> RetrivalAllAssetName();

    bool isOpened() const { return assetLoader != nullptr; }
    const std::string& abName() const { return ABName; }
    const std::string& abDownLoadPath() const { return ABDownLoadPath; }

private:
    static void notOpened(const char* operation);

    std::unique_ptr<AssetLoader> assetLoader;  // none until the bundle has opened
    DelLoadComplete loadCompleteHandle;
    std::string ABName;          // e.g. "waveprefab/waveprefab.ab"
    std::string ABDownLoadPath;  // PathTools::GetWWWPath + "/" + ABName
};

}  // namespace ABFrameWork
