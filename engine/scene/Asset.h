#pragma once
// Asset: something loaded from content by name (a template, a text, a sprite, a clip, ...).
// Components refer to assets through std::shared_ptr<const T> fields, written in documents as the
// asset's name; an AssetResolver turns the name back into the asset when a document is loaded.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

private:
    std::string name_;
};

// Finds an asset of a given C++ type by name. Implemented by the asset database.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    // Null (and a log line naming `name`) when there is no such asset of that type.
    virtual std::shared_ptr<const Asset> resolve(std::type_index type, std::string_view name) = 0;
};

}  // namespace engine
