#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/RayShapes.h"
#include "engine/scene/Transform.h"

namespace engine {

Bounds BoxCollider::bounds() const { return Bounds(center, size).transformed(transform().localToWorldMatrix()); }

bool BoxCollider::intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    const Matrix4 toWorld = transform().localToWorldMatrix();
    // A scale of 0 on some axis flattens the box to nothing a ray can enter.
    if (std::abs(glm::determinant(glm::mat3(toWorld))) < 1e-12f) return false;
    return rayshapes::box(ray.origin, ray.direction, glm::inverse(toWorld), center, glm::abs(size) * 0.5f,
                          maxDistance, distance, normal);
}

}  // namespace engine
