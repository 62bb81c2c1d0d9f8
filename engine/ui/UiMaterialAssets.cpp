/*
 * Registers two loaders for UI materials, one for file bytes, which it parses first, and one for
 * JSON already parsed. Both end in UiMaterial::fromJson.
 */
#include "engine/ui/UiMaterialAssets.h"

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/ui/UiMaterial.h"

namespace engine {

void registerUiMaterialAssets(AssetDatabase& assets) {
    assets.registerType<UiMaterial>(
        "UiMaterial", {".json"},
        [](const std::string& bytes, const std::string& name, AssetDatabase&) -> std::shared_ptr<Asset> {
            std::string error;
            auto json = parseJson(bytes, &error);
            // Null is kept for bytes that do not parse; valid JSON of another shape, such as [1,
            // 2], still gives an empty material.
            if (!json) {
                log::error(log::concat("UI material ", name, " is malformed: ", error));
                return nullptr;
            }
            return UiMaterial::fromJson(name, *json);
        },
        [](const Json& data, const std::string& name, AssetDatabase&) -> std::shared_ptr<Asset> {
            return UiMaterial::fromJson(name, data);
        });
}

}  // namespace engine
