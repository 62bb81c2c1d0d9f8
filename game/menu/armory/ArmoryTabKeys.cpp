/*
 * Turns number-key presses into tab toggles. Each update walks the toggle list and switches on the
 * one whose position matches a pressed key, unless a panel has stopped the game's activity or a
 * drag is in progress.
 */
#include "game/menu/armory/ArmoryTabKeys.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameMananger.h"

bool ArmoryTabKeys::dragging() const {
    const engine::EventSystem* events = world().findService<engine::EventSystem>();
    if (!events) return false;
    for (int button = 0; button < engine::Input::kButtonCount; ++button)
        if (events->isDragging(engine::PointerSource::Mouse, button)) return true;
    for (int finger = 0; finger < 10; ++finger)
        if (events->isDragging(engine::PointerSource::Touch, finger)) return true;
    return false;
}

void ArmoryTabKeys::onUpdate() {
    const engine::Input* input = world().findService<engine::Input>();
    if (!input) return;
    // A panel over the menu has the keys (its own close key among them); the tabs wait.
    if (const GameMananger* game = GameMananger::Instance; game && game->Get_IsStopGameActivity()) return;
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        // Keys are named from 1 while the list counts from 0, so entry 0 answers to key "1" and
        // entry 4 to "5".
        if (!input->keyWentDown(std::to_string(i + 1))) continue;
        engine::Toggle* toggle = toggles[i].get();
        // The drag test comes last because it polls every mouse button and ten fingers; it runs
        // just for a pressed key whose toggle could change.
        if (!toggle || !toggle->isActiveAndEnabled() || toggle->isOn() || dragging()) continue;
        toggle->setIsOn(true);
    }
}
