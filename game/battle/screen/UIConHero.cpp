// UICon's Hero calls, handed to the Hero panels of the level (HeroScreen) when a Hero run has
// them, so the body, the gun controller and the settings panel only ever talk to the battle screen.

#include "game/battle/hero/HeroScreen.h"
#include "game/battle/screen/UICon.h"

void UICon::ResetSkillUiShow() {
    if (HeroScreen* hero = HeroScreen::instance) hero->ResetSkillUiShow();
}

void UICon::HeroSkillStep(std::function<void()> done) {
    if (HeroScreen* hero = HeroScreen::instance) {
        hero->SkillInfo(std::move(done));
        return;
    }
    if (done) done();
}

void UICon::HeroResetUiShow() {
    if (HeroScreen* hero = HeroScreen::instance) hero->HeroResetUiShow();
}

void UICon::GameResurrection(std::function<void()> close, std::function<void()> revive) {
    if (HeroScreen* hero = HeroScreen::instance) {
        hero->GameResurrection(std::move(close), std::move(revive));
        return;
    }
    if (close) close();
}

void UICon::OpenHeroExitHitPanel(std::function<void()> action) {
    if (HeroScreen* hero = HeroScreen::instance) {
        hero->OpenHeroExitHitPanel(std::move(action));
        return;
    }
    if (action) action();
}
