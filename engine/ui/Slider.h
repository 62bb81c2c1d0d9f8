#pragma once
// Slider: a value between minValue and maxValue (whole numbers when told), shown by a fill rect
// stretched from the start to the value and a handle placed at it. Pressing or dragging sets the
// value from the pointer's place along the slider. onValueChanged reports every change of the
// value, from the pointer or from code (setValue, and a range change that clamps it).

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Slider final : public Selectable, public DragHandler {
    ENGINE_COMPONENT(Slider)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    template <class F>
    static void describe(F& f) {
        describeSelectable(f);
        f.field("fillRect", &Slider::fillRect_);
        f.field("handleRect", &Slider::handleRect_);
        f.field("direction", &Slider::direction_);
        f.field("minValue", &Slider::minValue_);
        f.field("maxValue", &Slider::maxValue_);
        f.field("wholeNumbers", &Slider::wholeNumbers_);
        f.field("value", &Slider::value_);
    }

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void setMinValue(float v);
    void setMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool v);
    // 0 at minValue, 1 at maxValue.
    float normalizedValue() const;
    void setNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void setFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;

protected:
    void onCreated() override;

private:
    float clamped(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(const PointerEvent& event);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Handle<RectTransform> fillRect_;
    Handle<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
