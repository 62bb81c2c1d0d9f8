/*
 * Polls the keyboard in each update and turns key edges into pointer events on the fire button, a
 * reload event or a quit request.
 */
#include "game/battle/screen/FiringRangeKeys.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "game/core/events/EventManager.h"

namespace {
engine::PointerEvent keyPress() {
    engine::PointerEvent e;
    e.source = engine::PointerSource::Mouse;
    e.button = 0;
    return e;
}
}  // namespace

void FiringRangeKeys::releaseFire() {
    // A hold begun by mouse or finger is left alone, because the flag is set just for presses made
    // here.
    if (!spaceHolds_) return;
    spaceHolds_ = false;
    engine::PointerEvent e = keyPress();
    if (ShootButton* fire = fireButton.get()) fire->onPointerUp(e);
}

void FiringRangeKeys::onUpdate() {
    const engine::Input* input = world().findService<engine::Input>();
    if (!input) return;
    if (input->keyWentDown("Escape")) {
        world().requestQuit();
        return;
    }
    if (input->keyWentDown("Space"))
        if (ShootButton* fire = fireButton.get()) {
            engine::PointerEvent e = keyPress();
            fire->onPointerDown(e);
            spaceHolds_ = true;
        }
    // Tested after the press, so a tap that begins and ends within one frame still lets go.
    if (input->keyWentUp("Space")) releaseFire();
    if (input->keyWentDown("R")) EventManager::Send(UIButtonEvent::btn_HuandanDown);
}
