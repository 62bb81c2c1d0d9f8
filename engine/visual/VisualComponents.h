#pragma once
// Registers the visual component types (Atmosphere, Camera, Light, MeshRenderer, SkinnedMeshRenderer,
// SpriteRenderer, ParticleSystem) under their class names, so scene and template documents can
// name them. Call once at start-up, before the first document loads; calling again is harmless.

namespace engine {

class AssetDatabase;

void registerVisualComponents();
// The Material asset type: Resources/<name>.json (or a bundle entry of kind "Material") in the
// form Material::fromJson reads.
void registerVisualAssetTypes(AssetDatabase& assets);

}  // namespace engine
