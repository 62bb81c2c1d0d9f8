/*
 * Passes accepted pointer events to the base widget for its look, then mirrors them into
 * MobileTouchInput, where the firing state can be read.
 */
#include "game/battle/screen/ShootButton.h"

#include "engine/ui/PointerEvent.h"
#include "game/battle/screen/MobileTouchInput.h"

namespace {
// Only the left mouse button (and every finger) presses the button; the right one aims.
bool presses(const engine::PointerEvent& e) { return e.source != engine::PointerSource::Mouse || e.button == 0; }
}  // namespace

void ShootButton::onPointerDown(engine::PointerEvent& e) {
    if (!presses(e)) return;
    Selectable::onPointerDown(e);
    MobileTouchInput::SetButton(MobileTouchInput::kShoot);
}
void ShootButton::onPointerUp(engine::PointerEvent& e) {
    // The same filter as on the press: letting go of the right button while the left one is held
    // does not stop the fire.
    if (!presses(e)) return;
    Selectable::onPointerUp(e);
    MobileTouchInput::SetButtonDown(MobileTouchInput::kShoot);
}
void ShootButton::onDisabled() {
    Selectable::onDisabled();
    MobileTouchInput::SetButtonDown(MobileTouchInput::kShoot);
}
void ShootButton::onDestroyed() { MobileTouchInput::SetButtonDown(MobileTouchInput::kShoot); }
