/*
 * Polls keys, wheel and right drag once per update and forwards them to the handlers of the
 * on-screen controls. Space and R work in two steps: the press sends a pointer down and sets a
 * flag, and the key-up, a pause or a disable sends the matching pointer up. The pause test comes
 * first in the update, then aiming and the held keys, and last the actions that need UICon.
 */
#include "game/battle/screen/BattleDesktopControls.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerEvent.h"
#include "engine/visual/Screen.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/screen/CutGunPanel.h"
#include "game/battle/screen/ShootButton.h"
#include "game/battle/screen/UICon.h"
#include "game/battle/screen/UITouchMove.h"
#include "game/core/GameMananger.h"
#include "game/core/panels/UiBasic.h"
#include "game/core/panels/UISettingPanel.h"
#include "game/core/panels/UiMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"

namespace {
// A key press stands in for a primary-button tap on the control.
engine::PointerEvent keyTap() {
    engine::PointerEvent e;
    e.source = engine::PointerSource::Mouse;
    e.button = 0;
    return e;
}
}  // namespace

int BattleDesktopControls::OtherCarriedGun() {
    const PlayerCon* con = PlayerCon::_instance;
    const SaveManangr* store = SaveManangr::Get();
    if (!con || !store) return 0;
    const PlayerInfo& p = store->PlayerInfo();
    // With HandA 3 and HandB 7, holding 3 gives 7 and holding 7 gives 3. A gun in hand that
    // matches neither slot gives HandA.
    return con->_gundata.ID == p.HandA ? p.HandB : p.HandA;
}

void BattleDesktopControls::onStarted() {
    if (engine::Object* keys = legend.get()) keys->setActive(engine::Screen::of(world()).hasKeyboard());
    const GameMananger* game = GameMananger::Instance;
    if (engine::Text* text = legendText.get())
        text->setText(std::string(game && game->GetIsManual() ? kManualLegend : kLegend));
}

// Key-ups are read only in onUpdate, so a key still down at this moment would otherwise leave its
// button pressed.
void BattleDesktopControls::onDisabled() { releaseKeys(); }

void BattleDesktopControls::releaseKeys() {
    engine::PointerEvent e = keyTap();
    // The flag drops before the handler runs and even when the button is gone, so repeated calls
    // send one pointer up at most.
    if (spaceHolds_) {
        spaceHolds_ = false;
        if (ShootButton* fire = fireButton.get()) fire->onPointerUp(e);
    }
    if (reloadHolds_) {
        reloadHolds_ = false;
        if (engine::Button* reload = reloadButton.get()) reload->onPointerUp(e);
    }
}

bool BattleDesktopControls::closeSettings() {
    UiBasic* panel = UiMananger::Get(world()).GetUibasic(ClassEnum::UIType::UISettingPanel);
    auto* settings = dynamic_cast<UISettingPanel*>(panel);
    // A null panel stays null through the cast, so this one test covers a missing panel, one of
    // another class and a hidden one.
    if (!settings || !settings->object().activeInHierarchy()) return false;
    settings->PanelClose();  // the panel's own close button: stores, closes, time scale 1
    return true;
}

void BattleDesktopControls::toggleGunList(UICon& screen) {
    if (engine::Object* list = screen._CutGunPanrl.get(); list && list->activeSelf()) {
        if (CutGunPanel* panel = list->getComponent<CutGunPanel>()) panel->Hide();
        else list->setActive(false);
        return;
    }
    screen.OnSwapButtonDown();
}

void BattleDesktopControls::onUpdate() {
    const engine::Input* input = world().findService<engine::Input>();
    if (!input) return;
    if (world().time().timeScale <= 0.0) {
        // Key-ups are not read while paused, so held buttons are let go here. This runs on every
        // paused update; after the first, the cleared flags make it do nothing.
        releaseKeys();
        if (input->keyWentDown("Escape")) closeSettings();
        return;
    }
    // A right drag aims wherever it starts, buttons included.
    if (UITouchMove* pad = aimPad.get(); pad && input->pointerHeld(1) && !input->pointerWentDown(1)) {
        const engine::Vector2 d = input->pointerDelta();
        if (d.x != 0.0f || d.y != 0.0f) pad->Drag(d.x, d.y);
    }
    engine::PointerEvent tap = keyTap();
    if (input->keyWentDown("Space"))
        if (ShootButton* fire = fireButton.get()) {
            fire->onPointerDown(tap);
            spaceHolds_ = true;
        }
    // The flag test drops a key-up whose button was already released, for example by a pause that
    // began while Space was down.
    if (input->keyWentUp("Space") && spaceHolds_) {
        spaceHolds_ = false;
        if (ShootButton* fire = fireButton.get()) fire->onPointerUp(tap);
    }
    // R shows the reload button held for as long as the key is down.
    if (input->keyWentDown("R"))
        if (engine::Button* reload = reloadButton.get()) {
            reload->onPointerDown(tap);
            reloadHolds_ = true;
        }
    if (input->keyWentUp("R") && reloadHolds_) {
        reloadHolds_ = false;
        if (engine::Button* reload = reloadButton.get()) reload->onPointerUp(tap);
    }
    UICon* screen = UICon::instance;
    if (!screen) return;
    if (input->keyWentDown("R")) screen->OnReloadButtonDown();
    if (input->keyWentDown("Tab")) toggleGunList(*screen);
    // The order matters: a press that closes the settings panel makes closeSettings return true,
    // so the same press does not open it again.
    if (input->keyWentDown("Escape") && !closeSettings()) screen->OnSettingButtonClick();
    // Both scroll directions count alike, since there is just one other gun to change to.
    const bool wheel = input->scrollDelta().y != 0.0f;
    if (input->keyWentDown("Q") || wheel) {
        PlayerCon* con = PlayerCon::_instance;
        const int other = OtherCarriedGun();
        // One change at a time: a second request while the new gun is being taken up is dropped.
        if (con && other != 0 && !con->isRoutineRunning("NewToChangeWeapon")) con->TryOutNewWeapons(other);
    }
}
