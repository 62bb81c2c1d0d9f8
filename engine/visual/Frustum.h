#pragma once
// Frustum: the six planes of a camera's view volume, taken from its view-projection matrix, for
// culling bounds. Planes face inwards; a point is inside when it is on the positive side of all six.

#include <array>

#include "engine/core/Math.h"
#include "engine/visual/Bounds.h"

namespace engine {

class Frustum {
public:
    // `viewProjection` maps world space to clip space with depth -w..w (Camera's convention).
    explicit Frustum(const Matrix4& viewProjection);

    bool contains(const Vector3& point) const;
    // True when any part of the box may be inside. Conservative: a box near a corner of the
    // frustum can pass while lying just outside, which only costs a draw, never a missed one.
    bool intersects(const Bounds& bounds) const;

private:
    std::array<Vector4, 6> planes_;  // (normal, d): inside when dot(normal, p) + d >= 0
};

}  // namespace engine
