#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"

namespace engine {

TextureCache::TextureCache(std::filesystem::path contentRoot) : root_(std::move(contentRoot)), white_(GpuTexture::white()) {}

const GpuTexture& TextureCache::get(const std::string& path) {
    auto found = textures_.find(path);
    if (found == textures_.end()) {
        std::filesystem::path full(path);
        if (full.is_relative() && !root_.empty()) full = root_ / full;
        std::unique_ptr<GpuTexture> texture;
        std::string error;
        if (auto image = imagefile::load(full.string(), &error)) {
            texture = std::make_unique<GpuTexture>(*image);
        } else {
            log::warning(log::concat("texture ", path, " drawn plain white: ", error));
        }
        found = textures_.emplace(path, std::move(texture)).first;
    }
    return found->second ? *found->second : white_;
}

}  // namespace engine
