#pragma once
// AssetBundle: a file of named assets in our own format, a JSON document
//
//   { "format": "vortane-bundle", "version": 1,
//     "assets": { "Player1": { "kind": "Template", "data": { ...template document... } }, ... } }
//
// opened asynchronously from an address ("file:///abs/path.ab" or a plain path). Assets are made
// from their entries when asked for, by kind, through the asset database's loaders.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Json.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

class AssetBundle {
public:
    AssetBundle(std::string name, Json assets, AssetDatabase& db);

    const std::string& name() const { return name_; }
    // The asset `assetName` if its entry is of T's kind; null otherwise (a log line when missing).
    template <class T>
    std::shared_ptr<const T> loadAsset(const std::string& assetName) {
        return std::dynamic_pointer_cast<const T>(loadAsset(std::type_index(typeid(T)), assetName));
    }
    std::shared_ptr<const Asset> loadAsset(std::type_index type, const std::string& assetName);
    std::vector<std::string> allAssetNames() const;
    bool contains(const std::string& assetName) const;
    // How many assets were made from entries (tests use it to tell cached loads from reads).
    int readCount() const { return readCount_; }
    // Closes the bundle. Assets already handed out stay valid for whoever holds them; with
    // unloadAllLoadedObjects the bundle also forgets them.
    void unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

private:
    std::string name_;
    Json assets_;
    AssetDatabase* db_;
    std::vector<std::shared_ptr<const Asset>> loaded_;
    int readCount_ = 0;
    bool unloaded_ = false;
};

// Opening a bundle. Reads the file on its first tick and finishes on the next. An unreadable file
// finishes with progress below 1 and no bundle; a file that reads but is not a bundle finishes
// with progress 1 and no bundle; both are logged.
class AssetBundleRequest final : public AsyncOperation {
public:
    AssetBundleRequest(std::string address, AssetDatabase& db);
    void tick() override;
    const std::string& address() const { return address_; }
    float downloadProgress() const { return downloadProgress_; }
    std::shared_ptr<AssetBundle> bundle() const { return bundle_; }
    const std::string& error() const { return error_; }

    // "file:///a/b.ab" -> "/a/b.ab"; a plain path is returned as it is; other schemes give empty.
    static std::filesystem::path pathFromAddress(const std::string& address);

private:
    std::string address_;
    AssetDatabase* db_;
    int ticks_ = 0;
    float downloadProgress_ = 0.0f;
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace engine
