#pragma once
// RaycastHit: where a ray met a collider. It holds handles, not pointers, so a hit kept for later
// (the shot whose tracer lands 0.07 s afterwards) reads null once the collider or its object is
// destroyed instead of reaching freed memory.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace engine {

class Collider;

struct RaycastHit {
    Vector3 point{0.0f};   // world space, on the collider's surface
    Vector3 normal{0.0f};  // unit, facing out of the collider at `point`
    float distance = 0.0f; // from the ray's origin, world units
    Handle<Collider> collider;
    Handle<Object> object;  // the collider's object

    Transform* transform() const {
        Object* o = object.get();
        return o ? &o->transform() : nullptr;
    }
};

}  // namespace engine
