#pragma once
// AssetBundle: a file of named assets in our own format, a JSON document
//
//   { "format": "vortane-bundle", "version": 1,
//     "assets": { "Player1": { "kind": "Template", "data": { ...template document... } }, ... } }
//
// opened asynchronously from an address ("file:///abs/path.ab" or a plain path). Assets are made
// from their entries when asked for, by kind, through the asset database's loaders.
//
// Opening only indexes the entries (their names and where their text lies); an entry's JSON is
// parsed when it is loaded. A level bundle holds every level's templates and a battle loads one,
// so parsing the whole file up front cost more than everything else a level start does. A
// malformed entry is therefore found (and logged) when it is loaded, not when the bundle opens.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Json.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

class AssetBundle {
public:
    // One asset's entry: its name and the span of its JSON value in the bundle's text.
    struct Entry {
        std::string name;
        std::size_t offset = 0;
        std::size_t length = 0;
    };
    // The header this build reads. A document without "format" or "version" is taken as this one.
    static constexpr std::string_view kFormat = "vortane-bundle";
    static constexpr int kVersion = 1;

    // Finds the entries of the "assets" object of a bundle document without building its JSON.
    // False (and why, in `error`) when the text is not a JSON object with an "assets" object, its
    // brackets or strings don't close, it nests deeper than kMaxJsonDepth, or its header names
    // another format or version than kFormat and kVersion.
    static bool index(std::string_view text, std::vector<Entry>& entries, std::string& error);

    AssetBundle(std::string name, std::string text, std::vector<Entry> entries, AssetDatabase& db);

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
    // Closes the bundle. The bundle holds none of the assets it made (a list of them grew with
    // every load of a long session): those handed out stay valid for whoever holds them, so
    // `unloadAllLoadedObjects` only says what the caller meant.
    void unload(bool unloadAllLoadedObjects);
    bool isUnloaded() const { return unloaded_; }

private:
    const Entry* find(const std::string& assetName) const;

    std::string name_;
    std::string text_;
    std::vector<Entry> entries_;  // in document order
    AssetDatabase* db_;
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
