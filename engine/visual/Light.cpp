/*
 * Keeps an enabled light listed in its world's RenderRegistry; removal is skipped when no registry
 * is found.
 */
#include "engine/visual/Light.h"

#include "engine/scene/World.h"
#include "engine/visual/RenderRegistry.h"

namespace engine {

void Light::onEnabled() { RenderRegistry::of(world()).addLight(*this); }

void Light::onDisabled() {
    if (auto* registry = world().findService<RenderRegistry>()) registry->removeLight(*this);
}

}  // namespace engine
