#pragma once
// UiGeometry: the triangles of 2D image shapes — plain, 9-sliced, filled along an edge, filled
// around the centre — appended to a list of vertices (three per triangle). Pure arithmetic, no GL:
// the UI batcher draws what these produce. Rectangles are in pixels, origin bottom-left; `uv` is
// the sprite's area in its texture.

#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

// Border widths of a sliced sprite, in the sprite's own pixels.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
};

// Where a linear fill starts: amount 0.3 from Left shows the left 30 %.
enum class LinearFillOrigin { Left, Right, Bottom, Top };
// Where a 360-degree fill starts; it sweeps from there clockwise or counter-clockwise on screen.
enum class RadialFillOrigin { Bottom, Right, Top, Left };

namespace uigeometry {

void appendQuad(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, const Color& color);

// Nine pieces: corners keep their size, edges stretch one way, the centre both ways. `spriteSize`
// is the sprite's size in texture pixels; borders are scaled by `borderScale` (sprite pixels per
// screen pixel) and shrunk together when the rectangle is too small to hold them.
void appendSliced(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, Vector2 spriteSize,
                  SliceBorder border, const Color& color, float borderScale = 1.0f, bool fillCenter = true);

// The part `amount` (0..1) of the rectangle from the origin edge, with matching texture area.
void appendLinearFill(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, float amount,
                      LinearFillOrigin origin, const Color& color);

// The pie slice of `amount` (0..1) of a full turn about the rectangle's centre. Angles are taken in
// the rectangle's own proportions, so 0.5 always covers exactly one half.
void appendRadialFill(std::vector<BatchVertex>& out, const RectF& rect, const UvRect& uv, float amount,
                      RadialFillOrigin origin, bool clockwise, const Color& color);

// The plane part of a local-to-screen matrix (local x, y to screen x, y; z is dropped) inverted:
// the result maps a screen point (x, y, 0, 1) back to local x, y. False when the matrix squashes
// the plane to a line or a point (a card seen edge-on or scaled to 0 across).
bool invertPlanar(const Matrix4& localToScreen, Matrix4& screenToLocal);

}  // namespace uigeometry
}  // namespace engine
