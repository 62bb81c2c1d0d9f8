#pragma once
// Bounds: an axis-aligned box (centre and half extents), used for renderer culling and collider
// broad tests. Local bounds are in an object's own space; world bounds are what bounds() of a
// renderer or collider returns.

#include "engine/core/Math.h"

namespace engine {

struct Bounds {
    Vector3 center{0.0f};
    Vector3 extents{0.0f};  // half the size on each axis, never negative

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(glm::abs(size) * 0.5f) {}
    static Bounds fromMinMax(const Vector3& min, const Vector3& max);

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    bool contains(const Vector3& point) const;  // inside or on the surface
    // Grows to hold `point` (or `other`).
    void encapsulate(const Vector3& point);
    void encapsulate(const Bounds& other);
    void expand(float amount) { extents += Vector3(amount * 0.5f); }
    // The axis-aligned box around these bounds after the affine `matrix` (rotation, scale and
    // translation); it grows under rotation, as any axis-aligned bound must.
    Bounds transformed(const Matrix4& matrix) const;
};

}  // namespace engine
