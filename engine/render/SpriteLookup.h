#pragma once
// SpriteLookup: turns the UI toolkit's Sprite assets, and sprite names written in renderers, into
// a GPU texture and the sprite's area of it, for both the 3D and the UI pass. The area comes from
// the sprite's rectangle over the texture's real pixel size, so a sprite described without its
// texture's size (headless loading could not read it) still lands on the right texels.

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/render/RenderTypes.h"

namespace engine {

class AssetDatabase;
class GpuTexture;
class Sprite;
class TextureCache;

class SpriteLookup {
public:
    // `assets` may be null (no sprite assets: every name is taken as a texture name).
    SpriteLookup(TextureCache& textures, AssetDatabase* assets);
    ~SpriteLookup();

    struct Picture {
        const GpuTexture* texture = nullptr;  // never null: the white texture when the art is missing
        UvRect uv;
    };
    Picture of(const Sprite& sprite);
    // A renderer's sprite name: the Sprite asset of that name, else a picture of that name.
    Picture byName(const std::string& name);

private:
    TextureCache& textures_;
    AssetDatabase* assets_;
    std::unordered_map<std::string, std::shared_ptr<const Sprite>> sprites_;  // null: no such asset
};

}  // namespace engine
