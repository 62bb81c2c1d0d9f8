/*
 * Lists a collider in its world's Physics while it is enabled, and turns the distance and normal
 * found by the concrete shape's intersect() into a full RaycastHit.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

int Collider::layer() const { return object().layer(); }
const std::string& Collider::tag() const { return object().tag(); }
const std::string& Collider::name() const { return object().name(); }

std::optional<RaycastHit> Collider::raycast(const Ray& ray, float maxDistance) const {
    float distance = 0.0f;
    Vector3 normal(0.0f);
    if (!intersect(ray, maxDistance, distance, normal)) return std::nullopt;
    RaycastHit hit;
    hit.distance = distance;
    hit.point = ray.getPoint(distance);
    hit.normal = normal;
    hit.collider = Handle<Collider>(this);
    hit.object = Handle<Object>(&object());
    return hit;
}

void Collider::onEnabled() { Physics::of(world()).addCollider(*this); }

void Collider::onDisabled() {
    // Looks the service up without creating it, unlike onEnabled: in a world with no Physics there
    // is no list to leave.
    if (auto* physics = world().findService<Physics>()) physics->removeCollider(*this);
}

}  // namespace engine
