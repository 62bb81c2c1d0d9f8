/*
 * Loads each picture on first request and answers later ones from a map. named() turns a content
 * name into a path for get() and remembers the answer, white fallback included.
 */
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
        // A failed load is stored as null, so it is neither retried nor logged again. The key is
        // the path as given: two spellings of one file load it twice.
        found = textures_.emplace(path, std::move(texture)).first;
    }
    return found->second ? *found->second : white_;
}

const GpuTexture& TextureCache::named(const std::string& name) {
    if (auto found = names_.find(name); found != names_.end()) return *found->second;
    const GpuTexture* texture = &white_;
    if (std::filesystem::path(name).has_extension()) {
        texture = &get(name);
    } else {
        std::error_code ec;
        bool seen = false;
        for (const auto& folder : searchFolders_) {
            const auto file = folder / (name + ".png");
            // With ec, a folder that cannot be read counts as a miss instead of throwing.
            if (std::filesystem::is_regular_file(file, ec)) {
                texture = &get(file.string());
                seen = true;
                break;
            }
        }
        if (!seen) log::warning(log::concat("texture \"", name, "\" not found in any picture folder; drawn plain white"));
    }
    // Misses are kept too, so add search folders before a name is first asked for.
    names_.emplace(name, texture);
    return *texture;
}

}  // namespace engine
