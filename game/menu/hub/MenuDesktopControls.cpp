/*
 * Maps key presses onto the handlers of the on-screen controls, so a key passes through the same
 * handler code as a tap. Each frame Escape is dealt with first, then an open panel or the stop
 * flag ends the pass, and only after that can the arrows and Enter reach the hub.
 */
#include "game/menu/hub/MenuDesktopControls.h"

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/Screen.h"
#include "game/core/GameMananger.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiBasic.h"
#include "game/core/panels/UiDraEvent.h"
#include "game/core/panels/UiMananger.h"
#include "game/menu/hub/UiMainPanel.h"

void MenuDesktopControls::onStarted() {
    if (engine::Object* keys = legend.get()) keys->setActive(engine::Screen::of(world()).hasKeyboard());
}

void MenuDesktopControls::press(const engine::Handle<engine::Object>& button) {
    engine::Object* o = button.get();
    // No hit test runs on this path, so a hidden button has to be ruled out here.
    if (!o || !o->activeInHierarchy()) return;
    if (UIEventListener* listener = o->getComponent<UIEventListener>()) listener->OnClick.invoke(o);
}

void MenuDesktopControls::onUpdate() {
    const engine::Input* input = world().findService<engine::Input>();
    UiMainPanel* hub = object().getComponent<UiMainPanel>();
    if (!input || !hub) return;
    UiMananger* panels = UiMananger::Live();
    if (input->keyWentDown("Escape")) {
        if (UiBasic* top = panels ? panels->TopPanel() : nullptr) top->EscapeClose();
        else press(hub->setting);
        return;
    }
    // A panel over the hub owns the keyboard (the game's "a panel is showing" flag).
    const GameMananger* game = hub->game();
    if ((game && game->Get_IsStopGameActivity()) || (panels && panels->TopPanel())) return;
    if (input->keyWentDown("Left")) press(hub->L);
    if (input->keyWentDown("Right")) press(hub->R);
    // The battle button answers through UiDraEvent rather than UIEventListener, so press() would
    // not reach its handler.
    if (input->keyWentDown("Return") || input->keyWentDown("Enter"))
        if (engine::Object* battle = hub->SlierButton.get(); battle && battle->activeInHierarchy())
            if (UiDraEvent* tap = battle->getComponent<UiDraEvent>()) tap->OnUiClik.invoke(battle, 0.0f);
}
