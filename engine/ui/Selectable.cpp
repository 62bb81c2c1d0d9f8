/*
 * Tracks press and hover from pointer events and derives the state on demand. Press changes go
 * through setPressed, which keeps the flag and the graphic's tint in step.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvent.h"

namespace engine {

bool Selectable::isInteractable() const { return interactable_ && CanvasGroup::allowsInteraction(object()); }

bool Selectable::accepts(const PointerEvent& event) const { return event.button == 0 && isInteractable(); }

Selectable::State Selectable::state() const {
    // The order sets priority: disabled hides a press, and a press hides hovering.
    if (!isInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    return State::Normal;
}

void Selectable::setTargetGraphic(Graphic* g) {
    // A graphic replaced during a press would otherwise stay dark, since later releases tint just
    // the new one.
    if (Graphic* old = targetGraphic_.get(); old && old != g) old->setTint(Color::white());
    targetGraphic_ = g;
    if (g) g->setTint(pressed_ ? kPressedTint : Color::white());
}

void Selectable::setPressed(bool pressed) {
    pressed_ = pressed;
    if (Graphic* g = targetGraphic_.get()) g->setTint(pressed ? kPressedTint : Color::white());
}

void Selectable::onPointerDown(PointerEvent& event) {
    if (event.button == 0) setPressed(true);
}

void Selectable::onPointerUp(PointerEvent& event) {
    if (event.button == 0) setPressed(false);
}

void Selectable::onPointerEnter(PointerEvent&) { hovered_ = true; }
void Selectable::onPointerExit(PointerEvent&) { hovered_ = false; }

// Clears both flags so that the widget does not come back pressed or highlighted.
void Selectable::onDisabled() {
    setPressed(false);
    hovered_ = false;
}

}  // namespace engine
