/*
 * Finds assets by type and name and builds them from files or from JSON already in memory. A table
 * maps each type to a kind name, the file extensions to try and two loaders, and the constructor
 * fills in templates and text. Lookups through resolve prefer assets added by hand, then fall to
 * load, which uses its cache before the disk. Building from JSON goes by kind name instead and
 * leaves both stores alone.
 */
#include "engine/asset/AssetDatabase.h"

#include "engine/asset/TextAsset.h"
#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

AssetDatabase::AssetDatabase(std::filesystem::path resourcesDir) : resourcesDir_(std::move(resourcesDir)) {
    registerType<Template>(
        "Template", {".json"},
        [](const std::string& bytes, const std::string& name, AssetDatabase& db) -> std::shared_ptr<Asset> {
            std::string error;
            auto json = parseJson(bytes, &error);
            if (!json) {
                log::error(log::concat("template ", name, " is malformed: ", error));
                return nullptr;
            }
            return Template::fromJson(*json, &db, name);
        },
        [](const Json& data, const std::string& name, AssetDatabase& db) -> std::shared_ptr<Asset> {
            return Template::fromJson(data, &db, name);
        });
    registerType<TextAsset>(
        "Text", {".json", ".txt", ".bytes", ".csv"},
        [](const std::string& bytes, const std::string&, AssetDatabase&) -> std::shared_ptr<Asset> {
            return std::make_shared<TextAsset>(bytes);
        },
        [](const Json& data, const std::string&, AssetDatabase&) -> std::shared_ptr<Asset> {
            // A JSON string becomes the text itself, without quotes; any other value is written
            // back out as JSON text.
            return std::make_shared<TextAsset>(data.is_string() ? data.get<std::string>() : dumpJson(data));
        });
}

void AssetDatabase::registerType(std::type_index type, std::string kind, std::vector<std::string> extensions,
                                 FileLoader fromFile, JsonLoader fromJson) {
    // Registering a type again replaces its entry; assets already cached under that type remain.
    types_[type] = TypeEntry{std::move(kind), std::move(extensions), std::move(fromFile), std::move(fromJson)};
}

std::shared_ptr<const Asset> AssetDatabase::load(std::type_index type, std::string_view path, bool logMiss) {
    // The type is part of the key, so one path can be cached both as a Template and as a
    // TextAsset. Failures are not cached, so asking again searches the disk again.
    const auto key = std::make_pair(type, std::string(path));
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    auto entry = types_.find(type);
    if (entry == types_.end()) {
        log::error(log::concat("no loader for the asset type asked for at \"", path, "\""));
        return nullptr;
    }
    // Extensions are tried in registration order and the first existing file decides: for text,
    // "help.json" wins over "help.txt". If that file can't be read or parsed, the search ends
    // instead of moving on to the next extension.
    for (const std::string& ext : entry->second.extensions) {
        const std::filesystem::path file = resourcesDir_ / (std::string(path) + ext);
        // With an error code the check does not throw on a filesystem error; such a file counts as
        // absent.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        auto bytes = fileio::readAll(file);
        if (!bytes) {
            log::error(log::concat("resource ", file.string(), " can't be read"));
            return nullptr;
        }
        std::shared_ptr<Asset> asset = entry->second.fromFile(*bytes, std::string(path), *this);
        if (!asset) return nullptr;
        // A name set by the loader is kept; the path is used only when there is none.
        if (asset->name().empty()) asset->setName(std::string(path));
        cache_[key] = asset;
        return asset;
    }
    if (logMiss)
        log::error(log::concat("resource \"", path, "\" (", entry->second.kind, ") not found under ",
                               resourcesDir_.string()));
    return nullptr;
}

// A second asset with the same type and name replaces the first. These entries are seen by resolve
// but not by load.
void AssetDatabase::add(std::type_index type, std::string name, std::shared_ptr<const Asset> asset) {
    named_[std::make_pair(type, std::move(name))] = std::move(asset);
}

std::shared_ptr<const Asset> AssetDatabase::resolve(std::type_index type, std::string_view name) {
    if (auto it = named_.find(std::make_pair(type, std::string(name))); it != named_.end()) return it->second;
    return load(type, name);
}

// An unregistered type gives an empty string.
std::string AssetDatabase::kindOf(std::type_index type) const {
    auto it = types_.find(type);
    return it == types_.end() ? std::string() : it->second.kind;
}

std::shared_ptr<Asset> AssetDatabase::fromJson(const std::string& kind, const Json& data, const std::string& name) {
    // The table is keyed by type, so finding a kind takes a scan, and the first entry with that
    // kind is used.
    for (auto& [type, entry] : types_) {
        if (entry.kind != kind) continue;
        // The JSON loader may be left empty at registration; such a kind can be loaded from files
        // but not from a bundle.
        if (!entry.fromJson) {
            log::error(log::concat("asset kind ", kind, " can't be read from a bundle (", name, ")"));
            return nullptr;
        }
        auto asset = entry.fromJson(data, name, *this);
        if (asset && asset->name().empty()) asset->setName(name);
        return asset;
    }
    log::error(log::concat("unknown asset kind \"", kind, "\" for ", name));
    return nullptr;
}

}  // namespace engine
