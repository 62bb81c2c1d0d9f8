#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::allowsInteraction(object()); }

bool Selectable::accepts(const PointerEvent& event) const { return event.button == 0 && isInteractable(); }

Selectable::State Selectable::state() const {
    if (!isInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::onPointerDown(PointerEvent& event) {
    if (event.button == 0) pressed_ = true;
}

void Selectable::onPointerUp(PointerEvent& event) {
    if (event.button == 0) pressed_ = false;
}

void Selectable::onPointerEnter(PointerEvent&) { hovered_ = true; }
void Selectable::onPointerExit(PointerEvent&) { hovered_ = false; }

void Selectable::onDisabled() {
    pressed_ = false;
    hovered_ = false;
}

}  // namespace engine
