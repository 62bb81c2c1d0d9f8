#pragma once
// Ray against the simple solids colliders are made of, in world space. Each finds where a ray
// with a unit direction enters the solid within maxDistance; a ray starting inside misses (see
// Collider). Used by the collider types only.

#include "engine/core/Math.h"

namespace engine::rayshapes {

// Entry into a sphere.
bool sphere(const Vector3& origin, const Vector3& dir, const Vector3& center, float radius, float maxDistance,
            float& distance, Vector3& normal);

// Entry into the box `boxCenter` +- `halfSize` of the space that `toLocal` maps world points into
// (any invertible affine map: rotation, non-uniform scale, shear); `toLocal` must be invertible.
bool box(const Vector3& origin, const Vector3& dir, const Matrix4& toLocal, const Vector3& boxCenter,
         const Vector3& halfSize, float maxDistance, float& distance, Vector3& normal);

// Entry into the capsule around the segment a-b.
bool capsule(const Vector3& origin, const Vector3& dir, const Vector3& a, const Vector3& b, float radius,
             float maxDistance, float& distance, Vector3& normal);

}  // namespace engine::rayshapes
