#pragma once
// Collider: a shape on an object that ray casts can hit. The shape is given in the object's own
// space and follows its transform, scale included. Layer, tag and name are the object's.
// An enabled collider on an active object is listed in the world's Physics; a disabled one, or
// one on a hidden object, is never hit.
//
// A ray that starts inside a collider does not hit that collider: a cast finds the surfaces it
// enters, so the gun's own body or a volume the camera stands in never blocks the aim.

#include <optional>
#include <string>

#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/visual/Bounds.h"
#include "engine/visual/Ray.h"

namespace engine {

class Collider : public Component {
public:
    // The fields every collider shares; each concrete collider's describe() starts with this.
    template <class F>
    static void describe(F& f) {
        f.field("isTrigger", &Collider::isTrigger);
    }

    int layer() const;
    const std::string& tag() const;
    const std::string& name() const;  // the object's name ("Head")

    // The hit of a ray with a unit `direction`, entering this shape within maxDistance.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance) const;
    // World-space box around the shape.
    virtual Bounds bounds() const = 0;

    bool isTrigger = false;  // ray casts skip triggers unless asked to hit them

protected:
    // Distance along the ray to where it enters the shape, and the outward normal there.
    virtual bool intersect(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const = 0;

    void onEnabled() override;
    void onDisabled() override;
};

}  // namespace engine
