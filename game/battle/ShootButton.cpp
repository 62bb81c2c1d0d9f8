/*
 * Turns presses on the button into the shared kShoot input. Disabling or destroying it makes the
 * same call as lifting the finger, so a press isn't left held when no pointer-up arrives.
 */
#include "game/battle/ShootButton.h"

#include "game/battle/MobileTouchInput.h"

void ShootButton::onPointerDown(engine::PointerEvent&) { MobileTouchInput::SetButton(MobileTouchInput::kShoot); }
void ShootButton::onPointerUp(engine::PointerEvent&) { MobileTouchInput::SetButtonDown(MobileTouchInput::kShoot); }
void ShootButton::onDisabled() { MobileTouchInput::SetButtonDown(MobileTouchInput::kShoot); }
void ShootButton::onDestroyed() { MobileTouchInput::SetButtonDown(MobileTouchInput::kShoot); }
