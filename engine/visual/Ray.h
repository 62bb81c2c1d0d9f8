#pragma once
// Ray: a half-line in world space, made by cameras (screenPointToRay) and cast by physics.

#include "engine/core/Math.h"

namespace engine {

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{kForward};  // unit length when made by the engine; casts normalise it anyway

    Ray() = default;
    Ray(const Vector3& from, const Vector3& dir) : origin(from), direction(dir) {}

    // The point `distance` world units along the ray (for a unit direction).
    Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
