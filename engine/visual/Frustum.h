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
    // The same planes by component, with their normals' absolute values, four planes to a row
    // (the last two rows end in planes everything passes), for intersects(): it is asked for
    // every listed renderer every frame.
    struct alignas(16) Lanes {
        float nx[8], ny[8], nz[8], d[8], ax[8], ay[8], az[8];
    } lanes_;
};

}  // namespace engine
