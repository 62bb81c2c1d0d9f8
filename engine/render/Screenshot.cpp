/*
 * Reads the back buffer into an RGBA image with its top row first, and writes such an image as a
 * PNG. It leaves the read framebuffer, read buffer and pack alignment as it set them.
 */
#include "engine/render/Screenshot.h"

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"

namespace engine::screenshot {

RgbaImage readFramebuffer(int width, int height) {
    RgbaImage image;
    // A size without area gives an image with no pixels, before any GL call is made.
    if (width <= 0 || height <= 0) return image;
    image.width = width;
    image.height = height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> bottomUp(rowBytes * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Rows are packed without gaps, matching rowBytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.pixels.resize(bottomUp.size());
    for (int y = 0; y < height; ++y) {
        // GL returns the bottom row first, so at height 3 output row 0 comes from row 2.
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    bottomUp.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, rowBytes);
    }
    for (std::size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
    return image;
}

bool save(const std::string& path, int width, int height) {
    const bool ok = imagefile::savePng(path, readFramebuffer(width, height));
    if (ok) log::info(log::concat("screenshot written to ", path));
    return ok;
}

}  // namespace engine::screenshot
