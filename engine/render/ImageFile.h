#pragma once
// ImageFile: RGBA8 pictures in memory and PNG files on disk (through SDL2_image). Used by the
// texture cache, by screenshots, and by tests that check a screenshot's pixels.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RgbaPixel {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const RgbaPixel&, const RgbaPixel&) = default;
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, rows from the top

    // (x, y) with y counted from the top row; out of range gives a transparent black pixel.
    RgbaPixel at(int x, int y) const;
    // The same with y counted from the bottom row, as screen and UI coordinates are.
    RgbaPixel atFromBottom(int x, int y) const { return at(x, height - 1 - y); }
};

namespace imagefile {

// Any format SDL2_image reads (PNG for our content), converted to RGBA8. Nothing when the file is
// missing or not a picture: the reason goes to `error` when given, else to one log line.
std::optional<RgbaImage> load(const std::string& path, std::string* error = nullptr);
// False, with a log line, when the file cannot be written.
bool savePng(const std::string& path, const RgbaImage& image);

}  // namespace imagefile
}  // namespace engine
