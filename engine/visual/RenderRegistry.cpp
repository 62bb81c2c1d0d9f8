/*
 * Holds one world's cameras, lights, atmospheres and renderers, and works out which renderers some
 * camera sees. The check builds the views, tests the renderers in list order, settles the
 * cullWithParent ones that had to wait, asks the marked subtree listeners, and delivers the
 * collected notices last. Renderers are plain pointers that know their own slot, so one can leave
 * without a search; the other lists hold handles, and dead ones are skipped when read.
 */
#include "engine/visual/RenderRegistry.h"

#include <algorithm>

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/Atmosphere.h"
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

// Resolves the handles in list order and drops those whose target is gone, so the result may be
// shorter than the list but holds no null.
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
void RenderRegistry::addAtmosphere(Atmosphere& atmosphere) { addOnce(atmospheres_, atmosphere); }
void RenderRegistry::removeAtmosphere(Atmosphere& atmosphere) { remove(atmospheres_, atmosphere); }
// Renderer calls through registry_ when it is disabled or destroyed, so a pointer left behind here
// would dangle.
RenderRegistry::~RenderRegistry() {
    for (Renderer* r : renderers_)
        if (r) {
            r->registry_ = nullptr;
            r->registrySlot_ = -1;
        }
}

void RenderRegistry::addRenderer(Renderer& renderer) {
    if (renderer.registry_ == this) return;
    // A renderer has a single registry_ and slot, so it must leave the old list before those are
    // overwritten.
    if (renderer.registry_) renderer.registry_->removeRenderer(renderer);  // another world's list
    renderer.registry_ = this;
    // Epochs start at 1, so 0 forces a lookup; a number kept from another registry could match
    // this one's by chance.
    renderer.cullEpoch_ = 0;  // its cull leader is looked up afresh in this list
    renderer.registrySlot_ = static_cast<std::ptrdiff_t>(renderers_.size());
    renderers_.push_back(&renderer);
}

void RenderRegistry::removeRenderer(Renderer& renderer) {
    if (renderer.registry_ != this) return;
    // The slot is nulled, not erased, so the slots stored in the other renderers stay right until
    // compactRenderers.
    renderers_[static_cast<std::size_t>(renderer.registrySlot_)] = nullptr;
    renderer.registry_ = nullptr;
    renderer.registrySlot_ = -1;
    ++renderersRemoved_;
    ++epoch_;
    // Clearing visible_ makes the subtree check count this renderer as unseen. The notice waits in
    // pending_ because this may run while a check is delivering its own list.
    if (renderer.visible_) {
        renderer.visible_ = false;
        pending_.push_back({Handle<Object>(&renderer.object()), false, false, {}});
        markSubtreeListeners(renderer.object());
    }
}

