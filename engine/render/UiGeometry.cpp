/*
 * Builds the triangles of 2D image shapes by cutting a rectangle and its texture area at the same
 * fractions, so a partly shown picture is cropped, not squeezed. Plain quads and linear fills go
 * through one fraction-based quad helper, and a sliced sprite is up to nine plain quads. A radial
 * fill is a fan about the centre whose rim follows the rectangle's edge. Each builder appends to
 * the caller's list without clearing it, and adds nothing for an empty rectangle or a fill of
 * zero. The planar matrix inverse stands apart from these and shares no state with them.
 */
#include "engine/render/UiGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine::uigeometry {

namespace {

// Position and texture coordinate of a point given as a fraction of the rectangle.
BatchVertex at(const RectF& rect, const UvRect& uv, float fx, float fy, const Color& color) {
    return {{rect.x + rect.width * fx, rect.y + rect.height * fy},
            {uv.u0 + (uv.u1 - uv.u0) * fx, uv.v0 + (uv.v1 - uv.v0) * fy},
            color};
}

// The corners run a bottom-left, b bottom-right, c top-right, d top-left, and the two triangles
// share the diagonal a-c. A span that is empty or reversed adds nothing.
void appendFractionQuad(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, float fx0, float fy0,
                        float fx1, float fy1, const Color& color) {
    if (fx1 <= fx0 || fy1 <= fy0) return;
    const BatchVertex a = at(rect, uv, fx0, fy0, color), b = at(rect, uv, fx1, fy0, color);
    const BatchVertex c = at(rect, uv, fx1, fy1, color), d = at(rect, uv, fx0, fy1, color);
    out.insert(out.end(), {a, b, c, a, c, d});
}

}  // namespace

// Only the x and y parts of columns 0, 1 and 3 are read. When the result is false, `inverse` is
// left as the caller passed it.
bool invertPlanar(const Matrix4& m, Matrix4& inverse) {
    const Vector2 a(m[0]), b(m[1]), t(m[3]);
    const float det = a.x * b.y - a.y * b.x;
    const float span = std::max(glm::length(a), glm::length(b));
    // The limit grows with the square of the longer axis, so a small but sound scale still
    // inverts: at scale 0.001 the determinant is 1e-6 against a limit of 1e-12. The inner floor
    // keeps the limit above zero for an all-zero matrix, and the finite test turns away NaN and
    // infinity before the division.
    if (!std::isfinite(det) || std::abs(det) <= 1e-6f * std::max(span * span, 1e-12f)) return false;
    const float inv = 1.0f / det;
    const Vector2 ia(b.y * inv, -a.y * inv), ib(-b.x * inv, a.x * inv);  // columns of the 2x2 inverse
    inverse = Matrix4(1.0f);
    inverse[0] = Vector4(ia, 0.0f, 0.0f);
    inverse[1] = Vector4(ib, 0.0f, 0.0f);
    // The offset is the inverse 2x2 applied to -t. With scale 2 and translation (10, 4) it becomes
    // (-5, -2), so screen point (10, 4) maps back to local (0, 0).
    inverse[3] = Vector4(-(ia * t.x + ib * t.y), 0.0f, 1.0f);
    return true;
}

void appendQuad(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, const Color& color) {
    if (rect.empty()) return;
    appendFractionQuad(out, rect, uv, 0, 0, 1, 1, color);
}

void appendSliced(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, Vector2 spriteSize,
                  SliceBorder border, const Color& color, float borderScale, bool fillCenter) {
    if (rect.empty() || spriteSize.x <= 0 || spriteSize.y <= 0) return;
    // A borderScale of 2 draws a 20-pixel sprite border 10 pixels wide; zero or less counts as 1.
    const float scale = borderScale > 0 ? 1.0f / borderScale : 1.0f;
    float left = border.left * scale, right = border.right * scale;
    float bottom = border.bottom * scale, top = border.top * scale;
    // Both sides shrink by one factor, which keeps their ratio: borders of 30 and 30 in a width of
    // 40 become 20 and 20, leaving the middle column no width. The second test keeps the divisor
    // above zero.
    if (left + right > rect.width && left + right > 0) {
        const float shrink = rect.width / (left + right);
        left *= shrink;
        right *= shrink;
    }
    if (bottom + top > rect.height && bottom + top > 0) {
        const float shrink = rect.height / (bottom + top);
        bottom *= shrink;
        top *= shrink;
    }
    // Cut lines as fractions of the rectangle (xs, ys) and of the sprite (us, vs).
    const std::array<float, 4> xs{0, left / rect.width, 1 - right / rect.width, 1};
    const std::array<float, 4> ys{0, bottom / rect.height, 1 - top / rect.height, 1};
    // The texture cuts use the unscaled borders, so a border that was scaled or shrunk on screen
    // still shows its whole strip of the sprite.
    const std::array<float, 4> us{0, border.left / spriteSize.x, 1 - border.right / spriteSize.x, 1};
    const std::array<float, 4> vs{0, border.bottom / spriteSize.y, 1 - border.top / spriteSize.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (!fillCenter && row == 1 && col == 1) continue;
            const RectF piece{rect.x + rect.width * xs[col], rect.y + rect.height * ys[row],
                              rect.width * (xs[col + 1] - xs[col]), rect.height * (ys[row + 1] - ys[row])};
            const UvRect pieceUv{uv.u0 + (uv.u1 - uv.u0) * us[col], uv.v0 + (uv.v1 - uv.v0) * vs[row],
                                 uv.u0 + (uv.u1 - uv.u0) * us[col + 1], uv.v0 + (uv.v1 - uv.v0) * vs[row + 1]};
            appendQuad(out, piece, pieceUv, color);
        }
    }
}

