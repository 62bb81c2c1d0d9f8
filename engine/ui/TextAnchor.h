#pragma once
// TextAnchor: where content sits inside a box, used for text alignment and for the child alignment
// of layout groups. The values are stored in documents as these integers.

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

// The anchor as fractions of a box: x 0 left .. 1 right, y 0 top .. 1 bottom (reading order).
inline Vector2 anchorFractions(TextAnchor a) {
    const int i = static_cast<int>(a);
    if (i < 0 || i > 8) return {0.0f, 0.0f};
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}

}  // namespace engine
