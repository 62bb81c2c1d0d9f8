#pragma once
// RenderRegistry: the enabled cameras, renderers and lights of one world, in the order they were
// enabled. Components list themselves here when enabled and leave when disabled or destroyed,
// so the window's renderer and Camera::main never walk the scene.
//
// Once a frame (afterLateUpdate) it checks every listed renderer's world bounds against the
// frustum of each enabled camera whose culling mask has the renderer's layer, and tells the
// VisibilityListener components on the renderer's object when that answer changes. A renderer
// that leaves the list while seen is reported invisible at the next check. Notifications are
// delivered after the whole check, so a listener may show, hide or destroy objects freely.
// Listeners that hear their descendants' renderers (VisibilityListener::hearsDescendantRenderers)
// are told when the answer for their whole subtree changes; each is looked at again only in a
// check after a renderer below it changed. A renderer marked cullWithParent takes the answer of
// the nearest renderer above it, after that one's own test.

#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/WorldService.h"
#include "engine/visual/Frustum.h"

namespace engine {

class Atmosphere;
class Camera;
class Component;
class Light;
class Object;
class Renderer;
class World;

class RenderRegistry final : public WorldService {
public:
    // The world's registry, added on first use.
    static RenderRegistry& of(World& world);

    // Called by the components themselves from onEnabled / onDisabled.
    void addCamera(Camera& camera);
    void removeCamera(Camera& camera);
    void addRenderer(Renderer& renderer);
    void removeRenderer(Renderer& renderer);
    void addLight(Light& light);
    void removeLight(Light& light);
    void addAtmosphere(Atmosphere& atmosphere);
    void removeAtmosphere(Atmosphere& atmosphere);

    // Valid for the current call only.
    std::vector<Camera*> cameras() const;
    std::vector<Renderer*> renderers() const;
    std::vector<Light*> lights() const;
    // The first enabled atmosphere still alive, or null.
    const Atmosphere* atmosphere() const;

    // The visibility check; the world runs it after the late updates, tests may call it directly.
    void updateVisibility();
    void afterLateUpdate(World&) override { updateVisibility(); }

    RenderRegistry() = default;
    ~RenderRegistry() override;  // the renderers still listed forget it
    RenderRegistry(const RenderRegistry&) = delete;
    RenderRegistry& operator=(const RenderRegistry&) = delete;

private:
    // For the listeners on a renderer's object, or (`toOneListener`) for one subtree listener.
    struct Notice {
        Handle<Object> object;
        bool visible = false;
        bool toOneListener = false;
        Handle<Component> listener;
    };
    struct View {
        const Camera* camera;
        Frustum frustum;
    };
    static void deliver(const Notice& notice);
    // A renderer on `object` changed: the subtree listeners on it and above must be asked again.
    void markSubtreeListeners(Object& object);
    void checkSubtreeListeners(std::vector<Notice>& notices);

    void compactRenderers();
    // The renderer a cullWithParent one takes its answer from: the nearest among its object's
    // ancestors (kept until a renderer leaves the list), null when there is none.
    Renderer* cullLeader(Renderer& renderer) const;
    // Whether some view sees `renderer`'s own bounds.
    bool seenByAView(const Renderer& renderer) const;
    // A new answer for `renderer`: noted and its listeners marked.
    void setSeen(Renderer& renderer, bool seen, std::vector<Notice>& notices);

    std::vector<Handle<Camera>> cameras_;
    // Listed renderers in the order they were enabled; a renderer that leaves is nulled (it keeps
    // its place in Renderer::registrySlot_) and the gaps close before the next walk, so a wave
    // whose enemies die by the dozen never shifts the whole list once per death. Plain pointers:
    // a renderer leaves the list in onDisabled, which runs before it can be destroyed.
    std::vector<Renderer*> renderers_;
    std::size_t renderersRemoved_ = 0;
    std::uint32_t epoch_ = 1;  // moves on each time a renderer leaves: the kept cull leaders are looked up again
    std::vector<Handle<Light>> lights_;
    std::vector<Handle<Atmosphere>> atmospheres_;
    std::vector<Notice> pending_;  // renderers that left while seen
    std::vector<Handle<Component>> dirtyListeners_;  // subtree listeners to ask at the next check
    std::vector<Notice> notices_;                    // one check's, kept for its memory
    std::vector<View> views_;
    std::vector<Renderer*> followers_;  // one check's cullWithParent renderers whose leader comes later
};

}  // namespace engine
