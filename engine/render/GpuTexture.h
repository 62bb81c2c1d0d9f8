#pragma once
// GpuTexture: an RGBA8 GL texture. Texture coordinate (0, 0) is the picture's bottom-left corner.
// Linear filtering, clamped edges. Needs a current GL context for its whole life.

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/ImageFile.h"

namespace engine {

class GpuTexture {
public:
    GpuTexture() = default;
    explicit GpuTexture(const RgbaImage& image);    // rows from the top, as ImageFile gives them
    GpuTexture(int width, int height);              // cleared to transparent, for atlases
    ~GpuTexture();
    GpuTexture(GpuTexture&& other) noexcept;
    GpuTexture& operator=(GpuTexture&& other) noexcept;
    GpuTexture(const GpuTexture&) = delete;
    GpuTexture& operator=(const GpuTexture&) = delete;

    // Replaces a block; `rgba` holds width*height pixels with rows from the bottom (GL order).
    void update(int x, int y, int width, int height, const std::uint8_t* rgba);
    void bind(int unit = 0) const;

    unsigned id() const { return id_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // Where an atlas keeps a block of opaque white (texture coordinates of its centre), so the UI
    // batcher can draw flat-colour shapes in the same batch as the atlas's glyphs.
    const std::optional<Vector2>& whiteTexel() const { return whiteTexel_; }
    void setWhiteTexel(Vector2 uv) { whiteTexel_ = uv; }

    static GpuTexture white();  // 1 x 1 opaque white: the "no texture" texture

private:
    void create(int width, int height, const std::uint8_t* bottomUpRgba);
    void release();

    unsigned id_ = 0;
    int width_ = 0, height_ = 0;
    std::optional<Vector2> whiteTexel_;
};

}  // namespace engine
