#include "engine/visual/Frustum.h"

#include <cmath>

namespace engine {

Frustum::Frustum(const Matrix4& m) {
    // Rows of the matrix (glm is column-major: m[column][row]). With clip = M * p, the point is
    // inside when -w <= x, y, z <= w, which gives the planes row3 +- row0, row3 +- row1, row3 +- row2.
    auto row = [&](int r) { return Vector4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    const Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    planes_ = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vector4& p : planes_) {
        const float len = glm::length(Vector3(p));
        if (len > 0.0f) p /= len;
    }
}

bool Frustum::contains(const Vector3& point) const {
    for (const Vector4& p : planes_)
        if (glm::dot(Vector3(p), point) + p.w < 0.0f) return false;
    return true;
}

bool Frustum::intersects(const Bounds& b) const {
    for (const Vector4& p : planes_) {
        const Vector3 n(p);
        // Distance of the box's centre and the box's reach along the plane normal.
        const float reach = std::abs(n.x) * b.extents.x + std::abs(n.y) * b.extents.y + std::abs(n.z) * b.extents.z;
        if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

}  // namespace engine
