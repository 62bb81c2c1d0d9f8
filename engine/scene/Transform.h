#pragma once
// Transform: where an object is (position, rotation, scale) relative to its parent, and the
// hierarchy itself (parent, ordered children). Every Object has exactly one, for its whole life.
// World placement is derived from the parent chain on demand.

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

class Transform final : public Tracked {
public:
    explicit Transform(Object& owner) : object_(&owner) {}

    Object& object() const { return *object_; }

    // Local placement, relative to the parent (the world for a root).
    const Vector3& localPosition() const { return localPosition_; }
    const Quaternion& localRotation() const { return localRotation_; }
    const Vector3& localScale() const { return localScale_; }
    void setLocalPosition(const Vector3& p) { localPosition_ = p; }
    void setLocalRotation(const Quaternion& r) { localRotation_ = glm::normalize(r); }
    void setLocalScale(const Vector3& s) { localScale_ = s; }
    Vector3 localEulerAngles() const { return quaternionToEuler(localRotation_); }
    void setLocalEulerAngles(const Vector3& degrees) { localRotation_ = eulerToQuaternion(degrees); }

    // World placement.
    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 lossyScale() const;
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return quaternionToEuler(rotation()); }
    void setEulerAngles(const Vector3& degrees) { setRotation(eulerToQuaternion(degrees)); }

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 up() const { return rotation() * kUp; }
    Vector3 right() const { return rotation() * kRight; }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 transformPoint(const Vector3& local) const;
    Vector3 inverseTransformPoint(const Vector3& world) const;
    Vector3 transformDirection(const Vector3& local) const { return rotation() * local; }
    Vector3 inverseTransformDirection(const Vector3& world) const { return glm::inverse(rotation()) * world; }

    void translate(const Vector3& delta, bool inWorldSpace = false);
    // Turns by Euler degrees about the local axes (or the world axes).
    void rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);
    // Turns so forward points at `target` (world space).
    void lookAt(const Vector3& target, const Vector3& worldUp = kUp);

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    int childCount() const;
    Transform* child(int index) const;  // null (and a log line) when out of range
    Transform* find(std::string_view path) const;  // "name" or "a/b/c" below this transform
    // Like find, but the path may start anywhere below: the first descendant, nearest levels
    // first and children in order, that is named like the path's first part and has the rest of
    // the path below it ("Bone001/AK47" finds a gun under a hand bone deep in a rig). Null when
    // there is none.
    Transform* findDeep(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;  // true for itself too
    // Moves under `parent` (null: to the scene's roots). With keepWorldPlacement the object stays
    // where it is in the world; without, its local values are kept.
    void setParent(Transform* parent, bool keepWorldPlacement = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();
    void detachChildren();

private:
    Object* object_;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
};

}  // namespace engine
