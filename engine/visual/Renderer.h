#pragma once
// Renderer: base of every component the window draws (mesh, skinned mesh, sprite, particles). It
// holds the material and the bounds, and whether some camera sees it. An enabled renderer on an
// active object is listed in the world's RenderRegistry, which the window's renderer walks.
//
// Materials: `sharedMaterial` is the asset as loaded, possibly shared by many renderers;
// material() hands out this renderer's own copy, made on first use, so changing a colour on one
// enemy never tints the others. The copy is not carried over by instantiate.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/visual/Bounds.h"
#include "engine/visual/Material.h"

namespace engine {

class RenderRegistry;

class Renderer : public Component {
public:
    // The fields every renderer shares; each concrete renderer's describe() starts with this.
    template <class F>
    static void describe(F& f) {
        f.field("material", &Renderer::sharedMaterial_);
        f.field("sortingOrder", &Renderer::sortingOrder);
        f.field("cullWithParent", &Renderer::cullWithParent);
    }

    const std::shared_ptr<const Material>& sharedMaterial() const { return sharedMaterial_; }
    // Replaces the shared material and drops this renderer's own copy, if it had one.
    void setSharedMaterial(std::shared_ptr<const Material> material);
    // This renderer's own material, copied from the shared one (or a plain white one) on first use.
    Material& material();
    bool hasOwnMaterial() const { return instance_ != nullptr; }
    // What to draw with: the own copy, else the shared material; null means the renderer's default.
    const Material* drawMaterial() const;

    // Bounds in the object's own space, and in world space (the default transforms the local box).
    virtual Bounds localBounds() const = 0;
    virtual Bounds bounds() const;

    // Whether some enabled camera saw it at the last visibility check (once a frame).
    bool isVisible() const { return visible_; }

    int sortingOrder = 0;  // among renderers drawn in the same pass, higher draws later
    // A small detail on a bigger part (an eye on a head, a boot on a leg): the visibility check
    // gives it the answer of the nearest renderer among its object's ancestors instead of testing
    // its own bounds, so a figure made of many pieces costs the check only its main parts. With
    // no such ancestor it is tested on its own. The window's drawing still culls it by its bounds.
    bool cullWithParent = false;

protected:
    // Subclasses that override these call them first.
    void onEnabled() override;
    void onDisabled() override;

public:
    ~Renderer() override;

private:
    friend class RenderRegistry;

    std::shared_ptr<const Material> sharedMaterial_;
    std::shared_ptr<Material> instance_;
    bool visible_ = false;
    // cullWithParent's ancestor renderer, found again whenever the registry's epoch moved on (a
    // renderer left its list, as any renderer does before it is destroyed), so it is never stale.
    Renderer* cullLeader_ = nullptr;
    std::uint32_t cullEpoch_ = 0;
    // Where the registry lists it while enabled (null, -1 when not listed).
    RenderRegistry* registry_ = nullptr;
    std::ptrdiff_t registrySlot_ = -1;
};

}  // namespace engine
