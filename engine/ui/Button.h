#pragma once
// Button: calls its click listeners when tapped (pressed and released over it without dragging)
// while it is usable.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable, public PointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    template <class F>
    static void describe(F& f) {
        describeSelectable(f);
    }

    UiEvent<>& onClick() { return onClick_; }
    void onPointerClick(PointerEvent& event) override;

private:
    UiEvent<> onClick_;
};

}  // namespace engine
