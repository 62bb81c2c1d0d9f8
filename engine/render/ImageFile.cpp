/*
 * Carries pictures between image files and tightly packed RGBA memory, using SDL surfaces as the
 * step between. load() decodes, converts to one fixed byte order and copies the pixels out;
 * savePng() wraps the caller's pixels in a surface and encodes that. Failures come back as an
 * empty optional or false, and the surfaces made on the way are freed on those paths too.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

RgbaPixel RgbaImage::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // In a picture 4 pixels wide, (1, 2) is pixel 2 * 4 + 1 = 9 and starts at byte 36.
    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

namespace imagefile {

namespace {
void fail(std::string* error, std::string text) {
    if (error) *error = std::move(text);
    else log::warning(text);
}
}  // namespace

std::optional<RgbaImage> load(const std::string& path, std::string* error) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        fail(error, log::concat("image ", path, " could not be loaded (", IMG_GetError(), ")"));
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The converted surface is a separate copy, so the decoded one can go before the result is
    // checked, and the failure return below leaks nothing.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        fail(error, log::concat("image ", path, " could not be converted to RGBA (", SDL_GetError(), ")"));
        return std::nullopt;
    }
    RgbaImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.pixels.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    SDL_LockSurface(rgba);
    // The surface's pitch may be larger than this, so each row is read at the pitch and written at
    // the packed width.
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(y) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                    rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

bool savePng(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0) {
        log::error(log::concat("picture for ", path, " is empty; nothing written"));
        return false;
    }
    // The surface borrows the image's pixels instead of copying them, so the image must outlive
    // it, and SDL_FreeSurface leaves them alone. The const_cast is there because SDL takes a
    // non-const pointer; saving only reads through it.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(image.pixels.data()), image.width, image.height, 32, image.width * 4,
        SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        log::error(log::concat("picture for ", path, " could not be prepared (", SDL_GetError(), ")"));
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) log::error(log::concat("picture ", path, " could not be written (", IMG_GetError(), ")"));
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace imagefile
}  // namespace engine
