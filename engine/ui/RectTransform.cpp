/*
 * Turns anchors, pivot, size delta and anchored position into the x and y of the Transform, and
 * folds direct moves of the Transform back into the anchored position. Both directions rest on
 * three pieces of state: the position last written, the key of the parent it was written under,
 * and whether the fields have been applied since they last changed. A public setter adopts a
 * pending move, changes its field and applies the result at once. The driven setters used by
 * layout only store values and clear synced_, and updateInPass then applies them with the parent
 * size the pass already has.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/visual/ParticleSystem.h"

namespace engine {

RectTransform* RectTransform::create(World& world, std::string name, RectTransform* parent) {
    Object* o = world.createObject(std::move(name), parent ? &parent->transform() : nullptr);
    return o->addComponent<RectTransform>();
}

RectTransform* RectTransform::of(const Object& object) {
    // Comparing type addresses is enough because the class is final, and a match is what makes the
    // static_cast valid. A component queued for destruction no longer counts.
    const TypeInfo* mine = &staticType();
    for (const auto& c : object.components())
        if (&c->type() == mine && !c->destroyQueued()) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform* RectTransform::parentRect() const {
    Object* p = object().parent();
    return p ? of(*p) : nullptr;
}

void RectTransform::onCreated() {
    if (!synced_) apply();
    markParentLayoutDirty();
}

// --- Placement -----------------------------------------------------------------------------------

Vector2 RectTransform::parentSizeNow(Vector2* parentPivot) const {
    if (RectTransform* p = parentRect()) {
        if (parentPivot) *parentPivot = p->pivot_;
        return p->size();
    }
    if (parentPivot) *parentPivot = Vector2(0.0f);
    return Vector2(0.0f);
}

UiRect RectTransform::rect() const {
    const Vector2 s = sizeFor(parentSizeNow(nullptr));
    // The pivot is the local origin, so a width of 200 with pivot x 0.25 spans -50 to 150.
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

std::uint64_t RectTransform::parentKeyNow() const {
    Object* parent = object().parent();
    return parent ? Handle<Object>(parent).key() : 0;
}

Vector2 RectTransform::anchorReference(Vector2 parentSize, Vector2 parentPivot) const {
    // For a parent of 800 x 600 with a centred pivot and anchors 0 to 1, lo is (-400, -300) and hi
    // is (400, 300). A pivot of (0, 0) here then gives the parent's bottom-left corner.
    const Vector2 parentMin = -parentPivot * parentSize;
    const Vector2 lo = parentMin + anchorMin_ * parentSize;
    const Vector2 hi = parentMin + anchorMax_ * parentSize;
    return lo + (hi - lo) * pivot_;
}

Vector2 RectTransform::adoptedPosition() const {
    if (!synced_) return anchoredPosition_;
    const Vector3& lp = transform().localPosition();
    const Vector2 local(lp.x, lp.y);
    // This test precedes the parent check, so a new parent with an unchanged local position keeps
    // the anchored position. The exact comparison works because written_ holds the very floats
    // that were stored.
    if (local == written_) return anchoredPosition_;
    if (parentKeyNow() != appliedParentKey_) {
        Vector2 parentPivot;
        const Vector2 parentSize = parentSizeNow(&parentPivot);
        return local - anchorReference(parentSize, parentPivot);
    }
    // A direct move under the same parent is added as a difference: written at x 10, now at 15,
    // anchored at 3 gives 8.
    return anchoredPosition_ + (local - written_);
}

void RectTransform::adoptMove() {
    // Before the first apply, or after a driven change, written_ does not match the fields, so a
    // difference would mean nothing.
    if (!synced_) return;
    anchoredPosition_ = adoptedPosition();
    const Vector3& lp = transform().localPosition();
    written_ = Vector2(lp.x, lp.y);
}

Vector2 RectTransform::anchoredPosition() const { return adoptedPosition(); }

void RectTransform::apply() {
    Vector2 parentPivot;
    const Vector2 parentSize = parentSizeNow(&parentPivot);
    apply(parentSize, parentPivot);
}

void RectTransform::apply(Vector2 parentSize, Vector2 parentPivot) {
    // A pending direct move must be taken in before the Transform is overwritten below, or it
    // would be lost.
    adoptMove();
    const Vector2 pos = anchorReference(parentSize, parentPivot) + anchoredPosition_;
    Vector3 lp = transform().localPosition();
    if (lp.x != pos.x || lp.y != pos.y) {
        lp.x = pos.x;
        lp.y = pos.y;
        transform().setLocalPosition(lp);
    }
    written_ = pos;
    appliedParentKey_ = parentKeyNow();
    synced_ = true;
}

void RectTransform::changed(bool sizeMayChange) {
    // Applying first places this rect. A possible size change then flags the layout here, whose
    // children depend on this size, and the parent's layout, which may depend on it too. A pure
    // move flags neither.
    apply();
    if (sizeMayChange) {
        childLayoutDirty_ = true;
        markParentLayoutDirty();
    }
}

void RectTransform::markParentLayoutDirty() {
    if (RectTransform* p = parentRect()) p->childLayoutDirty_ = true;
}

void RectTransform::setAnchorMin(Vector2 v) {
    // The move is adopted while the old anchors still stand, because after a change of parent it
    // is measured against them. The other setters keep the same order.
    adoptMove();
    anchorMin_ = v;
    changed(true);
}

void RectTransform::setAnchorMax(Vector2 v) {
    adoptMove();
    anchorMax_ = v;
    changed(true);
}

void RectTransform::setAnchors(Vector2 min, Vector2 max) {
    adoptMove();
    anchorMin_ = min;
    anchorMax_ = max;
    changed(true);
}

void RectTransform::setPivot(Vector2 v) {
    adoptMove();
    pivot_ = v;
    changed(true);
}

void RectTransform::setSizeDelta(Vector2 v) {
    adoptMove();
    sizeDelta_ = v;
    changed(true);
}

void RectTransform::setAnchoredPosition(Vector2 v) {
    // Without this, apply() would find the pending move later and add it on top of v.
    adoptMove();
    anchoredPosition_ = v;
    changed(false);
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::setOffsetMin(Vector2 v) {
    adoptMove();
    // The opposite edge is read before the size changes so that it can stay put. With pivot 0.5,
    // position 0 and size delta 100, the upper offset is 50; setting the lower one to -30 gives
    // size delta 80 and position 10, and the upper offset is still 50.
    const Vector2 max = offsetMax();
    sizeDelta_ = max - v;
    anchoredPosition_ = v + sizeDelta_ * pivot_;
    changed(true);
}

void RectTransform::setOffsetMax(Vector2 v) {
    adoptMove();
    const Vector2 min = offsetMin();
    sizeDelta_ = v - min;
    anchoredPosition_ = min + sizeDelta_ * pivot_;
    changed(true);
}

void RectTransform::setSize(Vector2 size) {
    adoptMove();
    // The inverse of sizeFor: with anchors 0 to 1 in a parent 800 wide, a width of 300 needs a
    // size delta of -500.
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * parentSizeNow(nullptr);
    changed(true);
}

void RectTransform::setSizeOnAxis(int axis, float size) {
    if (axis != 0 && axis != 1) return;
    Vector2 s = this->size();
    s[axis] = size;
    setSize(s);
}

std::array<Vector2, 4> RectTransform::localCorners() const {
    const UiRect r = rect();
    return {Vector2(r.x, r.y), Vector2(r.x, r.yMax()), Vector2(r.xMax(), r.yMax()), Vector2(r.xMax(), r.y)};
}

std::array<Vector3, 4> RectTransform::worldCorners() const {
    const Matrix4 m = transform().localToWorldMatrix();
    std::array<Vector3, 4> out;
    const auto local = localCorners();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(local[i], 0.0f, 1.0f));
    return out;
}

// --- Layout pass ---------------------------------------------------------------------------------

const RectTransform::Parts& RectTransform::parts() {
    // Outside a pass the stamp is 0, so the signature is checked on each call.
    if (passStamp_ != 0 && partsStamp_ == passStamp_) return parts_;
    partsStamp_ = passStamp_;
    // Components are only ever appended, and removed at the end of a frame, so the count and the
    // newest component's generation change whenever the list does: a removal shortens it, and an
    // addition puts a component with a generation never seen before at the end.
    const auto& comps = object().components();
    const std::uint64_t sig = comps.empty() ? 0 : (std::uint64_t(comps.size()) << 32) ^ comps.back()->handleGeneration();
    if (sig == partsSignature_) return parts_;
    partsSignature_ = sig;
    parts_ = Parts{};
    for (const auto& c : comps) {
        Component* p = c.get();
        // The first live component of each kind wins.
        if (p->destroyQueued() || p == this) continue;
        if (!parts_.graphic) parts_.graphic = dynamic_cast<Graphic*>(p);
        if (!parts_.group) parts_.group = dynamic_cast<CanvasGroup*>(p);
        if (!parts_.mask) parts_.mask = dynamic_cast<RectMask*>(p);
        if (!parts_.layout) parts_.layout = dynamic_cast<LayoutGroup*>(p);
        if (!parts_.fitter) parts_.fitter = dynamic_cast<ContentSizeFitter*>(p);
        if (!parts_.element) parts_.element = dynamic_cast<LayoutElement*>(p);
        if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(p);
        if (!parts_.particles) parts_.particles = dynamic_cast<ParticleSystem*>(p);
    }
    // A changed component list may have brought in or removed a layout group or one of its inputs,
    // so the layout here must run again.
    childLayoutDirty_ = true;
    return parts_;
}

void RectTransform::setDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta) {
    // This must come before synced_ is cleared, since adoptMove does nothing while it is false.
    adoptMove();
    if (anchorMin == anchorMin_ && anchorMax == anchorMax_ && anchoredPosition == anchoredPosition_ &&
        sizeDelta == sizeDelta_)
        return;
    anchorMin_ = anchorMin;
    anchorMax_ = anchorMax;
    anchoredPosition_ = anchoredPosition;
    sizeDelta_ = sizeDelta;
    synced_ = false;  // the pass applies it with the parent size it already knows
}

void RectTransform::setDrivenSizeDelta(Vector2 sizeDelta) {
    adoptMove();
    if (sizeDelta == sizeDelta_) return;
    sizeDelta_ = sizeDelta;
    synced_ = false;
    // Unlike setDriven, the new size does not come from the parent's layout, so that layout has to
    // be told.
    markParentLayoutDirty();
}

bool RectTransform::updateInPass(Vector2 parentSize, Vector2 parentPivot, bool parentChanged) {
    // A change of parent is checked apart from parentChanged, because the new parent may itself be
    // unchanged since the last pass.
    if (!synced_ || parentChanged || parentKeyNow() != appliedParentKey_) apply(parentSize, parentPivot);
    else adoptMove();
    const Vector2 size = sizeFor(parentSize);
    // The stored size and pivot start at -1, so the first pass normally reports a change and the
    // children get placed.
    const bool changedNow = size != passSize_ || pivot_ != passPivot_;
    passSize_ = size;
    passPivot_ = pivot_;
    return changedNow;
}

}  // namespace engine
