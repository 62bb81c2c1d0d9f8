#pragma once
// ScrollRect: a scroll view. Its content (a RectTransform, usually a child of the viewport) moves
// under the viewport (the view's own rect when none is set) as the player drags, horizontally
// and/or vertically. Give the viewport a RectMask to clip what lies outside.
//
// Movement: Unrestricted lets the content go anywhere; Clamped keeps the viewport inside the
// content; Elastic lets it be pulled past the edges with growing resistance and springs back in
// about `elasticity` seconds after release. With inertia the content glides on after a release,
// its speed falling by the factor decelerationRate every second, and stops below 1 unit/s. A
// press on the view (or stopMovement) stops a glide. The view moves on real time, so it scrolls
// while the game is paused. One wheel step moves the content scrollSensitivity canvas units.
//
// Normalized position: 0 shows the left / bottom end of the content, 1 the right / top end.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

class ScrollRect final : public Component,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    template <class F>
    static void describe(F& f) {
        f.field("content", &ScrollRect::content_);
        f.field("viewport", &ScrollRect::viewport_);
        f.field("horizontal", &ScrollRect::horizontal_);
        f.field("vertical", &ScrollRect::vertical_);
        f.field("movementType", &ScrollRect::movementType_);
        f.field("elasticity", &ScrollRect::elasticity_);
        f.field("inertia", &ScrollRect::inertia_);
        f.field("decelerationRate", &ScrollRect::decelerationRate_);
        f.field("scrollSensitivity", &ScrollRect::scrollSensitivity_);
        f.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_);
        f.field("verticalScrollbar", &ScrollRect::verticalScrollbar_);
    }

    RectTransform* content() const { return content_.get(); }
    void setContent(RectTransform* r) { content_ = r; }
    RectTransform* viewport() const { return viewport_.get(); }
    void setViewport(RectTransform* r) { viewport_ = r; }
    bool horizontal() const { return horizontal_; }
    void setHorizontal(bool v) { horizontal_ = v; }
    bool vertical() const { return vertical_; }
    void setVertical(bool v) { vertical_ = v; }
    MovementType movementType() const { return movementType_; }
    void setMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void setElasticity(float seconds) { elasticity_ = seconds; }
    bool inertia() const { return inertia_; }
    void setInertia(bool v) { inertia_ = v; }
    float decelerationRate() const { return decelerationRate_; }
    void setDecelerationRate(float r) { decelerationRate_ = clamp01(r); }
    float scrollSensitivity() const { return scrollSensitivity_; }
    void setScrollSensitivity(float s) { scrollSensitivity_ = s; }
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void setHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void setVerticalScrollbar(Scrollbar* s);

    // Canvas units per second of the content.
    Vector2 velocity() const { return velocity_; }
    void setVelocity(Vector2 v) { velocity_ = v; }
    void stopMovement() { velocity_ = Vector2(0.0f); }
    bool dragging() const { return dragging_; }

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 n);
    float normalizedPosition(int axis) const;
    void setNormalizedPosition(int axis, float n);

    // Reports the normalized position whenever the content moves.
    UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }

    void onInitializePotentialDrag(PointerEvent& event) override;
    void onBeginDrag(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;
    void onEndDrag(PointerEvent& event) override;
    void onScroll(PointerEvent& event) override;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onLateUpdate() override;

private:
    struct Bounds {
        Vector2 min{0.0f}, max{0.0f};
        Vector2 size() const { return max - min; }
    };
    RectTransform* view() const;
    RectTransform* contentParent() const;
    // Both in the content's parent space; the content's as if moved by `delta`.
    Bounds contentBounds(Vector2 delta = Vector2(0.0f)) const;
    Bounds viewBounds() const;
    // How far the content, moved by `delta`, must move back to be within its range.
    Vector2 offsetFor(Vector2 delta) const;
    void setContentPosition(Vector2 anchored);
    void updateScrollbars();
    void listenToScrollbars();
    void forgetScrollbars();

    Handle<RectTransform> content_;
    Handle<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 20.0f;
    Handle<Scrollbar> horizontalScrollbar_;
    Handle<Scrollbar> verticalScrollbar_;

    Vector2 velocity_{0.0f};
    bool dragging_ = false;
    Vector2 pointerStart_{0.0f};
    Vector2 contentStart_{0.0f};
    Vector2 previousPosition_{0.0f};
    bool hasPrevious_ = false;
    bool updatingBars_ = false;
    ListenerId horizontalListener_ = 0;
    ListenerId verticalListener_ = 0;
    Handle<Scrollbar> listenedHorizontal_;
    Handle<Scrollbar> listenedVertical_;
    UiEvent<Vector2> onValueChanged_;
};

}  // namespace engine