// Closes the gaps and renumbers the slots: [A, null, C] becomes [A, C] and C's slot goes from 2 to
// 1. Order is kept.
void RenderRegistry::compactRenderers() {
    if (renderersRemoved_ == 0) return;
    std::erase(renderers_, nullptr);
    for (std::size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->registrySlot_ = static_cast<std::ptrdiff_t>(i);
    renderersRemoved_ = 0;
}

std::vector<Camera*> RenderRegistry::cameras() const { return live(cameras_); }
std::vector<Light*> RenderRegistry::lights() const { return live(lights_); }

const Atmosphere* RenderRegistry::atmosphere() const {
    for (const auto& h : atmospheres_)
        if (const Atmosphere* a = h.get()) return a;
    return nullptr;
}

std::vector<Renderer*> RenderRegistry::renderers() const {
    std::vector<Renderer*> out;
    out.reserve(renderers_.size() - renderersRemoved_);
    for (Renderer* r : renderers_)
        if (r) out.push_back(r);
    return out;
}

void RenderRegistry::updateVisibility() {
    std::vector<Notice>& notices = notices_;
    // notices_ was emptied at the end of the last check. Removals come first in the list, so a
    // renderer disabled while seen and enabled again in view is reported invisible, then visible.
    notices.swap(pending_);  // pending_ takes the emptied list of the last check

    views_.clear();
    for (const auto& h : cameras_) {
        const Camera* c = h.get();
        if (!c) continue;
        const PixelRect r = c->pixelRect();
        // A camera with an empty pixel area shows nothing, so it counts as no view.
        if (r.width > 0.0f && r.height > 0.0f) views_.push_back({c, c->frustum()});
    }
    // Must come before the loop, which dereferences each entry and compares slots with the index.
    compactRenderers();
    for (std::size_t i = 0; i < renderers_.size(); ++i) {
        Renderer* r = renderers_[i];
        bool seen = false;
        if (!r->cullWithParent) {
            seen = seenByAView(*r);
        } else if (Renderer* leader = cullLeader(*r)) {
            // A leader listed after it (enabled again later) has not been checked yet.
            if (leader->registry_ == this && static_cast<std::size_t>(leader->registrySlot_) > i) {
                followers_.push_back(r);
                continue;
            }
            // A leader that is not listed has visible_ false, so its followers count as unseen.
            seen = leader->visible_;
        } else {
            seen = seenByAView(*r);
        }
        if (seen != r->visible_) setSeen(*r, seen, notices);
    }
    for (Renderer* r : followers_) {
        const Renderer* leader = cullLeader(*r);
        const bool seen = leader ? leader->visible_ : seenByAView(*r);
        if (seen != r->visible_) setSeen(*r, seen, notices);
    }
    followers_.clear();
    // Reads visible_ across whole subtrees, so it has to follow both loops above.
    checkSubtreeListeners(notices);
    // A listener that disables a renderer queues its notice in pending_, for the next check, so
    // this list holds still while it is delivered.
    for (const Notice& n : notices) deliver(n);
    notices.clear();
}

Renderer* RenderRegistry::cullLeader(Renderer& r) const {
    // A null result is kept for the epoch too, so a renderer without a leader does not climb the
    // ancestors at each check.
    if (r.cullEpoch_ == epoch_) return r.cullLeader_;
    r.cullLeader_ = nullptr;
    r.cullEpoch_ = epoch_;
    for (Object* o = r.object().parent(); o && !r.cullLeader_; o = o->parent()) r.cullLeader_ = o->getComponent<Renderer>();
    return r.cullLeader_;
}

bool RenderRegistry::seenByAView(const Renderer& r) const {
    // With no view the answer is false, and the bounds need not be computed.
    if (views_.empty()) return false;
    const int layer = r.object().layer();
    const Bounds b = r.bounds();
    for (const View& v : views_)
        if (v.camera->seesLayer(layer) && v.frustum.intersects(b)) return true;
    return false;
}

// Callers compare with visible_ first; calling this with an unchanged answer would notify the
// listeners again.
void RenderRegistry::setSeen(Renderer& r, bool seen, std::vector<Notice>& notices) {
    r.visible_ = seen;
    notices.push_back({Handle<Object>(&r.object()), seen, false, {}});
    markSubtreeListeners(r.object());
}

void RenderRegistry::markSubtreeListeners(Object& object) {
    // Climbs to the root, because a listener on any ancestor counts this object in its subtree.
    for (Object* o = &object; o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* l = dynamic_cast<VisibilityListener*>(c.get());
            if (!l || !l->hearsDescendantRenderers()) continue;
            const Handle<Component> h(c.get());
            // Several renderers may change under one listener in a check; it is listed once and so
            // asked once.
            if (std::find(dirtyListeners_.begin(), dirtyListeners_.end(), h) == dirtyListeners_.end())
                dirtyListeners_.push_back(h);
        }
    }
}

// Hidden and disabled renderers are out of the list and read as not seen, so a subtree whose
// only seen part is hidden goes out of view.
void RenderRegistry::checkSubtreeListeners(std::vector<Notice>& notices) {
    // Taken out whole, so marks made later, during delivery, gather for the next check.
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
        // If one of three seen renderers goes out of view the answer stays true and nothing is
        // sent; only the last one leaving changes it.
        if (seen == l->subtreeSeen_) continue;
        l->subtreeSeen_ = seen;
        notices.push_back({Handle<Object>(&c->object()), seen, true, h});
    }
}

void RenderRegistry::deliver(const Notice& notice) {
    Object* object = notice.object.get();
    // Listeners called earlier in the same delivery may have destroyed this object.
    if (!object || object->destroyQueued()) return;
    if (notice.toOneListener) {
        Component* c = notice.listener.get();
        if (!c || c->destroyQueued()) return;
        // Only components that passed this cast in markSubtreeListeners get such a notice.
        auto* l = dynamic_cast<VisibilityListener*>(c);
        if (notice.visible) l->onBecameVisible();
        else l->onBecameInvisible();
        return;
    }
    // Listeners are taken first: one of them may add or remove components while we call.
    std::vector<Handle<Component>> listeners;
    // Subtree listeners are left out, as they get notices of their own.
    for (const auto& c : object->components())
        if (auto* l = dynamic_cast<VisibilityListener*>(c.get()); l && !c->destroyQueued() && !l->hearsDescendantRenderers())
            listeners.emplace_back(c.get());
    for (const auto& h : listeners) {
        // Resolved again just before the call, since the previous listener may have removed this
        // one.
        Component* c = h.get();
        if (!c || c->destroyQueued()) continue;
        auto* l = dynamic_cast<VisibilityListener*>(c);
        if (notice.visible) l->onBecameVisible();
        else l->onBecameInvisible();
    }
}

}  // namespace engine
