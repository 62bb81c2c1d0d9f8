#include "engine/visual/Bounds.h"

#include <algorithm>

namespace engine {

Bounds Bounds::fromMinMax(const Vector3& min, const Vector3& max) {
    Bounds b;
    b.center = (min + max) * 0.5f;
    b.extents = glm::abs(max - min) * 0.5f;
    return b;
}

bool Bounds::contains(const Vector3& point) const {
    const Vector3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
}

void Bounds::encapsulate(const Vector3& point) {
    *this = fromMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::transformed(const Matrix4& matrix) const {
    // Centre moves with the matrix; each world half extent is the sum of the absolute projections
    // of the box's three local half axes on that world axis.
    Bounds out;
    out.center = Vector3(matrix * Vector4(center, 1.0f));
    const glm::mat3 m(matrix);
    for (int row = 0; row < 3; ++row)
        out.extents[row] = std::abs(m[0][row]) * extents.x + std::abs(m[1][row]) * extents.y +
                           std::abs(m[2][row]) * extents.z;
    return out;
}

}  // namespace engine
