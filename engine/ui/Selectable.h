#pragma once
// Selectable: the base of the widgets the player operates (button, toggle, slider, scrollbar,
// input field). It keeps the interactable switch and follows the pointer to know its state. While
// it is pressed its targetGraphic is drawn darker (kPressedTint over the graphic's own colour), so
// a held button looks held; the tint goes when the press ends or the widget is disabled.
//
// A widget is usable when it is interactable itself and no canvas group above it says otherwise.
// Widgets react to the primary button (0) and to touches only.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
public:
    enum class State { Normal, Highlighted, Pressed, Disabled };
    static constexpr Color kPressedTint{0.7f, 0.7f, 0.7f, 1.0f};

    bool interactable() const { return interactable_; }
    void setInteractable(bool v) { interactable_ = v; }
    bool isInteractable() const;
    State state() const;
    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void setTargetGraphic(Graphic* g);

    void onPointerDown(PointerEvent& event) override;
    void onPointerUp(PointerEvent& event) override;
    void onPointerEnter(PointerEvent& event) override;
    void onPointerExit(PointerEvent& event) override;

protected:
    template <class F>
    static void describeSelectable(F& f) {
        f.field("interactable", &Selectable::interactable_);
        f.field("targetGraphic", &Selectable::targetGraphic_);
    }
    void onDisabled() override;
    // The pointer event is from the primary button or a touch, and the widget is usable.
    bool accepts(const PointerEvent& event) const;

private:
    void setPressed(bool pressed);

    bool interactable_ = true;
    Handle<Graphic> targetGraphic_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace engine
