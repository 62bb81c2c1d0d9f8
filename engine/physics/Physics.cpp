/*
 * Answers ray casts by walking a list of collider handles that the colliders join and leave
 * themselves. A cast first checks and normalises its own copy of the ray in prepare().
 * forEachHit() then filters the list and passes each hit to the cast's lambda, which keeps the
 * nearest or collects them all. The list's order settles ties in both casts.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

bool finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

Physics& Physics::of(World& world) {
    if (auto* p = world.findService<Physics>()) return *p;
    return world.addService<Physics>();
}

void Physics::addCollider(Collider& collider) {
    const Handle<Collider> h(&collider);
    // A collider added twice keeps its first place, so one cast cannot report it twice.
    if (std::find(colliders_.begin(), colliders_.end(), h) == colliders_.end()) colliders_.push_back(h);
}

void Physics::removeCollider(Collider& collider) { std::erase(colliders_, Handle<Collider>(&collider)); }

std::vector<Collider*> Physics::colliders() const {
    std::vector<Collider*> out;
    out.reserve(colliders_.size());
    for (const auto& h : colliders_)
        if (Collider* c = h.get()) out.push_back(c);
    return out;
}

bool Physics::prepare(Ray& ray, float maxDistance) {
    const float len = glm::length(ray.direction);
    if (!finite(ray.origin) || !finite(ray.direction) || !(len > 1e-12f)) {
        log::warning("Physics: ray cast with a zero or non-finite ray; it hits nothing");
        return false;
    }
    // The negated test also refuses NaN, which compares false with everything; infinity passes and
    // means no limit.
    if (!(maxDistance >= 0.0f)) {
        log::warning(log::concat("Physics: ray cast with max distance ", maxDistance, "; it hits nothing"));
        return false;
    }
    // The shape tests need a unit direction, and with one their distances come out in world units:
    // (0, 0, 5) becomes (0, 0, 1).
    ray.direction /= len;
    return true;
}

template <class Fn>
void Physics::forEachHit(const Ray& ray, float maxDistance, int layerMask, TriggerQuery triggers, Fn fn) const {
    for (const auto& h : colliders_) {
        const Collider* c = h.get();
        // A handle reads null once its collider is destroyed, so a stale entry is skipped here.
        if (!c || !c->isActiveAndEnabled()) continue;
        if (c->isTrigger && triggers == TriggerQuery::Ignore) continue;
        if (!LayerMask::contains(layerMask, c->layer())) continue;
        if (auto hit = c->raycast(ray, maxDistance)) fn(std::move(*hit));
    }
}

std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, int layerMask,
                                           TriggerQuery triggers) const {
    Ray r = ray;
    if (!prepare(r, maxDistance)) return std::nullopt;
    std::optional<RaycastHit> best;
    forEachHit(r, maxDistance, layerMask, triggers, [&](RaycastHit&& hit) {
        // Strictly less, so a later collider at the same distance does not replace the earlier
        // one.
        if (!best || hit.distance < best->distance) best = std::move(hit);
    });
    return best;
}

std::vector<RaycastHit> Physics::raycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            TriggerQuery triggers) const {
    std::vector<RaycastHit> hits;
    Ray r = ray;
    if (!prepare(r, maxDistance)) return hits;
    forEachHit(r, maxDistance, layerMask, triggers, [&](RaycastHit&& hit) { hits.push_back(std::move(hit)); });
    // stable_sort keeps hits at equal distances in list order; std::sort would leave that order
    // unspecified.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

}  // namespace engine
