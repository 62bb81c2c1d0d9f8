/*
 * Turns a child count and a group size into a grid of columns and rows, then into cell positions.
 * measure() and layoutChildren() both take their shape from gridShape(), so the size asked for and
 * the cells placed follow the same rule.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Rounds up: 7 children in lines of 3 give (7 + 2) / 3 = 3 lines.
int ceilDiv(int a, int b) { return b <= 0 ? a : (a + b - 1) / b; }

// How many cells of `cell` with `gap` between them fit in `room` (at least one).
int fitting(float room, float cell, float gap) {
    if (cell + gap <= 0.0f) return 1;
    // The last cell needs no gap after it, so one gap is added to the room: 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small addend keeps rounding from losing a cell that
    // fits exactly.
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
}

}  // namespace

Vector2 GridLayoutGroup::gridShape(Vector2 size, int count) const {
    if (count <= 0) return Vector2(0.0f);
    const int n = std::max(1, constraintCount_);
    // Cells along the start axis before the next row (or column) begins.
    int perLine = 1;
    const bool rows = startAxis_ == Axis::Horizontal;  // filling rows: perLine is a column count
    switch (constraint_) {
    case Constraint::FixedColumnCount: perLine = rows ? n : ceilDiv(count, n); break;
    case Constraint::FixedRowCount: perLine = rows ? ceilDiv(count, n) : n; break;
    case Constraint::Flexible:
        perLine = rows ? fitting(size.x - padding().along(0), cellSize_.x, spacing_.x)
                       : fitting(size.y - padding().along(1), cellSize_.y, spacing_.y);
        break;
    }
    // Five fixed columns with three children become three, so the block is aligned by the columns
    // in use.
    perLine = std::clamp(perLine, 1, count);
    const int lines = ceilDiv(count, perLine);
    return rows ? Vector2(perLine, lines) : Vector2(lines, perLine);
}

LayoutGroup::Wish GridLayoutGroup::measure(int axis, Vector2 size, const std::vector<RectTransform*>& children) const {
    const Vector2 shape = gridShape(size, static_cast<int>(children.size()));
    const float cells = shape[axis];
    float need = padding().along(axis);
    // n cells have n - 1 gaps between them.
    if (cells > 0.0f) need += cells * cellSize_[axis] + (cells - 1.0f) * spacing_[axis];
    return {need, need, 0.0f};  // cells do not shrink
}

void GridLayoutGroup::layoutChildren(Vector2 size, const std::vector<RectTransform*>& children) {
    const int count = static_cast<int>(children.size());
    if (count == 0) return;
    const Vector2 shape = gridShape(size, count);
    const int cols = static_cast<int>(shape.x), rows = static_cast<int>(shape.y);
    const Vector2 block(cols * cellSize_.x + (cols - 1) * spacing_.x, rows * cellSize_.y + (rows - 1) * spacing_.y);
    const Vector2 inner(size.x - padding().along(0), size.y - padding().along(1));
    const Vector2 align = anchorFractions(childAlignment());
    // A block larger than the inner room makes the difference negative, so it overhangs according
    // to the alignment.
    const Vector2 start(padding().start(0) + (inner.x - block.x) * align.x,
                        padding().start(1) + (inner.y - block.y) * align.y);
    const bool flipX = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool flipY = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < count; ++i) {
        int col, row;
        if (startAxis_ == Axis::Horizontal) {
            col = i % cols;
            row = i / cols;
        } else {
            row = i % rows;
            col = i / rows;
        }
        // Mirrors the index within the whole grid: with 3 columns, column 0 becomes 2. A short
        // last line therefore starts from the chosen corner.
        if (flipX) col = cols - 1 - col;
        if (flipY) row = rows - 1 - row;
        const Vector2 topLeft = start + Vector2(col * (cellSize_.x + spacing_.x), row * (cellSize_.y + spacing_.y));
        place(*children[static_cast<std::size_t>(i)], topLeft, cellSize_);
    }
}

}  // namespace engine
