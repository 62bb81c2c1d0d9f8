#pragma once
// Transform: where an object is (position, rotation, scale) relative to its parent, and the
// hierarchy itself (parent, ordered children). Every Object has exactly one, for its whole life.
//
// World placement is derived from the parent chain and kept until something under it changes:
// each transform caches its world matrix, position, rotation, scale and inverse matrix, each made
// on first ask from the parent's cached values as a walk down from the root would make it, so
// cached and fresh results are the same values to the bit. They are made one by one: the
// visibility check of a walking figure's body parts reads only their matrices, and never pays for
// rotations, scales and inverses nobody asks for. A write to the local values or the parent link
// marks the transform and every descendant stale.
// The invariant that keeps marking cheap: a transform holding no fresh value has no descendant
// holding one (each value is made from values of the parent), so marking stops at the first
// transform that holds none: a moving figure's tree is walked once per frame, however many of its
// bones the clips write afterwards.

#include <cstdint>
#include <memory>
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
    void setLocalPosition(const Vector3& p) { assignLocal(localPosition_, p); }
    void setLocalRotation(const Quaternion& r) { assignLocal(localRotation_, glm::normalize(r)); }
    void setLocalScale(const Vector3& s) { assignLocal(localScale_, s); }
    Vector3 localEulerAngles() const { return quaternionToEuler(localRotation_); }
    void setLocalEulerAngles(const Vector3& degrees) { assignLocal(localRotation_, eulerToQuaternion(degrees)); }

    // World placement.
    Vector3 position() const {
        if (!(fresh_ & kPosition)) makePosition();
        return worldPosition_;
    }
    Quaternion rotation() const {
        if (!(fresh_ & kRotation)) makeRotation();
        return worldRotation_;
    }
    Vector3 lossyScale() const {
        if (!(fresh_ & kScale)) makeScale();
        return worldScale_;
    }
    void setPosition(const Vector3& p);
    void setRotation(const Quaternion& r);
    Vector3 eulerAngles() const { return quaternionToEuler(rotation()); }
    void setEulerAngles(const Vector3& degrees) { setRotation(eulerToQuaternion(degrees)); }

    Vector3 forward() const { return rotation() * kForward; }
    Vector3 up() const { return rotation() * kUp; }
    Vector3 right() const { return rotation() * kRight; }

    const Matrix4& localToWorldMatrix() const {
        if (!(fresh_ & kMatrix)) makeMatrix();
        return matrix_;
    }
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

    // Marks the cached world placement of this transform and its descendants stale. The setters
    // above call it; the scene code that rewrites an object's parent link (Object, World and
    // setParent) calls it on the moved object right after the link changes.
    void markWorldStale() {
        if (fresh_ != 0) markSubtreeStale();
    }

private:
    // Which cached world values are fresh.
    enum : std::uint8_t { kMatrix = 1, kPosition = 2, kRotation = 4, kScale = 8, kInverse = 16 };

    // Every write of a local value goes through here, so none can miss the stale mark.
    template <class V>
    void assignLocal(V& field, const V& value) {
        field = value;
        if (static_cast<const void*>(&field) != &localPosition_) localColumnsFresh_ = false;
        markWorldStale();
    }
    // Each from the parent's cached value of the same kind (its matrix for the position), so a
    // read makes the parent's first: the chain is made root first.
    void makeMatrix() const;
    void makePosition() const;
    void makeRotation() const;
    void makeScale() const;
    void markSubtreeStale();

    // Read first by the per-frame passes (marking, the matrix), so they share cache lines.
    Object* object_;
    mutable std::uint8_t fresh_ = 0;
    Vector3 localPosition_{0.0f};
    Quaternion localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localScale_{1.0f};
    // The local matrix's first three columns (the rotation's, scaled), kept while the local
    // rotation and scale stand: most of a figure's parts only ride on the bones that move.
    mutable bool localColumnsFresh_ = false;
    mutable Vector4 localColumns_[3];
    mutable Matrix4 matrix_{1.0f};
    mutable Vector3 worldPosition_{0.0f};
    mutable Quaternion worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable Vector3 worldScale_{1.0f};
    // The inverse of the matrix, held apart: most transforms are never asked for it.
    mutable std::unique_ptr<Matrix4> worldToLocal_;
};

}  // namespace engine
