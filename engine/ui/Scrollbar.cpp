/*
 * Converts between a value and the handle's anchors. Presses and drags go through setFromPointer
 * to setValue, and value changes meet in set, which snaps, stores, places the handle and then
 * notifies. Size and direction changes just place the handle again.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"

namespace engine {

float Scrollbar::snapped(float v) const {
    v = std::isfinite(v) ? clamp01(v) : 0.0f;
    // The ends count as positions, so 5 steps leave 4 gaps: 0.6 * 4 rounds to 2 and gives 0.5.
    if (numberOfSteps_ > 1) {
        const float steps = static_cast<float>(numberOfSteps_ - 1);
        v = std::round(v * steps) / steps;
    }
    return v;
}

void Scrollbar::set(float v, bool notify) {
    const float s = snapped(v);
    const bool changed = s != value_;
    value_ = s;
    // Runs even when the value is unchanged, so onCreated places the handle for a value equal to
    // the stored one.
    updateVisuals();
    if (changed && notify) onValueChanged_.invoke(value_);
}

void Scrollbar::setValue(float v) { set(v, true); }
void Scrollbar::setValueWithoutNotify(float v) { set(v, false); }

void Scrollbar::setSize(float s) {
    size_ = std::isfinite(s) ? clamp01(s) : 0.0f;
    updateVisuals();
}

void Scrollbar::setNumberOfSteps(int n) {
    numberOfSteps_ = std::max(0, n);
    set(value_, true);
}

void Scrollbar::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Scrollbar::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

void Scrollbar::onCreated() { set(value_, false); }

void Scrollbar::updateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    const int a = axis();
    // The start travels over what the handle leaves free: at size 0.2, value 1 spans 0.8 to 1.0,
    // or 0 to 0.2 when reversed.
    const float start = (reversed() ? 1.0f - value_ : value_) * (1.0f - size_);
    Vector2 lo(0.0f), hi(1.0f);
    lo[a] = start;
    hi[a] = start + size_;
    handle->setAnchors(lo, hi);
}

void Scrollbar::setFromPointer(const PointerEvent& event) {
    RectTransform* handle = handleRect_.get();
    RectTransform* area = handle ? handle->parentRect() : nullptr;
    if (!area) return;
    Vector2 local;
    if (!UiSpace::screenToLocal(*area, event.position, local)) return;
    const UiRect r = area->rect();
    const int a = axis();
    const float free = r.size()[a] * (1.0f - size_);
    // A handle that fills the area has no travel, and this avoids dividing by zero.
    if (free <= 0.0f) return;
    // The handle's centre follows the pointer.
    float v = (local[a] - r.min()[a] - r.size()[a] * size_ * 0.5f) / free;
    if (reversed()) v = 1.0f - v;
    setValue(v);
}

void Scrollbar::onPointerDown(PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (accepts(event)) setFromPointer(event);
}

void Scrollbar::onDrag(PointerEvent& event) {
    if (accepts(event)) setFromPointer(event);
}

}  // namespace engine
