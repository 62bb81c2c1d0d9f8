/*
 * Resolves a Sprite, or a name, to a texture and an area in 0 to 1 coordinates. byName() finds the
 * asset once and passes it to of(), which works out the area anew on each call.
 */
#include "engine/render/SpriteLookup.h"

#include "engine/asset/AssetDatabase.h"
#include "engine/render/GpuTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Sprite.h"

namespace engine {

SpriteLookup::SpriteLookup(TextureCache& textures, AssetDatabase* assets) : textures_(textures), assets_(assets) {}

SpriteLookup::~SpriteLookup() = default;

SpriteLookup::Picture SpriteLookup::of(const Sprite& sprite) {
    Picture picture;
    const std::string& name = sprite.textureName().empty() ? sprite.name() : sprite.textureName();
    picture.texture = &textures_.named(name);
    const UiRect& r = sprite.rect();
    const auto w = static_cast<float>(picture.texture->width()), h = static_cast<float>(picture.texture->height());
    // The fallback texture keeps the default area, since the rectangle was meant for other art. A
    // 16x16 rectangle at (32, 0) in a 64x64 texture gives 0.5, 0, 0.75, 0.25.
    if (!textures_.isFallback(*picture.texture) && r.width > 0 && r.height > 0 && w > 0 && h > 0)
        picture.uv = {r.x / w, r.y / h, (r.x + r.width) / w, (r.y + r.height) / h};
    return picture;
}

SpriteLookup::Picture SpriteLookup::byName(const std::string& name) {
    auto found = sprites_.find(name);
    if (found == sprites_.end()) {
        std::shared_ptr<const Sprite> sprite;
        if (assets_ && !assets_->kindOf(typeid(Sprite)).empty())
            sprite = std::dynamic_pointer_cast<const Sprite>(assets_->load(typeid(Sprite), name, false));
        // Null is stored as well, so a failed lookup is not repeated.
        found = sprites_.emplace(name, std::move(sprite)).first;
    }
    if (found->second) return of(*found->second);
    return {&textures_.named(name), {}};
}

}  // namespace engine
