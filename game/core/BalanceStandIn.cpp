/*
 * Fills in the result text once at start and connects the button, whose click asks UiMananger for
 * the scene change.
 */
#include "game/core/BalanceStandIn.h"

#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameMananger.h"
#include "game/core/UiMananger.h"

void BalanceStandIn::onStarted() {
    if (engine::Text* text = outcome.get())
        text->setText(GameMananger::Instance && GameMananger::Instance->GetFailure() ? "Victory" : "Defeat");
    // The click handler holds a handle, not `this`, so it does nothing once the screen is gone.
    const engine::Handle<BalanceStandIn> self(this);
    if (engine::Button* b = backButton.get())
        b->onClick().add([self] {
            if (BalanceStandIn* screen = self.get()) screen->Back();
        });
}

void BalanceStandIn::Back() { UiMananger::Get(world()).CutScene("StartScene"); }
