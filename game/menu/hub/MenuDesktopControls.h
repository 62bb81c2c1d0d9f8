#pragma once
// MenuDesktopControls: the mouse and keyboard of a desktop window on the menu hub, one component
// on the hub's object. It adds no game logic of its own: every key goes through the handler of
// the on-screen control it stands for.
//
//   left button     presses the on-screen buttons, tabs and nodes, and drags the chapter strip
//   wheel           over the chapter strip: one chapter back (up) or forward (down), the way a
//                   drag past half a card does (CenterOnChild_byDoTween::onScroll)
//   Left, Right     the chapter arrows, only while the arrow is shown
//   Enter           the battle button (its own handler, with its gates)
//   Escape          closes the panel in front (its own close handler); with none open, opens
//                   the settings as the settings button does
//
// While a panel is open over the hub only Escape is read. The key legend (`legend`) shows only
// when the screen reports a keyboard (a desktop window).

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class Object;
}
class UiMainPanel;

class MenuDesktopControls final : public engine::Component {
    ENGINE_COMPONENT(MenuDesktopControls)
public:
    template <class F>
    static void describe(F& f) {
        f.field("legend", &MenuDesktopControls::legend);
    }

    engine::Handle<engine::Object> legend;

protected:
    void onStarted() override;
    void onUpdate() override;

private:
    // A click on `button` through its own click handlers, when it is shown.
    static void press(const engine::Handle<engine::Object>& button);
};
