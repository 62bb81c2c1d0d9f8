/*
 * Creates, fills and binds one GL texture. Both constructors that take a size or a picture end in
 * create(), which wants rows from the bottom, so only the picture constructor has to flip. The
 * object owns the GL name; a moved-from texture has name 0, and release() then does nothing.
 */
#include "engine/render/GpuTexture.h"

#include <cstring>
#include <utility>
#include <vector>

#include "engine/render/Gl.h"

namespace engine {

void GpuTexture::create(int width, int height, const std::uint8_t* bottomUpRgba) {
    width_ = width;
    height_ = height;
    glGenTextures(1, &id_);
    glBindTexture(GL_TEXTURE_2D, id_);
    // Rows are packed without padding, whatever alignment an earlier upload left set. With 8, for
    // example, a one-pixel-wide picture would be read as 8 bytes per row instead of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, bottomUpRgba);
    // Only level 0 is uploaded, so the filter must be one without mipmaps; GL's default would
    // leave the texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GpuTexture::GpuTexture(const RgbaImage& image) {
    // GL's first row is the bottom one, so the picture is uploaded upside down from file order.
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> flipped(image.pixels.size());
    // With a height of 3, row 0 goes to row 2, row 1 stays and row 2 goes to row 0.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(flipped.data() + static_cast<std::size_t>(image.height - 1 - y) * rowBytes,
                    image.pixels.data() + static_cast<std::size_t>(y) * rowBytes, rowBytes);
    }
    create(image.width, image.height, flipped.data());
}

GpuTexture::GpuTexture(int width, int height) {
    // The zeros are uploaded explicitly because a null pointer would leave the texture's contents
    // undefined.
    std::vector<std::uint8_t> clear(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    create(width, height, clear.data());
}

GpuTexture GpuTexture::white() {
    RgbaImage image{1, 1, {255, 255, 255, 255}};
    return GpuTexture(image);
}

// The block must lie inside the texture, and its rows are passed on unflipped. The texture is
// bound on whichever unit is active and stays bound there.
void GpuTexture::update(int x, int y, int width, int height, const std::uint8_t* rgba) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
}

void GpuTexture::bind(int unit) const {
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    glBindTexture(GL_TEXTURE_2D, id_);
}

void GpuTexture::release() {
    if (id_) glDeleteTextures(1, &id_);
    id_ = 0;
}

GpuTexture::~GpuTexture() { release(); }

// The source keeps its size and white texel, so a moved-from texture is recognised by id() being
// 0, not by its width.
GpuTexture::GpuTexture(GpuTexture&& other) noexcept
    : id_(std::exchange(other.id_, 0)), width_(other.width_), height_(other.height_), whiteTexel_(other.whiteTexel_) {}

GpuTexture& GpuTexture::operator=(GpuTexture&& other) noexcept {
    if (this != &other) {
        release();
        id_ = std::exchange(other.id_, 0);
        width_ = other.width_;
        height_ = other.height_;
        whiteTexel_ = other.whiteTexel_;
    }
    return *this;
}

}  // namespace engine
