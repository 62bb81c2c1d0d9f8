#pragma once
// BattleDesktopControls: the mouse and keyboard of a desktop window on the battle screen, one
// component on the level's canvas beside UICon. It adds no game logic of its own: every key
// goes through the handler of the on-screen control it stands for.
//
//   left button     presses the on-screen buttons (the fire button is held while it is held);
//                   a left drag outside any button aims through the aim pad, as a finger does
//   right button    a drag anywhere aims, through the aim pad's drag (UITouchMove::Drag)
//   Space           holds the fire button (its pointer down and up)
//   R               the reload button
//   Q, wheel        takes up the other carried gun, as picking it from the gun list does
//   Tab             the swap button: shows the gun list
//   Escape          the settings button
//
// Keys are not read while the game is paused (a panel over the battle owns the keyboard then).
// The key legend (`legend`) shows only when the screen reports a keyboard (a desktop window).

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/battle/screen/ShootButton.h"
#include "game/battle/screen/UITouchMove.h"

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
        f.field("legend", &BattleDesktopControls::legend);
    }

    // The gun id that Q takes up: the other carried gun than the one in hand (0 without a save
    // or a gun controller).
    static int OtherCarriedGun();

    engine::Handle<UITouchMove> aimPad;
    engine::Handle<ShootButton> fireButton;
    engine::Handle<engine::Object> legend;

protected:
    void onStarted() override;
    void onUpdate() override;
    void onDisabled() override;

private:
    void releaseFire();
    bool spaceHolds_ = false;  // Space pressed the fire button and has not let it go yet
};
