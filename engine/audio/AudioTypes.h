#pragma once
// Start-up registration of this folder's types: the "AudioClip" asset loader (WAV files under
// Resources/; a bundle entry {"length": seconds} makes a silent clip of that length, for headless
// content) and the AudioSource and AudioListener components for scene documents. The application
// calls it once, before the first scene loads.

namespace engine {

class AssetDatabase;

void registerAudioTypes(AssetDatabase& assets);

}  // namespace engine
