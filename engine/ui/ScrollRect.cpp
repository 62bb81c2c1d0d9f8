/*
 * Moves a content rectangle behind a view by drag, wheel, scrollbar or code, and carries the
 * motion on after a drag. Bounds are compared in the local space of the content's parent, and
 * offsetFor gives the correction that brings the content back over the view; drag, wheel and the
 * late update all build on it. While a drag runs, the late update measures velocity from the
 * content's movement, and after the release it uses that velocity to glide or spring back.
 * Position changes made here refresh the scrollbars and then notify listeners, with updatingBars_
 * keeping the bars from feeding back.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/SmoothDamp.h"
#include "engine/ui/UiSpace.h"

namespace engine {
namespace {

// How far past an edge the content shows when pulled `over` units past it: less and less as it
// is pulled further, never more than the view's size.
float rubberBand(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // Pulling 100 units past the edge of a 200 unit view shows about 43. The sign of the pull is
    // kept.
    const float shown = (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize;
    return over < 0.0f ? -shown : shown;
}

}  // namespace

RectTransform* ScrollRect::view() const {
    if (RectTransform* v = viewport_.get()) return v;
    return RectTransform::of(object());
}

RectTransform* ScrollRect::contentParent() const {
    RectTransform* c = content_.get();
    RectTransform* p = c ? c->parentRect() : nullptr;
    // The fallback to the view keeps a usable coordinate space when there is no content or its
    // parent has no rect.
    return p ? p : view();
}

ScrollRect::Bounds ScrollRect::contentBounds(Vector2 delta) const {
    Bounds b;
    RectTransform* c = content_.get();
    if (!c) return b;
    // Taken from the Transform, with delta standing for a move not yet made. Scale counts but
    // rotation does not.
    const Vector3& lp = c->transform().localPosition();
    const Vector3& ls = c->transform().localScale();
    const Vector2 pos = Vector2(lp.x, lp.y) + delta;
    const UiRect r = c->rect();
    const Vector2 a = pos + r.min() * Vector2(ls.x, ls.y);
    const Vector2 z = pos + r.max() * Vector2(ls.x, ls.y);
    // A negative scale swaps the corners, so they are sorted again.
    b.min = glm::min(a, z);
    b.max = glm::max(a, z);
    return b;
}

ScrollRect::Bounds ScrollRect::viewBounds() const {
    Bounds b;
    RectTransform* v = view();
    RectTransform* parent = contentParent();
    if (!v || !parent) return b;
    if (v == parent) {
        const UiRect r = v->rect();
        b.min = r.min();
        b.max = r.max();
        return b;
    }
    // The view may sit elsewhere in the hierarchy, so its corners go through world space into the
    // content parent's space, and the box around them is used.
    const Matrix4 toParent = parent->transform().worldToLocalMatrix();
    bool first = true;
    for (const Vector3& corner : v->worldCorners()) {
        const Vector2 p(toParent * Vector4(corner, 1.0f));
        b.min = first ? p : glm::min(b.min, p);
        b.max = first ? p : glm::max(b.max, p);
        first = false;
    }
    return b;
}

Vector2 ScrollRect::offsetFor(Vector2 delta) const {
    Vector2 offset(0.0f);
    // Unrestricted content has no edges to return to, so the zero offset also switches off
    // clamping and springing.
    if (movementType_ == MovementType::Unrestricted || !content_) return offset;
    const Bounds c = contentBounds(delta);
    const Bounds v = viewBounds();
    const Vector2 pivot = content_->pivot();
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) continue;
        float lo = c.min[a], hi = c.max[a];
        // A content smaller than the view is held as if it were the view's size.
        const float excess = v.size()[a] - (hi - lo);
        // The pivot decides where small content rests. A content height of 100 in a view of 300
        // with pivot y 1 is extended by 200 downwards only, which holds its top at the top of the
        // view.
        if (excess > 0.0f) {
            lo -= excess * pivot[a];
            hi += excess * (1.0f - pivot[a]);
        }
        // With the view spanning 0 to 100 and the content 20 to 320, the gap at the low edge gives
        // an offset of -20.
        if (lo > v.min[a]) offset[a] = v.min[a] - lo;
        else if (hi < v.max[a]) offset[a] = v.max[a] - hi;
    }
    return offset;
}

void ScrollRect::setContentPosition(Vector2 pos) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 current = c->anchoredPosition();
    // An axis that is switched off keeps its present value, whatever the caller asked for.
    if (!horizontal_) pos.x = current.x;
    if (!vertical_) pos.y = current.y;
    if (pos == current) return;
    c->setAnchoredPosition(pos);
    // The bars are brought up to date before the event, so listeners see them matching the
    // content.
    updateScrollbars();
    onValueChanged_.invoke(normalizedPosition());
}

// --- Dragging ------------------------------------------------------------------------------------

void ScrollRect::onInitializePotentialDrag(PointerEvent&) { velocity_ = Vector2(0.0f); }

void ScrollRect::onBeginDrag(PointerEvent& event) {
    RectTransform* parent = contentParent();
    if (event.button != 0 || !content_ || !parent) return;
    // Measuring from the press includes the movement made before the drag began. The parent's
    // space is used because it stays still while the content moves.
    if (!UiSpace::screenToLocal(*parent, event.pressPosition, pointerStart_)) return;
    contentStart_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::onDrag(PointerEvent& event) {
    RectTransform* c = content_.get();
    RectTransform* parent = contentParent();
    if (!dragging_ || !c || !parent) return;
    Vector2 local;
    if (!UiSpace::screenToLocal(*parent, event.position, local)) return;
    // Worked out from the start of the drag instead of step by step, so after an overshoot the
    // content stays lined up with the pointer.
    Vector2 pos = contentStart_ + (local - pointerStart_);
    const Vector2 current = c->anchoredPosition();
    if (!horizontal_) pos.x = current.x;
    if (!vertical_) pos.y = current.y;
    // The offset first puts the content exactly at the edge. Elastic movement then lets part of
    // the pull show again: an offset of -100 in a view of 200 leaves the content about 43 past the
    // edge, on the side it was pulled to.
    const Vector2 offset = offsetFor(pos - current);
    pos += offset;
    if (movementType_ == MovementType::Elastic) {
        const Vector2 viewSize = viewBounds().size();
        for (int a = 0; a < 2; ++a)
            if (offset[a] != 0.0f) pos[a] -= rubberBand(offset[a], viewSize[a]);
    }
    setContentPosition(pos);
}

void ScrollRect::onEndDrag(PointerEvent& event) {
    if (event.button == 0) dragging_ = false;
}

void ScrollRect::onScroll(PointerEvent& event) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vector2 wheel = event.scrollDelta;
    Vector2 pos = c->anchoredPosition();
    if (vertical_) {
        pos.y -= wheel.y * scrollSensitivity_;
        if (horizontal_) pos.x -= wheel.x * scrollSensitivity_;
    } else if (horizontal_) {
        // With horizontal scrolling alone, an ordinary vertical wheel drives it unless the wheel
        // reports sideways movement.
        pos.x += (wheel.x != 0.0f ? -wheel.x : wheel.y) * scrollSensitivity_;
    }
    // Only Clamped is limited here; Elastic content may overshoot and is pulled back by the late
    // update.
    if (movementType_ == MovementType::Clamped) pos += offsetFor(pos - c->anchoredPosition());
    setContentPosition(pos);
}

// --- Frame ---------------------------------------------------------------------------------------

void ScrollRect::onLateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    const float dt = static_cast<float>(time().unscaledDeltaTime);
    // The velocity further down divides by dt.
    if (dt <= 0.0f) return;
    Vector2 pos = c->anchoredPosition();
    if (!dragging_) {
        const Vector2 offset = offsetFor(Vector2(0.0f));
        if (offset != Vector2(0.0f) || velocity_ != Vector2(0.0f)) {
            for (int a = 0; a < 2; ++a) {
                if ((a == 0 && !horizontal_) || (a == 1 && !vertical_)) {
                    velocity_[a] = 0.0f;
                    continue;
                }
                // Past an edge the spring takes over from inertia. It starts from the current
                // velocity, so a glide runs into it without a jump.
                if (movementType_ == MovementType::Elastic && offset[a] != 0.0f) {
                    float v = velocity_[a];
                    pos[a] = smoothDamp(pos[a], pos[a] + offset[a], v, elasticity_, dt);
                    velocity_[a] = std::abs(v) < 1.0f ? 0.0f : v;
                } else if (inertia_) {
                    // The power makes the decay independent of the frame rate: at a rate of 0.25,
                    // two steps of half a second each halve the speed, the same as one step of a
                    // full second.
                    velocity_[a] *= std::pow(decelerationRate_, dt);
                    // Decay alone would never reach zero, so below one unit per second the glide
                    // ends.
                    if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
                    pos[a] += velocity_[a] * dt;
                } else {
                    velocity_[a] = 0.0f;
                }
            }
            if (movementType_ == MovementType::Clamped) {
                // Checks the position about to be set. Hitting an edge stops the motion on that
                // axis only.
                const Vector2 back = offsetFor(pos - c->anchoredPosition());
                pos += back;
                for (int a = 0; a < 2; ++a)
                    if (back[a] != 0.0f) velocity_[a] = 0.0f;
            }
            setContentPosition(pos);
        }
    }
    // Read again because the call above may have moved the content.
    const Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia_ && hasPrevious_) {
        const Vector2 frameVelocity = (now - previousPosition_) / dt;
        // Smooths the velocity so one uneven frame does not decide the glide: a frame of 0.02 s
        // has a weight of 0.2, and from 0.1 s on the frame's velocity is taken whole.
        velocity_ = glm::mix(velocity_, frameVelocity, std::min(1.0f, dt * 10.0f));
    }
    previousPosition_ = now;
    hasPrevious_ = true;
}

// --- Normalized position -------------------------------------------------------------------------

float ScrollRect::normalizedPosition(int axis) const {
    if (axis != 0 && axis != 1) return 0.0f;
    const Bounds c = contentBounds();
    const Bounds v = viewBounds();
    const float hidden = c.size()[axis] - v.size()[axis];
    // Nothing is hidden, so there is no range to divide by; the result just tells which side the
    // content lies to.
    if (hidden <= 0.0f) return v.min[axis] > c.min[axis] ? 1.0f : 0.0f;
    // 0 means the low edges (left or bottom) meet, 1 the high ones. A view of 0 to 100 over
    // content from -150 to 250 hides 300 and gives 0.5. Past an edge the result leaves the range 0
    // to 1.
    return (v.min[axis] - c.min[axis]) / hidden;
}

Vector2 ScrollRect::normalizedPosition() const { return {normalizedPosition(0), normalizedPosition(1)}; }

void ScrollRect::setNormalizedPosition(int axis, float n) {
    RectTransform* c = content_.get();
    if (!c || (axis != 0 && axis != 1)) return;
    const Bounds cb = contentBounds();
    const Bounds v = viewBounds();
    const float hidden = cb.size()[axis] - v.size()[axis];
    if (hidden <= 0.0f) return;
    // The inverse of normalizedPosition: with 300 hidden and the view starting at 0, 0.5 puts the
    // content's low edge at -150.
    const float wantedMin = v.min[axis] - clamp01(n) * hidden;
    Vector2 pos = c->anchoredPosition();
    pos[axis] += wantedMin - cb.min[axis];
    if (pos == c->anchoredPosition()) return;
    // Set directly, because setContentPosition would drop the change on an axis that is switched
    // off for scrolling.
    c->setAnchoredPosition(pos);
    updateScrollbars();
    onValueChanged_.invoke(normalizedPosition());
}

void ScrollRect::setNormalizedPosition(Vector2 n) {
    // Each axis notifies by itself, so listeners can be called twice.
    setNormalizedPosition(0, n.x);
    setNormalizedPosition(1, n.y);
}

// --- Scrollbars ----------------------------------------------------------------------------------

void ScrollRect::updateScrollbars() {
    // While this is set, the bar listeners ignore value changes, so writing to the bars cannot
    // move the content.
    updatingBars_ = true;
    const Bounds c = contentBounds();
    const Bounds v = viewBounds();
    Scrollbar* bars[2] = {horizontalScrollbar_.get(), verticalScrollbar_.get()};
    for (int a = 0; a < 2; ++a) {
        if (!bars[a]) continue;
        const float cs = c.size()[a];
        // The handle shows the visible share: a view of 100 over content of 400 gives 0.25.
        // Content without size fills the bar.
        bars[a]->setSize(cs > 0.0f ? clamp01(v.size()[a] / cs) : 1.0f);
        bars[a]->setValueWithoutNotify(clamp01(normalizedPosition(a)));
    }
    updatingBars_ = false;
}

void ScrollRect::setHorizontalScrollbar(Scrollbar* s) {
    // listenToScrollbars adds listeners to both bars, so both must be dropped first or the other
    // bar would end up with two. When this component is inactive, onEnabled does the listening
    // later.
    forgetScrollbars();
    horizontalScrollbar_ = s;
    if (isActiveAndEnabled()) listenToScrollbars();
}

void ScrollRect::setVerticalScrollbar(Scrollbar* s) {
    forgetScrollbars();
    verticalScrollbar_ = s;
    if (isActiveAndEnabled()) listenToScrollbars();
}

void ScrollRect::listenToScrollbars() {
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        horizontalListener_ = h->onValueChanged().add(
            [this](float v) {
                if (!updatingBars_) setNormalizedPosition(0, v);
            },
            this);
        // Records which bar the listener id belongs to, so that forgetScrollbars removes it from
        // that bar and not from whichever one is assigned by then.
        listenedHorizontal_ = h;
    }
    if (Scrollbar* v = verticalScrollbar_.get()) {
        verticalListener_ = v->onValueChanged().add(
            [this](float value) {
                if (!updatingBars_) setNormalizedPosition(1, value);
            },
            this);
        listenedVertical_ = v;
    }
}

void ScrollRect::forgetScrollbars() {
    if (Scrollbar* h = listenedHorizontal_.get()) h->onValueChanged().remove(horizontalListener_);
    if (Scrollbar* v = listenedVertical_.get()) v->onValueChanged().remove(verticalListener_);
    listenedHorizontal_.reset();
    listenedVertical_.reset();
}

void ScrollRect::onEnabled() {
    // The content may have moved while this was disabled, and that jump must not be taken for drag
    // velocity.
    hasPrevious_ = false;
    listenToScrollbars();
}

void ScrollRect::onDisabled() {
    // Drag calls still arriving for this gesture are ignored until a new drag begins.
    dragging_ = false;
    velocity_ = Vector2(0.0f);
    forgetScrollbars();
}

}  // namespace engine
