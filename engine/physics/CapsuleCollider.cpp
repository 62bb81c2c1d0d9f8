/*
 * Reduces the scaled and rotated capsule to a world-space segment and radius, which both the
 * bounds and the ray test start from, so the two agree on the shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/RayShapes.h"
#include "engine/scene/Transform.h"

namespace engine {

void CapsuleCollider::worldSegment(Vector3& a, Vector3& b, float& worldRadius) const {
    int axis = static_cast<int>(direction);
    if (axis < 0 || axis > 2) axis = 1;  // a document value naming no axis: upright, the default
    const Vector3 s = glm::abs(transform().lossyScale());
    worldRadius = std::abs(radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // The round ends take one radius off each side: height 2, radius 0.5 and scale 1 give half =
    // 0.5, while a height of 0.8 clamps to 0.
    const float half = std::max(0.0f, std::abs(height) * s[axis] * 0.5f - worldRadius);
    Vector3 localAxis(0.0f);
    localAxis[axis] = 1.0f;
    const Vector3 c = transform().transformPoint(center);
    // The scale is already in `half`, so only the rotation is applied to the axis.
    const Vector3 dir = transform().rotation() * localAxis;
    a = c - dir * half;
    b = c + dir * half;
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a, b;
    float r = 0.0f;
    worldSegment(a, b, r);
    Bounds out = Bounds::fromMinMax(glm::min(a, b), glm::max(a, b));
    out.expand(r * 2.0f);
    return out;
}

bool CapsuleCollider::intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 a, b;
    float r = 0.0f;
    worldSegment(a, b, r);
    return rayshapes::capsule(ray.origin, ray.direction, a, b, r, maxDistance, distance, normal);
}

}  // namespace engine
