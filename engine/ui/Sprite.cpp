/*
 * Stores texture sizes and pixels, and converts a sprite's pixel rectangle into texture
 * coordinates.
 */
#include "engine/ui/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void Texture::setSize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    // Widening each factor before multiplying keeps large sizes from overflowing int. The check
    // precedes any assignment, so a refusal leaves the old size and pixels matching.
    if (width <= 0 || height <= 0 || rgba.size() < std::size_t(width) * std::size_t(height) * 4u) {
        log::warning(log::concat("texture \"", name(), "\": ", rgba.size(), " bytes do not make a ", width, "x",
                                 height, " picture; pixels not replaced"));
        return false;
    }
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    return true;
}

void Sprite::setTexture(std::shared_ptr<const Texture> texture) {
    texture_ = std::move(texture);
    // Clearing the texture keeps the last name.
    if (texture_) textureName_ = texture_->name();
}

UiRect Sprite::uvRect() const {
    if (!texture_ || texture_->width() <= 0 || texture_->height() <= 0) return {0.0f, 0.0f, 1.0f, 1.0f};
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    // In a 256 pixel wide texture, x 64 and width 32 become 0.25 and 0.125.
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
