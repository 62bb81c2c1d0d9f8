#pragma once
// Registers the visual component types (Camera, Light, MeshRenderer, SkinnedMeshRenderer,
// SpriteRenderer, ParticleSystem) under their class names, so scene and template documents can
// name them. Call once at start-up, before the first document loads; calling again is harmless.

namespace engine {

void registerVisualComponents();

}  // namespace engine
