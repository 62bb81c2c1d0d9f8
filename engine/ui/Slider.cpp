/*
 * Keeps a value within a range and shows it as anchors on the fill and handle rects. Presses and
 * drags become a fraction of the sliding area, which setNormalizedValue maps to the range. Value
 * and range changes then pass through set, which clamps, stores, updates the visuals and notifies
 * last, so listeners read the new value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"

namespace engine {

float Slider::clamped(float v) const {
    if (!std::isfinite(v)) v = minValue_;
    // std::clamp needs its bounds in order, so sorting them lets minValue exceed maxValue for a
    // slider that runs downwards.
    v = std::clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::set(float v, bool notify) {
    const float c = clamped(v);
    const bool changed = c != value_;
    value_ = c;
    updateVisuals();
    if (changed && notify) onValueChanged_.invoke(value_);
}

void Slider::setValue(float v) { set(v, true); }
void Slider::setValueWithoutNotify(float v) { set(v, false); }

void Slider::setMinValue(float v) {
    minValue_ = v;
    set(value_, true);
}

void Slider::setMaxValue(float v) {
    // Setting the value again clamps it and moves the visuals even if it stays the same: 5 sits at
    // 0.5 of 0..10 but at 0.25 of 0..20.
    maxValue_ = v;
    set(value_, true);
}

void Slider::setWholeNumbers(bool v) {
    wholeNumbers_ = v;
    set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero.
    if (minValue_ == maxValue_) return 0.0f;
    return clamp01(inverseLerp(minValue_, maxValue_, value_));
}

// On a range of 10..20, 0.25 gives 12.5, which becomes 13 with whole numbers.
void Slider::setNormalizedValue(float n) { setValue(minValue_ + (maxValue_ - minValue_) * clamp01(n)); }

void Slider::setDirection(Direction d) {
    direction_ = d;
    updateVisuals();
}

void Slider::setFillRect(RectTransform* r) {
    fillRect_ = r;
    updateVisuals();
}

void Slider::setHandleRect(RectTransform* r) {
    handleRect_ = r;
    updateVisuals();
}

void Slider::onCreated() { set(value_, false); }

void Slider::updateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        if (reversed()) lo[a] = 1.0f - n;
        else hi[a] = n;
        fill->setAnchors(lo, hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo(0.0f), hi(1.0f);
        // Equal anchors pin the handle to one point along the axis, while it still spans the area
        // across it.
        lo[a] = hi[a] = reversed() ? 1.0f - n : n;
        handle->setAnchors(lo, hi);
    }
}

void Slider::setFromPointer(const PointerEvent& event) {
    // The area the handle or fill slides in; the slider itself when it has neither.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect_.get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect_.get()) area = f->parentRect();
    if (!area) area = RectTransform::of(object());
    if (!area) return;
    Vector2 local;
    if (!UiSpace::screenToLocal(*area, event.position, local)) return;
    const UiRect r = area->rect();
    const int a = axis();
    const float length = r.size()[a];
    if (length <= 0.0f) return;
    // A pointer 50 units into a 200 unit area gives 0.25, or 0.75 when reversed.
    float n = clamp01((local[a] - r.min()[a]) / length);
    if (reversed()) n = 1.0f - n;
    setNormalizedValue(n);
}

void Slider::onPointerDown(PointerEvent& event) {
    Selectable::onPointerDown(event);
    if (accepts(event)) setFromPointer(event);
}

void Slider::onDrag(PointerEvent& event) {
    if (accepts(event)) setFromPointer(event);
}

}  // namespace engine
