#pragma once
// CapsuleCollider: a cylinder with round ends, `height` long end to end (ends included) along
// one of the object's axes, `radius` thick, centred on `center` (object space). Under scale the
// height grows with the scale along its axis and the radius with the larger of the other two; a
// height below twice the radius makes it a sphere.

#include "engine/physics/Collider.h"

namespace engine {

// Stored in documents as the integer.
enum class CapsuleAxis { X = 0, Y = 1, Z = 2 };

class CapsuleCollider final : public Collider {
    ENGINE_COMPONENT(CapsuleCollider)
public:
    template <class F>
    static void describe(F& f) {
        Collider::describe(f);
        f.field("center", &CapsuleCollider::center);
        f.field("radius", &CapsuleCollider::radius);
        f.field("height", &CapsuleCollider::height);
        f.field("direction", &CapsuleCollider::direction);
    }

    // The centres of the two end spheres and their radius, in world space.
    void worldSegment(Vector3& a, Vector3& b, float& worldRadius) const;
    Bounds bounds() const override;

    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    CapsuleAxis direction = CapsuleAxis::Y;

protected:
    bool intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
};

}  // namespace engine
