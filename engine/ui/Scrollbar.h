#pragma once
// Scrollbar: a handle of `size` (a fraction of the bar) at `value` (0 at the start, 1 at the end)
// along its sliding area, the handle's parent. Dragging or pressing moves the value;
// numberOfSteps above 1 snaps it to that many positions. onValueChanged reports every change,
// from the pointer or from code. A scroll view drives and follows its scrollbars.

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Scrollbar final : public Selectable, public DragHandler {
    ENGINE_COMPONENT(Scrollbar)
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    template <class F>
    static void describe(F& f) {
        describeSelectable(f);
        f.field("handleRect", &Scrollbar::handleRect_);
        f.field("direction", &Scrollbar::direction_);
        f.field("value", &Scrollbar::value_);
        f.field("size", &Scrollbar::size_);
        f.field("numberOfSteps", &Scrollbar::numberOfSteps_);
    }

    float value() const { return value_; }
    void setValue(float v);
    void setValueWithoutNotify(float v);
    float size() const { return size_; }
    void setSize(float s);
    int numberOfSteps() const { return numberOfSteps_; }
    void setNumberOfSteps(int n);
    Direction direction() const { return direction_; }
    void setDirection(Direction d);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void setHandleRect(RectTransform* r);
    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    void onPointerDown(PointerEvent& event) override;
    void onDrag(PointerEvent& event) override;

protected:
    void onCreated() override;

private:
    float snapped(float v) const;
    void set(float v, bool notify);
    void updateVisuals();
    void setFromPointer(const PointerEvent& event);
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    Handle<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float value_ = 0.0f;
    float size_ = 0.2f;
    int numberOfSteps_ = 0;
    UiEvent<float> onValueChanged_;
};

}  // namespace engine
