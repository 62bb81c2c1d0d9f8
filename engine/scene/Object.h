#pragma once
// Object: a named node of a scene with a tag, a layer, an active switch, a Transform and its
// components. An object owns its components and its children. Objects are made by the world
// (createObject, instantiate, documents) and destroyed through it; a template's objects belong to
// no world and never run.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;
class World;

class Object final : public Tracked {
public:
    explicit Object(std::string name = "Object");
    ~Object() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) {
        name_ = std::move(name);
        hierarchyChanged();
    }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Shows or hides the object and its children; components get onEnabled / onDisabled.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Object* parent() const { return parent_; }
    World* world() const { return world_; }  // null for a template's objects
    Scene* scene() const;
    bool destroyQueued() const { return destroyQueued_; }

    // Adds a component; on a live, active object it is created and enabled before this returns.
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        return static_cast<T*>(adopt(std::unique_ptr<Component>(new T(std::forward<Args>(args)...))));
    }
    Component* addComponent(const TypeInfo& type);

    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        return out;
    }
    // This object first, then its children depth-first.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (const auto& child : children_)
            if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collect<T>(out, includeInactive);
        return out;
    }
    // This object first, then up the parent chain.
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }

    // Appends a child to an object that belongs to no world yet (document and template builders);
    // live objects are parented through Transform::setParent or World::instantiate.
    Object& addBuiltChild(std::unique_ptr<Object> child);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    const std::vector<std::unique_ptr<Object>>& children() const { return children_; }

    // Raised whenever a path below this object may lead somewhere else: a child (at any depth)
    // added, removed, reordered or renamed. Holders of resolved child paths (animation bindings)
    // compare it with the value they resolved at and look again when it moved.
    std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    // Raises the version of this object and of every ancestor. Called by the scene code that
    // changes the tree; callers elsewhere have no reason to.
    void hierarchyChanged() {
        for (Object* o = this; o; o = o->parent_) ++o->hierarchyVersion_;
    }

private:
    friend class World;
    friend class Transform;
    friend class Scene;

    Component* adopt(std::unique_ptr<Component> component);
    template <class T>
    void collect(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyQueued_) out.push_back(t);
        for (const auto& child : children_) child->collect<T>(out, includeInactive);
    }

    // The links the transform walks every frame (up to the parent's matrix, down to mark the
    // children stale) lie just before it. The destructor frees the children, then the components.
    Object* parent_ = nullptr;
    std::vector<std::unique_ptr<Object>> children_;
    Transform transform_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyQueued_ = false;
    Scene* scene_ = nullptr;  // set on roots; children ask their root
    World* world_ = nullptr;
    std::uint64_t hierarchyVersion_ = 0;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return object_->getComponent<T>();
}

}  // namespace engine
