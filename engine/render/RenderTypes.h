#pragma once
// Small value types shared by the 3D pass, the UI batcher and text. Screen rectangles are in
// framebuffer pixels with the origin at the bottom-left, like GL's window coordinates.

#include <algorithm>

#include "engine/core/Math.h"

namespace engine {

struct RectF {
    float x = 0, y = 0, width = 0, height = 0;

    float right() const { return x + width; }
    float top() const { return y + height; }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(Vector2 p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < top(); }
    // The overlap; empty (zero size) when they do not meet.
    static RectF intersect(const RectF& a, const RectF& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.right(), b.right()), y1 = std::min(a.top(), b.top());
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    friend bool operator==(const RectF&, const RectF&) = default;
};

// Texture coordinates, (0, 0) the bottom-left of the texture and (1, 1) the top-right.
struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    friend bool operator==(const UvRect&, const UvRect&) = default;
};

// One 2D vertex: pixel position, texture coordinate, colour (straight alpha).
struct BatchVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

}  // namespace engine
