#pragma once
// TextureCache: textures from picture files, loaded the first time a path is asked for and kept
// until the cache goes. A missing or broken file is logged once and answered with the 1 x 1 white
// texture, so a sprite without art still draws as a tinted rectangle. Relative paths are taken
// from the content folder given at construction.

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/GpuTexture.h"

namespace engine {

class TextureCache {
public:
    explicit TextureCache(std::filesystem::path contentRoot = {});

    // The reference stays valid for the cache's life.
    const GpuTexture& get(const std::string& path);
    const GpuTexture& white() const { return white_; }
    bool isFallback(const GpuTexture& texture) const { return &texture == &white_; }
    std::size_t size() const { return textures_.size(); }  // paths asked for, fallbacks included

private:
    std::filesystem::path root_;
    GpuTexture white_;
    std::unordered_map<std::string, std::unique_ptr<GpuTexture>> textures_;  // null: the fallback
};

}  // namespace engine
