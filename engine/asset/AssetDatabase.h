#pragma once
// AssetDatabase: loads assets by resource path from content/Resources/ (the path has no file
// extension: "Prefabs/Tip" finds Prefabs/Tip.json for a template), keeps what it loaded, and
// resolves the asset names written in documents. Each asset type has a loader registered once at
// start-up by the engine folder that defines the type (templates and texts here; sprites,
// materials, clips and animator controllers in their own folders).

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Json.h"
#include "engine/scene/Asset.h"

namespace engine {

class AssetDatabase final : public AssetResolver {
public:
    // Makes an asset from a file's bytes; `name` is the resource path. Null when the bytes are bad.
    using FileLoader = std::function<std::shared_ptr<Asset>(const std::string& bytes, const std::string& name,
                                                            AssetDatabase& db)>;
    // Makes an asset from a JSON entry of an asset bundle.
    using JsonLoader = std::function<std::shared_ptr<Asset>(const Json& data, const std::string& name, AssetDatabase& db)>;

    explicit AssetDatabase(std::filesystem::path resourcesDir);
    AssetDatabase(const AssetDatabase&) = delete;
    AssetDatabase& operator=(const AssetDatabase&) = delete;

    // Registers the loaders of one asset type under its kind name ("Template", "Text", "Sprite").
    template <class T>
    void registerType(std::string kind, std::vector<std::string> extensions, FileLoader fromFile, JsonLoader fromJson = {}) {
        registerType(std::type_index(typeid(T)), std::move(kind), std::move(extensions), std::move(fromFile),
                     std::move(fromJson));
    }
    void registerType(std::type_index type, std::string kind, std::vector<std::string> extensions, FileLoader fromFile,
                      JsonLoader fromJson);

    // The asset at `path` under the resources folder, loaded once; null (and a log line) when
    // there is none of that type.
    template <class T>
    std::shared_ptr<const T> load(std::string_view path) {
        return std::dynamic_pointer_cast<const T>(load(std::type_index(typeid(T)), path));
    }
    std::shared_ptr<const Asset> load(std::type_index type, std::string_view path, bool logMiss = true);

    // Registers an asset under a name, so documents can refer to it without a file (made at run
    // time, or from a bundle).
    void add(std::type_index type, std::string name, std::shared_ptr<const Asset> asset);

    // AssetResolver: a named asset first, then the resource path.
    std::shared_ptr<const Asset> resolve(std::type_index type, std::string_view name) override;

    // The kind name of a type, or empty when the type has no loaders.
    std::string kindOf(std::type_index type) const;
    // Makes an asset of `kind` from a bundle's JSON entry; null when the kind is unknown or bad.
    std::shared_ptr<Asset> fromJson(const std::string& kind, const Json& data, const std::string& name);
    const std::filesystem::path& resourcesDir() const { return resourcesDir_; }

private:
    struct TypeEntry {
        std::string kind;
        std::vector<std::string> extensions;
        FileLoader fromFile;
        JsonLoader fromJson;
    };
    std::filesystem::path resourcesDir_;
    std::map<std::type_index, TypeEntry> types_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const Asset>> cache_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const Asset>> named_;
};

}  // namespace engine
