#pragma once
// Pixel comparisons shared by the screenshot tests: colours to bytes, a tolerant match and a
// readable form for failure messages.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/ImageFile.h"

namespace vortane::test {

inline engine::RgbaPixel toPixel(const engine::Color& c) {
    auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), 255};
}

inline bool near(engine::RgbaPixel a, engine::RgbaPixel b, int tolerance = 12) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string describe(engine::RgbaPixel p) {
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}

}  // namespace vortane::test
