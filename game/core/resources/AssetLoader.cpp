/*
 * Handles the closing side of a loaded bundle and its name listing, each of which copes with a
 * missing bundle.
 */
#include "game/core/resources/AssetLoader.h"

namespace ABFrameWork {

AssetLoader::AssetLoader(std::shared_ptr<engine::AssetBundle> abObj) : currentAB(std::move(abObj)) {
    if (!currentAB) engine::log::error("ABFrameWork.AssetLoader/AssetLoader/abObj= null,please check!");
}

bool AssetLoader::UnLoadAsset(const std::shared_ptr<const engine::Asset>& asset) {
    if (!asset) {
        engine::log::error("ABFrameWork.AssetLoader/UnLoadAsset/asset == null,please check!");
        return false;
    }
    return true;
}

// The cache is left filled, so LoadRes still answers for names cached before the bundle was
// closed.
void AssetLoader::Dispose() {
    if (currentAB) currentAB->unload(false);
}

void AssetLoader::DisposeAll() {
    if (currentAB) currentAB->unload(true);
    // Emptying the cache drops this loader's own references to the assets.
    ht.clear();
}

std::vector<std::string> AssetLoader::RetriveAllAssetName() const {
    return currentAB ? currentAB->allAssetNames() : std::vector<std::string>{};
}

}  // namespace ABFrameWork
