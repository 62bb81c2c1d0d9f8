/*
 * Adds enabled atmospheres to the world's RenderRegistry and reads the current one back from it.
 */
#include "engine/visual/Atmosphere.h"

#include "engine/scene/World.h"
#include "engine/visual/RenderRegistry.h"

namespace engine {

const Atmosphere* Atmosphere::of(World& world) {
    const auto* registry = world.findService<RenderRegistry>();
    return registry ? registry->atmosphere() : nullptr;
}

void Atmosphere::onEnabled() { RenderRegistry::of(world()).addAtmosphere(*this); }

// With no registry in the world there is nothing to undo.
void Atmosphere::onDisabled() {
    if (auto* registry = world().findService<RenderRegistry>()) registry->removeAtmosphere(*this);
}

}  // namespace engine
