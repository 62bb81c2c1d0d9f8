#include "engine/visual/RenderRegistry.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/Renderer.h"
#include "engine/visual/VisibilityListener.h"

namespace engine {
namespace {

template <class T>
void addOnce(std::vector<Handle<T>>& list, T& item) {
    const Handle<T> h(&item);
    if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

template <class T>
void remove(std::vector<Handle<T>>& list, T& item) {
    std::erase(list, Handle<T>(&item));
}

template <class T>
std::vector<T*> live(const std::vector<Handle<T>>& list) {
    std::vector<T*> out;
    out.reserve(list.size());
    for (const auto& h : list)
        if (T* t = h.get()) out.push_back(t);
    return out;
}

}  // namespace

RenderRegistry& RenderRegistry::of(World& world) {
    if (auto* r = world.findService<RenderRegistry>()) return *r;
    return world.addService<RenderRegistry>();
}

void RenderRegistry::addCamera(Camera& camera) { addOnce(cameras_, camera); }
void RenderRegistry::removeCamera(Camera& camera) { remove(cameras_, camera); }
void RenderRegistry::addLight(Light& light) { addOnce(lights_, light); }
void RenderRegistry::removeLight(Light& light) { remove(lights_, light); }
void RenderRegistry::addRenderer(Renderer& renderer) { addOnce(renderers_, renderer); }

void RenderRegistry::removeRenderer(Renderer& renderer) {
    remove(renderers_, renderer);
    if (renderer.visible_) {
        renderer.visible_ = false;
        pending_.push_back({Handle<Object>(&renderer.object()), false});
        markSubtreeListeners(renderer.object());
    }
}

std::vector<Camera*> RenderRegistry::cameras() const { return live(cameras_); }
std::vector<Renderer*> RenderRegistry::renderers() const { return live(renderers_); }
std::vector<Light*> RenderRegistry::lights() const { return live(lights_); }

void RenderRegistry::updateVisibility() {
    std::vector<Notice> notices = std::move(pending_);
    pending_.clear();

    struct View {
        const Camera* camera;
        Frustum frustum;
    };
    std::vector<View> views;
    for (const Camera* c : cameras()) {
        const PixelRect r = c->pixelRect();
        if (r.width > 0.0f && r.height > 0.0f) views.push_back({c, c->frustum()});
    }
    for (Renderer* r : renderers()) {
        const int layer = r->object().layer();
        bool seen = false;
        if (!views.empty()) {
            const Bounds b = r->bounds();
            for (const View& v : views)
                if (v.camera->seesLayer(layer) && v.frustum.intersects(b)) {
                    seen = true;
                    break;
                }
        }
        if (seen != r->visible_) {
            r->visible_ = seen;
            notices.push_back({Handle<Object>(&r->object()), seen});
            markSubtreeListeners(r->object());
        }
    }
    checkSubtreeListeners(notices);
    for (const Notice& n : notices) deliver(n);
}

void RenderRegistry::markSubtreeListeners(Object& object) {
    for (Object* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* l = dynamic_cast<VisibilityListener*>(c.get());
            if (!l || !l->hearsDescendantRenderers()) continue;
            const Handle<Component> h(c.get());
            if (std::find(dirtyListeners_.begin(), dirtyListeners_.end(), h) == dirtyListeners_.end())
                dirtyListeners_.push_back(h);
        }
    }
}

// Hidden and disabled renderers are out of the list and read as not seen, so a subtree whose
// only seen part is hidden goes out of view.
void RenderRegistry::checkSubtreeListeners(std::vector<Notice>& notices) {
    std::vector<Handle<Component>> dirty = std::move(dirtyListeners_);
    dirtyListeners_.clear();
    for (const auto& h : dirty) {
        Component* c = h.get();
        if (!c || c->destroyQueued()) continue;
        auto* l = dynamic_cast<VisibilityListener*>(c);
        bool seen = false;
        for (const Renderer* r : c->object().getComponentsInChildren<Renderer>(true))
            if (r->visible_) {
                seen = true;
                break;
            }
        if (seen == l->subtreeSeen_) continue;
        l->subtreeSeen_ = seen;
        notices.push_back({Handle<Object>(&c->object()), seen, true, h});
    }
}

void RenderRegistry::deliver(const Notice& notice) {
    Object* object = notice.object.get();
    if (!object || object->destroyQueued()) return;
    if (notice.toOneListener) {
        Component* c = notice.listener.get();
        if (!c || c->destroyQueued()) return;
        auto* l = dynamic_cast<VisibilityListener*>(c);
        if (notice.visible) l->onBecameVisible();
        else l->onBecameInvisible();
        return;
    }
    // Listeners are taken first: one of them may add or remove components while we call.
    std::vector<Handle<Component>> listeners;
    for (const auto& c : object->components())
        if (auto* l = dynamic_cast<VisibilityListener*>(c.get()); l && !c->destroyQueued() && !l->hearsDescendantRenderers())
            listeners.emplace_back(c.get());
    for (const auto& h : listeners) {
        Component* c = h.get();
        if (!c || c->destroyQueued()) continue;
        auto* l = dynamic_cast<VisibilityListener*>(c);
        if (notice.visible) l->onBecameVisible();
        else l->onBecameInvisible();
    }
}

}  // namespace engine
