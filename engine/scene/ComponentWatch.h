#pragma once
// ComponentWatch<T>: the components of type T (or a type derived from it) of one world, kept as
// the world creates them instead of found by walking the scene for them. For code that asks for
// the same few types every frame (the autoplay driver's panels and enemies):
//
//   engine::ComponentWatch<ShootButton> fireButtons;
//   fireButtons.watch(world);                  // once: finds the ones there are, then listens
//   if (ShootButton* b = fireButtons.first()) ...  // as world.findObjectOfType<ShootButton>()
//
// What first() and forEach() hand out is what World::findObjectOfType / findObjectsOfType would
// (components on active objects, not queued for destruction), in the order the components were
// created rather than the scene's. Whether a component is a T is decided once per class, so the
// world's creations cost a table look-up each, not a dynamic_cast.

#include <algorithm>
#include <cstddef>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

template <class T>
class ComponentWatch final : public ComponentListener {
    static_assert(std::is_base_of_v<Component, T>);

public:
    ComponentWatch() = default;
    ~ComponentWatch() override { stop(); }
    ComponentWatch(const ComponentWatch&) = delete;
    ComponentWatch& operator=(const ComponentWatch&) = delete;

    // Starts listening to `world` (again only after stop()), with what it holds already.
    void watch(World& world) {
        if (world_) return;
        world_ = &world;
        world.addComponentListener(this);
        for (T* t : world.findObjectsOfType<T>(true)) remember(*t);
    }
    void stop() {
        if (world_) world_->removeComponentListener(this);
        world_ = nullptr;
        items_.clear();
    }
    bool watching() const { return world_ != nullptr; }

    // The first of them on an active object; null when there is none.
    T* first() {
        prune();
        for (const Handle<T>& h : items_)
            if (T* t = h.get(); t && usable(*t)) return t;
        return nullptr;
    }
    // Calls fn(T&) for each of them on an active object. Components created meanwhile (by fn)
    // wait for the next call.
    template <class F>
    void forEach(F&& fn) {
        prune();
        const std::size_t count = items_.size();
        for (std::size_t i = 0; i < count; ++i)
            if (T* t = items_[i].get(); t && usable(*t)) fn(*t);
    }

    void componentCreated(Component& c) override {
        const std::type_index type(typeid(c));
        auto known = isT_.find(type);
        if (known == isT_.end()) known = isT_.emplace(type, dynamic_cast<T*>(&c) != nullptr).first;
        if (known->second) remember(*static_cast<T*>(&c));
    }

private:
    static bool usable(const T& t) { return !t.destroyQueued() && t.object().activeInHierarchy(); }
    void remember(T& t) {
        const Handle<T> h(&t);
        if (std::find(items_.begin(), items_.end(), h) == items_.end()) items_.push_back(h);
    }
    void prune() {
        std::erase_if(items_, [](const Handle<T>& h) { return h.get() == nullptr; });
    }

    World* world_ = nullptr;
    std::vector<Handle<T>> items_;
    std::unordered_map<std::type_index, bool> isT_;  // by the component's own class
};

}  // namespace engine
