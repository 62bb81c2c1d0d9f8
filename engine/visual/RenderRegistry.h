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

#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/WorldService.h"

namespace engine {

class Camera;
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

    // Valid for the current call only.
    std::vector<Camera*> cameras() const;
    std::vector<Renderer*> renderers() const;
    std::vector<Light*> lights() const;

    // The visibility check; the world runs it after the late updates, tests may call it directly.
    void updateVisibility();
    void afterLateUpdate(World&) override { updateVisibility(); }

private:
    struct Notice {
        Handle<Object> object;
        bool visible;
    };
    static void deliver(const Notice& notice);

    std::vector<Handle<Camera>> cameras_;
    std::vector<Handle<Renderer>> renderers_;
    std::vector<Handle<Light>> lights_;
    std::vector<Notice> pending_;  // renderers that left while seen
};

}  // namespace engine
