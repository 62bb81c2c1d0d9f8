#include "engine/visual/VisualComponents.h"

#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "engine/visual/SpriteRenderer.h"

namespace engine {

void registerVisualComponents() {
    ComponentRegistry::add<Camera>();
    ComponentRegistry::add<Light>();
    ComponentRegistry::add<MeshRenderer>();
    ComponentRegistry::add<SkinnedMeshRenderer>();
    ComponentRegistry::add<SpriteRenderer>();
    ComponentRegistry::add<ParticleSystem>();
}

}  // namespace engine
