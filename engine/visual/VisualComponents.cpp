/*
 * Makes the visual component types and the Material asset type known to the engine. Component
 * types go into the static ComponentRegistry, while materials go into the AssetDatabase passed in,
 * with one loader for raw text and one for JSON that is already parsed. Both loaders end in
 * Material::fromJson, so a material reads the same from either source.
 */
#include "engine/visual/VisualComponents.h"

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/visual/Atmosphere.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/Material.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "engine/visual/SpriteRenderer.h"

namespace engine {

void registerVisualComponents() {
    ComponentRegistry::add<Atmosphere>();
    ComponentRegistry::add<Camera>();
    ComponentRegistry::add<Light>();
    ComponentRegistry::add<MeshRenderer>();
    ComponentRegistry::add<SkinnedMeshRenderer>();
    ComponentRegistry::add<SpriteRenderer>();
    ComponentRegistry::add<ParticleSystem>();
}

void registerVisualAssetTypes(AssetDatabase& assets) {
    assets.registerType<Material>(
        "Material", {".json"},
        [](const std::string& bytes, const std::string& name, AssetDatabase&) -> std::shared_ptr<Asset> {
            std::string error;
            auto json = parseJson(bytes, &error);
            if (!json) {
                // A syntax error ends here as one log line and a null asset, so fromJson is handed
                // only JSON that parsed.
                log::error(log::concat("material ", name, " is malformed: ", error));
                return nullptr;
            }
            return Material::fromJson(name, *json);
        },
        [](const Json& data, const std::string& name, AssetDatabase&) -> std::shared_ptr<Asset> {
            return Material::fromJson(name, data);
        });
}

}  // namespace engine
