#pragma once
// BalanceStandIn: the screen of "BalanceScene" until the results panel exists. It says whether
// the battle was won and its button returns to the menu through UiMananger::CutScene, as the
// results panel does. It pays nothing.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"


class BalanceStandIn final : public engine::Component {
    ENGINE_COMPONENT(BalanceStandIn)
public:
    template <class F>
    static void describe(F& f) {
        f.field("outcome", &BalanceStandIn::outcome);
        f.field("backButton", &BalanceStandIn::backButton);
    }

    // Back to "StartScene" at the end of this frame.
    void Back();

    engine::Handle<engine::Text> outcome;  // "Victory" or "Defeat"
    engine::Handle<engine::Button> backButton;

protected:
    void onStarted() override;
};
