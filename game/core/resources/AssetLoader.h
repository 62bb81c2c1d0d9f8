#pragma once
// ABFrameWork::AssetLoader: an opened asset bundle and the assets loaded from it, by name. Assets
// asked for with caching are kept (clips never are), so a second request does not read the bundle
// again. Made by SingleAssetLoader once its bundle has opened.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/scene/Asset.h"
#include "game/core/data/ClassEnumResourceType.h"

namespace ABFrameWork {

class AssetLoader {
public:
    // A null bundle is logged; the loader then serves nothing.
    explicit AssetLoader(std::shared_ptr<engine::AssetBundle> abObj);

    template <class T>
    std::shared_ptr<const T> LoadAsset(const std::string& assetName, ClassEnum::ResourceType type, bool isCache) {
        return LoadRes<T>(assetName, isCache, type);
    }

    // The asset of kind T named `assetName`: from the cache when it holds the name (none when the
    // cached asset is of another kind), else read from the bundle and, with `isCache`, kept unless
    // it is a clip. A miss is logged and gives none.
    template <class T>
    std::shared_ptr<const T> LoadRes(const std::string& assetName, bool isCache, ClassEnum::ResourceType type) {
        if (auto it = ht.find(assetName); it != ht.end()) return std::dynamic_pointer_cast<const T>(it->second);
        std::shared_ptr<const T> tmpRes = currentAB ? currentAB->loadAsset<T>(assetName) : nullptr;
        if (!tmpRes) {
            engine::log::error("ABFrameWork.AssetLoader/LoadRes<T>/tmpRes == null,please check!");
            return nullptr;
        }
        if (isCache && type != ClassEnum::ResourceType::Audio) ht[assetName] = tmpRes;
        return tmpRes;
    }

    // An asset lives as long as someone holds it, so there is nothing to free here: true for any
    // asset; a null one is logged and gives false.
    bool UnLoadAsset(const std::shared_ptr<const engine::Asset>& asset);
    // Closes the bundle; assets already loaded stay usable.
    void Dispose();
    // Closes the bundle and lets go of every asset loaded from it, the cache included.
    void DisposeAll();
    std::vector<std::string> RetriveAllAssetName() const;

    // Every asset of kind T in the bundle, in the bundle's order. `path` is not used.
    template <class T>
    std::vector<std::shared_ptr<const T>> LoadAllPrefab(const std::string& path) {
        (void)path;
        std::vector<std::shared_ptr<const T>> all;
        if (!currentAB) return all;
        for (const std::string& name : currentAB->allAssetNames())
            if (auto asset = currentAB->loadAsset<T>(name)) all.push_back(std::move(asset));
        return all;
    }

    const std::shared_ptr<engine::AssetBundle>& bundle() const { return currentAB; }

private:
    std::shared_ptr<engine::AssetBundle> currentAB;
    std::map<std::string, std::shared_ptr<const engine::Asset>> ht;  // the cache, by asset name
};

}  // namespace ABFrameWork
