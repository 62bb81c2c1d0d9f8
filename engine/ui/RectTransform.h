#pragma once
// RectTransform: the rectangle of a UI object, placed relative to its parent's rectangle by
// anchors, a pivot, a size delta and an anchored position. It drives the x and y of the object's
// Transform local position (z, rotation and scale stay the Transform's own).
//
// UI space convention (the one the whole UI uses): the UI world space of a screen-space canvas is
// screen pixels, origin at the bottom-left corner of the screen, x right, y up. A canvas's root
// object sits at the centre of the screen and is scaled by the canvas scale factor, so its
// children are laid out in canvas units (reference-resolution pixels). Transform::position() of
// any UI object, and worldCorners(), are therefore screen pixels.
//
// Geometry: the parent's rect spans -parentPivot * parentSize .. (1 - parentPivot) * parentSize
// in the parent's local space. The anchors mark two points in it (fractions of the parent's
// size); this rect's size is (anchorMax - anchorMin) * parentSize + sizeDelta, and its pivot sits
// at lerp(anchor points, pivot) + anchoredPosition. A root rect (no parent rect) has a parent
// size of zero.
//
// Updates: a setter moves this object's Transform at once. Children whose placement depends on
// this rect's size follow at the next layout pass (UiSystem, after the late update, or
// UiSystem::update on demand). Moving the Transform directly (a tween on localPosition) is kept:
// the move is folded into the anchored position, so both ways of moving agree. Moving the object
// to another parent keeps the anchored position when the Transform kept its local placement, and
// keeps the world placement when the Transform kept that.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class ParticleSystem;
class RectMask;
class World;

class RectTransform final : public Component {
    ENGINE_COMPONENT(RectTransform)
public:
    template <class F>
    static void describe(F& f) {
        f.field("anchorMin", &RectTransform::anchorMin_);
        f.field("anchorMax", &RectTransform::anchorMax_);
        f.field("pivot", &RectTransform::pivot_);
        f.field("sizeDelta", &RectTransform::sizeDelta_);
        f.field("anchoredPosition", &RectTransform::anchoredPosition_);
    }

    // A new live object with a RectTransform, under `parent` (or at the scene's root).
    static RectTransform* create(World& world, std::string name, RectTransform* parent = nullptr);
    // The object's RectTransform or null; cheaper than getComponent (no dynamic cast).
    static RectTransform* of(const Object& object);

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    // Includes any direct move of the Transform made since the last update.
    Vector2 anchoredPosition() const;
    void setAnchorMin(Vector2 v);
    void setAnchorMax(Vector2 v);
    void setAnchors(Vector2 min, Vector2 max);
    // Changing the pivot keeps the anchored position (the rect moves around its new pivot).
    void setPivot(Vector2 v);
    void setSizeDelta(Vector2 v);
    void setAnchoredPosition(Vector2 v);
    // Edges relative to the anchor points: offsetMin is the bottom-left, offsetMax the top-right.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void setOffsetMin(Vector2 v);
    void setOffsetMax(Vector2 v);

    // In local space, pivot at the origin; from the parent's current rect.
    UiRect rect() const;
    Vector2 size() const { return rect().size(); }
    // Sets the rect's size by adjusting sizeDelta against the current anchors.
    void setSize(Vector2 size);
    void setSizeOnAxis(int axis, float size);  // 0 width, 1 height

    // Corners 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    std::array<Vector2, 4> localCorners() const;
    std::array<Vector3, 4> worldCorners() const;  // UI world space: screen pixels
    RectTransform* parentRect() const;

    // --- For the layout pass (UiSystem, layout groups, fitters) -------------------------------
    // The UI components on this object, rescanned when its component list changes.
    struct Parts {
        Graphic* graphic = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        LayoutGroup* layout = nullptr;
        ContentSizeFitter* fitter = nullptr;
        LayoutElement* element = nullptr;
        Canvas* canvas = nullptr;
        ParticleSystem* particles = nullptr;  // an effect drawn by the canvas pass
    };
    const Parts& parts();
    // Placement set by a layout group or fitter; touches nothing when nothing changes, and does
    // not tell the parent's layout (it is the layout).
    void setDriven(Vector2 anchorMin, Vector2 anchorMax, Vector2 anchoredPosition, Vector2 sizeDelta);
    void setDrivenSizeDelta(Vector2 sizeDelta);
    // Brings this rect up to date with a parent of the given size and pivot. Returns true when
    // its own size or pivot differ from the previous pass (so its children must follow).
    bool updateInPass(Vector2 parentSize, Vector2 parentPivot, bool parentChanged);
    Vector2 sizeFor(Vector2 parentSize) const { return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_; }
    // A child's size or the set of children changed: the layout group here must run again.
    bool childLayoutDirty() const { return childLayoutDirty_; }
    void setChildLayoutDirty(bool dirty) { childLayoutDirty_ = dirty; }
    void markParentLayoutDirty();

protected:
    void onCreated() override;

private:
    friend class UiSystem;

    Vector2 parentSizeNow(Vector2* parentPivot) const;
    std::uint64_t parentKeyNow() const;
    Vector2 anchorReference(Vector2 parentSize, Vector2 parentPivot) const;
    // The anchored position that puts the rect where its Transform is now: after a direct move
    // the move is added; after a move to another parent that kept the world placement, the
    // position is measured afresh from the new parent's anchors.
    Vector2 adoptedPosition() const;
    void adoptMove();
    void apply();
    void apply(Vector2 parentSize, Vector2 parentPivot);
    void changed(bool sizeMayChange);

    Vector2 anchorMin_{0.5f};
    Vector2 anchorMax_{0.5f};
    Vector2 pivot_{0.5f};
    Vector2 sizeDelta_{100.0f};
    Vector2 anchoredPosition_{0.0f};

    // What apply() last wrote to the Transform, under which parent; a difference is a direct
    // move of the Transform.
    Vector2 written_{0.0f};
    std::uint64_t appliedParentKey_ = 0;
    bool synced_ = false;
    // The pass's view of this rect last time, to tell whether children must follow.
    Vector2 passSize_{-1.0f};
    Vector2 passPivot_{-1.0f};
    bool childLayoutDirty_ = true;
    Parts parts_;
    std::uint64_t partsSignature_ = ~std::uint64_t(0);
    // Nothing adds or removes components while a layout pass runs, so parts checked once in a
    // pass are good for the rest of it. The stamp of the running pass (0: none) is set by UiSystem.
    std::uint64_t partsStamp_ = 0;
    static inline std::uint64_t passStamp_ = 0;
    static inline std::uint64_t lastPassStamp_ = 0;
};

}  // namespace engine
