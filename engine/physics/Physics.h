#pragma once
// Physics: ray casts against the colliders of one world. Colliders list themselves here while
// enabled on an active object, so inactive objects and disabled colliders are never hit. Casts
// read the transforms as they are at the moment of the call.
//
//   auto hit = engine::Physics::of(world()).raycast(ray, 100000.0f, 256);  // layer 8 only
//   if (hit) if (auto* c = hit->collider.get()) ...
//
// A ray starting inside a collider does not hit that one (see Collider). Triggers are skipped
// unless the cast asks for them.

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/WorldService.h"
#include "engine/visual/Ray.h"

namespace engine {

class Collider;
class World;

enum class TriggerQuery { Ignore, Collide };

class Physics final : public WorldService {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The world's physics, added on first use.
    static Physics& of(World& world);

    // The nearest hit along the ray within maxDistance on the layers of `layerMask`. The direction
    // need not be unit length; a zero or non-finite ray, or a negative or non-number distance, is
    // logged and hits nothing. Of two hits at the same distance, the collider enabled first wins.
    std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance = kInfinity,
                                      int layerMask = LayerMask::kDefaultRaycastLayers,
                                      TriggerQuery triggers = TriggerQuery::Ignore) const;
    std::optional<RaycastHit> raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                                      int layerMask = LayerMask::kDefaultRaycastLayers,
                                      TriggerQuery triggers = TriggerQuery::Ignore) const {
        return raycast(Ray(origin, direction), maxDistance, layerMask, triggers);
    }
    // Every hit (one per collider), nearest first.
    std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                       int layerMask = LayerMask::kDefaultRaycastLayers,
                                       TriggerQuery triggers = TriggerQuery::Ignore) const;

    // Called by colliders from onEnabled / onDisabled.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    // The listed colliders, in the order they were enabled; valid for the current call only.
    std::vector<Collider*> colliders() const;

private:
    // Normalises the ray; false (and a log line) when it cannot be cast.
    static bool prepare(Ray& ray, float maxDistance);
    template <class Fn>
    void forEachHit(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers, Fn fn) const;

    std::vector<Handle<Collider>> colliders_;
};

}  // namespace engine
