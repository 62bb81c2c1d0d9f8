#pragma once
// Start-up registration of this folder's types: the asset loaders of animator controllers
// ("AnimatorController") and animation clips ("AnimationClip"), both JSON files under Resources/
// or JSON entries of a bundle, and the Animator and Animation components for scene documents.
// The application calls it once, before the first scene loads.

namespace engine {

class AssetDatabase;

void registerAnimTypes(AssetDatabase& assets);

}  // namespace engine
