#pragma once
// The UiMaterial asset type for the asset database, so templates and code can name UI materials
// ("Material/RectGuidanceMat"): Resources/<name>.json in the form UiMaterial::fromJson reads, and
// the same JSON as a bundle entry of kind "UiMaterial". A file that is not JSON is logged and
// loads as missing (the image then draws plainly).

namespace engine {

class AssetDatabase;

void registerUiMaterialAssets(AssetDatabase& assets);

}  // namespace engine
