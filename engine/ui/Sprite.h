#pragma once
// Texture and Sprite: the picture assets the UI and sprite renderers draw. The renderer loads the
// image files into Textures (size, pixels, and its own handle); a Sprite is a rectangle of a
// texture with a pivot and the borders a sliced image keeps unstretched. Both are named assets
// that documents refer to by name.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Asset.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Texture : public Asset {
public:
    int width() const { return width_; }
    int height() const { return height_; }
    // RGBA, 8 bits a channel, rows from the top; may be empty when only the renderer holds them.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    void setSize(int width, int height);
    // Fewer bytes than width * height * 4 are refused (logged) and the pixels left unchanged.
    bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    // The renderer's own id for the uploaded texture (0: not uploaded).
    std::uint64_t rendererHandle() const { return rendererHandle_; }
    void setRendererHandle(std::uint64_t h) const { rendererHandle_ = h; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    mutable std::uint64_t rendererHandle_ = 0;
};

class Sprite : public Asset {
public:
    const std::shared_ptr<const Texture>& texture() const { return texture_; }
    // The name of the texture; kept when the texture itself is not loaded (headless).
    const std::string& textureName() const { return textureName_; }
    void setTexture(std::shared_ptr<const Texture> texture);
    void setTextureName(std::string name) { textureName_ = std::move(name); }
    // In texture pixels, origin at the bottom-left of the texture.
    const UiRect& rect() const { return rect_; }
    void setRect(const UiRect& r) { rect_ = r; }
    // Fractions of the rect, (0.5, 0.5) the centre.
    Vector2 pivot() const { return pivot_; }
    void setPivot(Vector2 p) { pivot_ = p; }
    // Pixels kept unstretched by sliced drawing: left, bottom, right, top.
    Vector4 border() const { return border_; }
    void setBorder(Vector4 b) { border_ = b; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void setPixelsPerUnit(float p) { pixelsPerUnit_ = p > 0.0f ? p : 100.0f; }
    // The rect as texture coordinates (0..1, origin bottom-left); the whole 0..1 square when the
    // texture's size is unknown.
    UiRect uvRect() const;

private:
    std::shared_ptr<const Texture> texture_;
    std::string textureName_;
    UiRect rect_;
    Vector2 pivot_{0.5f};
    Vector4 border_{0.0f};
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
