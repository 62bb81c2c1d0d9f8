#include "engine/asset/AssetBundle.h"

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

AssetBundle::AssetBundle(std::string name, Json assets, AssetDatabase& db)
    : name_(std::move(name)), assets_(std::move(assets)), db_(&db) {}

std::shared_ptr<const Asset> AssetBundle::loadAsset(std::type_index type, const std::string& assetName) {
    if (unloaded_) {
        log::error(log::concat("bundle ", name_, " is closed; can't load ", assetName));
        return nullptr;
    }
    auto it = assets_.find(assetName);
    if (it == assets_.end() || !it->is_object()) return nullptr;
    const std::string kind = it->value("kind", std::string());
    if (kind != db_->kindOf(type)) return nullptr;  // asked for as another kind
    static const Json kNull;
    const Json& data = it->contains("data") ? (*it)["data"] : kNull;
    std::shared_ptr<Asset> asset = db_->fromJson(kind, data, assetName);
    if (!asset) return nullptr;
    ++readCount_;
    asset->setName(assetName);
    loaded_.push_back(asset);
    return asset;
}

std::vector<std::string> AssetBundle::allAssetNames() const {
    std::vector<std::string> names;
    for (auto it = assets_.begin(); it != assets_.end(); ++it) names.push_back(it.key());
    return names;
}

bool AssetBundle::contains(const std::string& assetName) const { return assets_.contains(assetName); }

void AssetBundle::unload(bool unloadAllLoadedObjects) {
    unloaded_ = true;
    if (unloadAllLoadedObjects) loaded_.clear();
}

AssetBundleRequest::AssetBundleRequest(std::string address, AssetDatabase& db) : address_(std::move(address)), db_(&db) {}

std::filesystem::path AssetBundleRequest::pathFromAddress(const std::string& address) {
    constexpr std::string_view kFile = "file://";
    if (address.rfind(kFile, 0) == 0) return std::filesystem::path(address.substr(kFile.size()));
    if (address.find("://") != std::string::npos || address.rfind("jar:", 0) == 0) return {};
    return std::filesystem::path(address);
}

void AssetBundleRequest::tick() {
    if (isDone()) return;
    if (++ticks_ < 2) {
        setProgress(0.5f);
        return;
    }
    const std::filesystem::path path = pathFromAddress(address_);
    auto bytes = path.empty() ? std::nullopt : fileio::readAll(path);
    if (!bytes) {
        error_ = "can't read asset bundle at \"" + address_ + "\"";
        log::error(error_);
        finish();
        return;
    }
    downloadProgress_ = 1.0f;
    std::string parseError;
    auto json = parseJson(*bytes, &parseError);
    if (!json || !json->is_object() || !json->contains("assets") || !(*json)["assets"].is_object()) {
        error_ = "\"" + address_ + "\" is not an asset bundle" + (parseError.empty() ? "" : ": " + parseError);
        log::error(error_);
        finish();
        return;
    }
    bundle_ = std::make_shared<AssetBundle>(path.filename().string(), std::move((*json)["assets"]), *db_);
    finish();
}

}  // namespace engine
