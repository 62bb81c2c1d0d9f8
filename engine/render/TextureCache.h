#pragma once
// TextureCache: textures from picture files, loaded the first time a path is asked for and kept
// until the cache goes. A missing or broken file is logged once and answered with the 1 x 1 white
// texture, so a sprite without art still draws as a tinted rectangle. Relative paths are taken
// from the content folder given at construction.
//
// Content names the pictures without a file extension ("Sprites/Coin", a Sprite asset's texture
// name): named() looks for "<name>.png" in each search folder in the order they were added (the
// content's Resources folder, the content folder, the build's generated placeholder art).

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/GpuTexture.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentRoot = {});

    // The reference stays valid for the cache's life.
    const GpuTexture& get(const std::string& path);
    void addSearchFolder(std::filesystem::path folder) { searchFolders_.push_back(std::move(folder)); }
    // The picture a content name stands for; a name with an extension is taken as a path. A name
    // found in no folder is logged once and drawn with the white texture.
    const GpuTexture& named(const std::string& name);
    const GpuTexture& white() const { return white_; }
    bool isFallback(const GpuTexture& texture) const { return &texture == &white_; }
    std::size_t size() const { return textures_.size(); }  // paths asked for, fallbacks included

private:
    std::filesystem::path root_;
    GpuTexture white_;
    std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures_;  // null: the fallback
    std::vector<std::filesystem::path> searchFolders_;
    std::unordered_map<std::string, const GpuTexture*> names_;
};

}  // namespace engine
