#pragma once
// Registers the collider types (BoxCollider, SphereCollider, CapsuleCollider) under their class
// names, so scene and template documents can name them. Call once at start-up, before the first
// document loads; calling again is harmless.

namespace engine {

void registerPhysicsComponents();

}  // namespace engine
