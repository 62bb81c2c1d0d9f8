/*
 * Places the sphere in world space from the object's transform; the bounds and the ray test both
 * use that same centre and radius.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>

#include "engine/physics/RayShapes.h"
#include "engine/scene/Transform.h"

namespace engine {

Vector3 SphereCollider::worldCenter() const { return transform().transformPoint(center); }

float SphereCollider::worldRadius() const {
    const Vector3 s = glm::abs(transform().lossyScale());
    // Absolute values keep a mirrored object's radius positive: radius 0.5 under scale (1, -3, 2)
    // gives 1.5.
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::bounds() const { return Bounds(worldCenter(), Vector3(worldRadius() * 2.0f)); }

bool SphereCollider::intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    return rayshapes::sphere(ray.origin, ray.direction, worldCenter(), worldRadius(), maxDistance, distance, normal);
}

}  // namespace engine
