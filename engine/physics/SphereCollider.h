#pragma once
// SphereCollider: a sphere of `radius` around `center` (object space). It stays round under
// non-uniform scale: the radius grows by the largest of the object's three scale factors.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
    ENGINE_COMPONENT(SphereCollider)
public:
    template <class F>
    static void describe(F& f) {
        Collider::describe(f);
        f.field("center", &SphereCollider::center);
        f.field("radius", &SphereCollider::radius);
    }

    Vector3 worldCenter() const;
    float worldRadius() const;
    Bounds bounds() const override;

    Vector3 center{0.0f};
    float radius = 0.5f;

protected:
    bool intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
};

}  // namespace engine
