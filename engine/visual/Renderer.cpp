/*
 * Manages a renderer's materials and its place in the world's RenderRegistry: enabling lists it,
 * disabling or destruction takes it out, and drawing prefers its own material copy to the shared
 * one.
 */
#include "engine/visual/Renderer.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/RenderRegistry.h"

namespace engine {

void Renderer::setSharedMaterial(std::shared_ptr<const Material> material) {
    sharedMaterial_ = std::move(material);
    instance_.reset();
}

Material& Renderer::material() {
    // Later calls return the same copy. A shared material named Blood gives one named "Blood
    // (Instance)".
    if (!instance_) {
        instance_ = sharedMaterial_ ? std::make_shared<Material>(*sharedMaterial_) : std::make_shared<Material>();
        instance_->setName((sharedMaterial_ ? sharedMaterial_->name() : std::string("Default")) + " (Instance)");
    }
    return *instance_;
}

const Material* Renderer::drawMaterial() const {
    if (instance_) return instance_.get();
    return sharedMaterial_.get();
}

Bounds Renderer::bounds() const { return localBounds().transformed(transform().localToWorldMatrix()); }

Renderer::~Renderer() {
    // Only a renderer torn down without its disable (never in a running world) is still listed.
    if (registry_) registry_->removeRenderer(*this);
}

void Renderer::onEnabled() { RenderRegistry::of(world()).addRenderer(*this); }

void Renderer::onDisabled() {
    // Uses the registry that lists it; null means it is already out.
    if (registry_) registry_->removeRenderer(*this);
}

}  // namespace engine
