/*
 * Works out world placement from local values and the parent chain, and moves objects within the
 * ownership tree. Each make function fills one cached value from the parent's cache and sets its
 * bit in fresh_, so a read climbs until it meets an ancestor that already holds what it needs.
 * World setters convert into the parent's space and store a local value, which marks the subtree
 * stale. Reparenting moves the owning pointer between child or root lists; the old placement must
 * be read before the links change and the cache marked stale after.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <deque>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

// The list that owns `o`: its parent's children, or its scene's roots (null for a loose root).
std::vector<std::unique_ptr<Object>>* owningList(Object& o, Scene* scene) {
    if (Object* p = o.parent()) return const_cast<std::vector<std::unique_ptr<Object>>*>(&p->children());
    return scene ? const_cast<std::vector<std::unique_ptr<Object>>*>(&scene->roots()) : nullptr;
}

}  // namespace

Transform* Transform::parent() const {
    Object* p = object_->parent();
    return p ? &p->transform() : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

namespace {

#if defined(__SSE2__)
// a * b as glm computes it (each result column a[0] * b[c][0] + a[1] * b[c][1] + a[2] * b[c][2] +
// a[3] * b[c][3], added left to right), four lanes at a time: the same roundings, so the same
// values to the bit, at a fraction of the instructions the compiler makes of glm's loop.
inline void multiply(const Matrix4& a, const Matrix4& b, Matrix4& out) {
    const __m128 a0 = _mm_loadu_ps(&a[0][0]), a1 = _mm_loadu_ps(&a[1][0]), a2 = _mm_loadu_ps(&a[2][0]),
                 a3 = _mm_loadu_ps(&a[3][0]);
    for (int c = 0; c < 4; ++c) {
        const __m128 bc = _mm_loadu_ps(&b[c][0]);
        __m128 sum = _mm_mul_ps(a0, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(0, 0, 0, 0)));
        sum = _mm_add_ps(sum, _mm_mul_ps(a1, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(1, 1, 1, 1))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a2, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(2, 2, 2, 2))));
        sum = _mm_add_ps(sum, _mm_mul_ps(a3, _mm_shuffle_ps(bc, bc, _MM_SHUFFLE(3, 3, 3, 3))));
        _mm_storeu_ps(&out[c][0], sum);
    }
}
#else
inline void multiply(const Matrix4& a, const Matrix4& b, Matrix4& out) { out = a * b; }
#endif

}  // namespace

void Transform::makeMatrix() const {
    // The parent's matrix times the local matrix translate * rotate * scale, written out: the
    // rotation's columns scaled (kept until the rotation or scale changes), the position as the
    // last column. Multiplying the three 4x4
    // matrices gives the same entries (the other products are by 0 and 1) at several times the
    // cost, on every bone every frame.
    if (!localColumnsFresh_) {
        // Scaling a column scales one axis: with no rotation and a scale of (2, 1, 1), column 0
        // becomes (2, 0, 0, 0). The fourth entries stay 0, as the local matrix's bottom row must
        // be 0, 0, 0, 1.
        const Matrix4 rotation = glm::mat4_cast(localRotation_);
        localColumns_[0] = rotation[0] * localScale_.x;
        localColumns_[1] = rotation[1] * localScale_.y;
        localColumns_[2] = rotation[2] * localScale_.z;
        localColumnsFresh_ = true;
    }
    const Matrix4 local(localColumns_[0], localColumns_[1], localColumns_[2], Vector4(localPosition_, 1.0f));
    // Asking for the parent's matrix makes that one fresh first, which keeps the rule
    // markWorldStale relies on: no fresh value below a transform that holds none.
    if (const Transform* p = parent()) multiply(p->localToWorldMatrix(), local, matrix_);
    else matrix_ = local;
    fresh_ |= kMatrix;
}

void Transform::makePosition() const {
    const Transform* p = parent();
    // Needs the parent's matrix but not this transform's own. Under an unrotated parent at (10, 0,
    // 0) with scale 2, a local position of (1, 0, 0) comes out at (12, 0, 0).
    worldPosition_ = p ? Vector3(p->localToWorldMatrix() * Vector4(localPosition_, 1.0f)) : localPosition_;
    fresh_ |= kPosition;
}

void Transform::makeRotation() const {
    const Transform* p = parent();
    // Normalized at each level so rounding errors don't build up down a long chain.
    worldRotation_ = p ? glm::normalize(p->rotation() * localRotation_) : localRotation_;
    fresh_ |= kRotation;
}

void Transform::makeScale() const {
    const Transform* p = parent();
    // Multiplied axis by axis with no regard to the rotation between parent and child, so below a
    // turned, unevenly scaled parent it only approximates the stretch in the matrix.
    worldScale_ = p ? p->lossyScale() * localScale_ : localScale_;
    fresh_ |= kScale;
}

void Transform::markSubtreeStale() {
    fresh_ = 0;
    for (const auto& c : object_->children()) c->transform().markWorldStale();
}

Matrix4 Transform::worldToLocalMatrix() const {
    if (!(fresh_ & kInverse)) {
        const Matrix4 inverse = glm::inverse(localToWorldMatrix());
        // The allocation outlives the stale mark and is written over the next time, so a moving
        // transform allocates once.
        if (worldToLocal_) *worldToLocal_ = inverse;
        else worldToLocal_ = std::make_unique<Matrix4>(inverse);
        fresh_ |= kInverse;
    }
    return *worldToLocal_;
}

void Transform::setPosition(const Vector3& p) {
    // Undoes makePosition: under that same parent at (10, 0, 0) with scale 2, a world position of
    // (12, 0, 0) is stored as (1, 0, 0).
    assignLocal(localPosition_, parent() ? parent()->inverseTransformPoint(p) : p);
}

void Transform::setRotation(const Quaternion& r) {
    const Transform* parentT = parent();
    // Solves parent * local = r for local, which is why the inverse goes on the left.
    assignLocal(localRotation_, glm::normalize(parentT ? glm::inverse(parentT->rotation()) * r : r));
}

Vector3 Transform::transformPoint(const Vector3& local) const {
    return Vector3(localToWorldMatrix() * Vector4(local, 1.0f));
}

Vector3 Transform::inverseTransformPoint(const Vector3& world) const {
    return Vector3(worldToLocalMatrix() * Vector4(world, 1.0f));
}

void Transform::translate(const Vector3& delta, bool inWorldSpace) {
    // A local delta is turned by this transform's rotation but not scaled, so a length of 1 moves
    // 1 unit in the world whatever the scale.
    if (inWorldSpace) setPosition(position() + delta);
    else setPosition(position() + transformDirection(delta));
}

void Transform::rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
    const Quaternion q = eulerToQuaternion(eulerDegrees);
    // Multiplying on the left turns about the world's axes, on the right about the object's own.
    if (inWorldSpace) setRotation(q * rotation());
    else setLocalRotation(localRotation_ * q);
}

void Transform::lookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 dir = target - position();
    if (glm::length(dir) < 1e-6f) return;
    setRotation(lookRotation(dir, worldUp));
}

int Transform::childCount() const { return static_cast<int>(object_->children().size()); }

Transform* Transform::child(int index) const {
    const auto& children = object_->children();
    if (index < 0 || index >= static_cast<int>(children.size())) {
        log::error(log::concat("child index ", index, " out of range on \"", object_->name(), "\" (", children.size(),
                               " children)"));
        return nullptr;
    }
    return &children[static_cast<std::size_t>(index)]->transform();
}

Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty() && at) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "a/b/" work like "a/b".
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const auto& c : at->object_->children())
            if (c->name() == part) {
                next = &c->transform();
                break;
            }
        at = next;
    }
    // A path with no names in it leaves the walk at its start, which counts as not found.
    return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::findDeep(std::string_view path) const {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (path.empty()) return nullptr;
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    std::deque<Object*> queue;
    for (const auto& c : object_->children()) queue.push_back(c.get());
    while (!queue.empty()) {
        Object* o = queue.front();
        queue.pop_front();
        if (o->name() == first) {
            Transform& t = o->transform();
            if (rest.find_first_not_of('/') == std::string_view::npos) return &t;
            // A match without the rest below it doesn't end the search: for "hand/gun" with
            // nothing in the first hand, the second hand is still tried.
            if (Transform* found = t.find(rest)) return found;
        }
        // Children join the back of the queue, so a whole level is looked at before the next one
        // down.
        for (const auto& c : o->children()) queue.push_back(c.get());
    }
    return nullptr;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* newParent, bool keepWorldPlacement) {
    if (newParent == parent()) return;
    if (newParent && newParent->isChildOf(*this)) {
        log::error(log::concat("can't parent \"", object_->name(), "\" under its own child \"",
                               newParent->object().name(), "\""));
        return;
    }
    Object& self = *object_;
    Scene* scene = self.scene();
    World* world = self.world();
    if (newParent && newParent->object().world() != world) {
        log::error(log::concat("can't parent \"", self.name(), "\" under an object of another world"));
        return;
    }
    auto* from = owningList(self, scene);
    // Ownership has to come from one list and go to another: a loose root is in none, and without
    // a scene there are no roots to move to.
    if (!from || (!newParent && !scene)) {
        log::error(log::concat("\"", self.name(), "\" has no owner to move it from; use World::instantiate"));
        return;
    }
    // Read while the old links stand; later they would be worked out under the new parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    auto it = std::find_if(from->begin(), from->end(), [&](const auto& p) { return p.get() == &self; });
    std::unique_ptr<Object> owned = std::move(*it);
    from->erase(it);
    if (self.parent_) self.parent_->hierarchyChanged();
    if (newParent) {
        self.parent_ = &newParent->object();
        // Only a root records its scene; a nested object leaves this null.
        self.scene_ = nullptr;
        newParent->object().children_.push_back(std::move(owned));
        newParent->object().hierarchyChanged();
    } else {
        self.parent_ = nullptr;
        self.scene_ = scene;
        scene->roots_.push_back(std::move(owned));
    }
    markWorldStale();  // the cached placement was made under the old parent
    if (keepWorldPlacement) {
        setPosition(worldPos);
        setRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3(1.0f);
        // Undoes the parent's scale per axis: a world scale of 6 under a parent scaled by 2 needs
        // a local 3. An axis the parent flattens to 0 can't be undone and gets 0.
        setLocalScale(Vector3(parentScale.x != 0 ? worldScale.x / parentScale.x : 0.0f,
                              parentScale.y != 0 ? worldScale.y / parentScale.y : 0.0f,
                              parentScale.z != 0 ? worldScale.z / parentScale.z : 0.0f));
    }
    // Comes last so that hooks run by a change of active state see the new links and placement.
    if (world) world->activeChanged(self, wasActive);
}

int Transform::siblingIndex() const {
    auto* list = owningList(*object_, object_->scene());
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == object_) return static_cast<int>(i);
    return 0;
}

void Transform::setSiblingIndex(int index) {
    auto* list = owningList(*object_, object_->scene());
    if (!list) return;
    const int from = siblingIndex();
    const int to = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
    if (from == to) return;
    auto owned = std::move((*list)[static_cast<std::size_t>(from)]);
    list->erase(list->begin() + from);
    // The erase has closed the gap, so `to` is the final index: moving A to 2 in A, B, C leaves B,
    // C, and inserting at 2 gives B, C, A.
    list->insert(list->begin() + to, std::move(owned));
    if (object_->parent_) object_->parent_->hierarchyChanged();
}

void Transform::setAsLastSibling() {
    auto* list = owningList(*object_, object_->scene());
    if (list) setSiblingIndex(static_cast<int>(list->size()) - 1);
}

void Transform::detachChildren() {
    while (childCount() > 0) object_->children().front()->transform().setParent(nullptr, true);
}

}  // namespace engine
