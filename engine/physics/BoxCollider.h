#pragma once
// BoxCollider: a box of `size` centred on `center`, both in the object's own space, so it turns
// and stretches with the object (non-uniform scale included).

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
    ENGINE_COMPONENT(BoxCollider)
public:
    template <class F>
    static void describe(F& f) {
        Collider::describe(f);
        f.field("center", &BoxCollider::center);
        f.field("size", &BoxCollider::size);
    }

    Bounds bounds() const override;

    Vector3 center{0.0f};
    Vector3 size{1.0f};  // negative components count as positive

protected:
    bool intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const override;
};

}  // namespace engine