void appendLinearFill(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, float amount,
                      LinearFillOrigin origin, const Color& color) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.0f || rect.empty()) return;
    switch (origin) {
        case LinearFillOrigin::Left: appendFractionQuad(out, rect, uv, 0, 0, a, 1, color); break;
        // With amount 0.3 this covers fractions 0.7 to 1, in the rectangle and the texture alike.
        case LinearFillOrigin::Right: appendFractionQuad(out, rect, uv, 1 - a, 0, 1, 1, color); break;
        case LinearFillOrigin::Bottom: appendFractionQuad(out, rect, uv, 0, 0, 1, a, color); break;
        case LinearFillOrigin::Top: appendFractionQuad(out, rect, uv, 0, 1 - a, 1, 1, color); break;
    }
}

void appendRadialFill(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, float amount,
                      RadialFillOrigin origin, bool clockwise, const Color& color) {
    const float a = std::clamp(amount, 0.0f, 1.0f);
    if (a <= 0.0f || rect.empty()) return;
    // Angles are in degrees, counter-clockwise from the right, so each origin is the middle of an
    // edge and never falls on a corner.
    float startDegrees = 0;
    switch (origin) {
        case RadialFillOrigin::Bottom: startDegrees = -90; break;
        case RadialFillOrigin::Right: startDegrees = 0; break;
        case RadialFillOrigin::Top: startDegrees = 90; break;
        case RadialFillOrigin::Left: startDegrees = 180; break;
    }
    const float direction = clockwise ? -1.0f : 1.0f;
    const float sweep = a * 360.0f;

    // Work in the square [-1, 1]^2 standing for the rectangle. The slice's outline runs along the
    // square's edge from the start angle to the end angle, turning at each corner it passes.
    auto edgePoint = [](float degrees) {
        const float r = glm::radians(degrees);
        const Vector2 d{std::cos(r), std::sin(r)};
        // Dividing by the larger component pushes the unit direction out to the square's edge: 45
        // degrees gives (1, 1). That component is at least about 0.7, so the division is sound at
        // every angle.
        const float t = 1.0f / std::max(std::abs(d.x), std::abs(d.y));
        return d * t;
    };
    std::vector<float> offsets{0.0f};  // degrees from the start along the sweep
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
        // Turns a corner's angle into its distance along the sweep, 0 to 360. From Bottom,
        // clockwise, the corner at 225 gives -(225 + 90) = -315, wrapped to 45. For amount 0.5 the
        // offsets end up as 0, 45, 135 and 180, which makes three triangles covering the left
        // half.
        float offset = std::fmod(direction * (corner - startDegrees), 360.0f);
        if (offset < 0) offset += 360.0f;
        if (offset > 0.0f && offset < sweep) offsets.push_back(offset);
    }
    // The corners are found in angle order, not sweep order, and the fan would fold over itself
    // unsorted. The end goes in afterwards because each kept corner lies before it.
    std::sort(offsets.begin(), offsets.end());
    offsets.push_back(sweep);

    const BatchVertex centre = at(rect, uv, 0.5f, 0.5f, color);
    auto vertexAt = [&](float offset) {
        const Vector2 p = edgePoint(startDegrees + direction * offset);
        return at(rect, uv, (p.x + 1.0f) * 0.5f, (p.y + 1.0f) * 0.5f, color);
    };
    BatchVertex previous = vertexAt(offsets.front());
    for (std::size_t i = 1; i < offsets.size(); ++i) {
        const BatchVertex next = vertexAt(offsets[i]);
        // The winding follows the sweep, so clockwise fills are wound opposite to the quads and
        // would vanish under back-face culling.
        out.insert(out.end(), {centre, previous, next});
        previous = next;
    }
}

}  // namespace engine::uigeometry
