#pragma once
// BattleDesktopControls: the mouse and keyboard of a desktop window on the battle screen, one
// component on the level's canvas beside UICon. It adds no game logic of its own: every key
// goes through the handler of the on-screen control it stands for.
//
//   left button     presses the on-screen buttons (the fire button is held while it is held);
//                   a left drag outside any button aims through the aim pad, as a finger does
//   right button    a drag anywhere aims, through the aim pad's drag (UITouchMove::Drag)
//   Space           holds the fire button (its pointer down and up)
//   R               the reload button (held down while the key is)
//   Q, wheel        takes up the other carried gun, as picking it from the gun list does
//   Tab             the swap button: shows the gun list, and hides it again
//   Escape          the settings button: opens the settings panel, and closes it again
//
// The battle's keys are not read while the game is paused (a panel over the battle owns the
// keyboard then); only Escape still closes the settings panel, which is what paused it. The key
// legend (`legend`) shows only when the screen reports a keyboard (a desktop window); its text
// (`legendText`) says how the run's mode aims and fires.

#include <string_view>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/battle/screen/ShootButton.h"
#include "game/battle/screen/UITouchMove.h"

class UICon;

namespace engine {
class Object;
}

class BattleDesktopControls final : public engine::Component {
    ENGINE_COMPONENT(BattleDesktopControls)
public:
    template <class F>
    static void describe(F& f) {
        f.field("aimPad", &BattleDesktopControls::aimPad);
        f.field("fireButton", &BattleDesktopControls::fireButton);
        f.field("reloadButton", &BattleDesktopControls::reloadButton);
        f.field("legend", &BattleDesktopControls::legend);
        f.field("legendText", &BattleDesktopControls::legendText);
    }

    // The key legend of a normal run, and of a run that aims by hand (True and Hero).
    static constexpr std::string_view kLegend =
        "Drag (left or right button): aim    Space / FIRE: fire    R: reload\n"
        "Q / wheel: swap gun    Tab: gun list    Esc: settings";
    static constexpr std::string_view kManualLegend =
        "Aim by hand: drag (left or right button)    Space / FIRE: fire\n"
        "Scope: hold FIRE, drag with the right button, let it go to shoot\n"
        "R: reload    Q / wheel: swap gun    Tab: gun list    Esc: settings";

    // The gun id that Q takes up: the other carried gun than the one in hand (0 without a save
    // or a gun controller).
    static int OtherCarriedGun();

    engine::Handle<UITouchMove> aimPad;
    engine::Handle<ShootButton> fireButton;
    engine::Handle<engine::Button> reloadButton;
    engine::Handle<engine::Object> legend;
    engine::Handle<engine::Text> legendText;

protected:
    void onStarted() override;
    void onUpdate() override;
    void onDisabled() override;

private:
    void releaseKeys();
    // Escape over the battle: closes the settings panel when it is shown (true), else nothing.
    bool closeSettings();
    // Tab: hides the gun list when it is shown, else shows it.
    void toggleGunList(UICon& screen);
    bool spaceHolds_ = false;   // Space pressed the fire button and has not let it go yet
    bool reloadHolds_ = false;  // R pressed the reload button and has not let it go yet
};
