/*
 * Keeps the object tree's ownership links and tells the world about changes to live objects.
 * Components enter through adopt(), whichever addComponent() was used, while built children are
 * attached before the tree has a world.
 */
#include "engine/scene/Object.h"

#include "engine/core/Assert.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {

Object::Object(std::string name) : transform_(*this), name_(std::move(name)) {}

Object::~Object() {
    // Explicit because members die in reverse order of declaration, which would free the
    // components before the children.
    children_.clear();
    components_.clear();
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

void Object::setActive(bool active) {
    if (active == activeSelf_) return;
    // Taken before the switch flips so the world can compare: under an inactive parent it is false
    // before and after.
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    if (world_) world_->activeChanged(*this, was);
}

Scene* Object::scene() const {
    const Object* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

Component* Object::adopt(std::unique_ptr<Component> component) {
    Component* c = component.get();
    // The back pointer must be set before componentAdded(), which may run hooks that use the
    // object.
    c->object_ = this;
    components_.push_back(std::move(component));
    if (world_) world_->componentAdded(*c);
    return c;
}

Component* Object::addComponent(const TypeInfo& type) { return adopt(type.create()); }

Object& Object::addBuiltChild(std::unique_ptr<Object> child) {
    ENGINE_ASSERT(!world_, "addBuiltChild is for trees outside any world; parent live objects with setParent");
    ENGINE_ASSERT(child && !child->parent_, "addBuiltChild takes an object that has no parent yet");
    child->parent_ = this;
    child->transform_.markWorldStale();
    children_.push_back(std::move(child));
    hierarchyChanged();
    return *children_.back();
}

}  // namespace engine
