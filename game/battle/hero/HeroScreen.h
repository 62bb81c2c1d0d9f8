#pragma once
// HeroScreen: what the battle screen adds in a Hero run. It sits on the battle canvas beside UICon
// and, in a Hero run only, puts the Hero panels (the `panels` template) under the canvas when it
// is created: the skill step of a level (the level's place in its section, the three skill cards
// and the pause while the player picks), the owned-skill icons, the run's gold counter and spare
// magazines, the Hero hit points, the revive offer paid by a rewarded video and the confirmation
// before leaving the run. Outside a Hero run it does nothing.
//
// UICon hands it the Hero calls (UICon::HeroSkillStep and the others forward here), so the body,
// the gun controller and the settings panel keep talking to the battle screen. The pick, the
// revive offer and the exit confirmation are modal: they set the time scale to 0, animate on
// unscaled time, and whoever closes them sets it back to 1.
//
// Panel layout (children of the template's root, found by name when it is put in place):
//   skillConObj/levelsliderCon (child "Text" and three sliders), skillConObj/skillIconCon (four
//   icon slots), skillConObj/Gold/Text, skillConObj/Bullet/Text, skillConObj/Hp (two sliders and
//   "Text"); skillButonConObj (the pick; its image dims the view) with buttoncon (three cards,
//   each a Button with children "Icon", "Text" and "Des"); ResurrectionPanel (children
//   "Resurrection" and "ButtonExit"); HeroExitPanel (children "Bg", "ButtonExit", "ButtonCancel").

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/data/ClassEnumGameData.h"
#include "game/core/data/ClassEnumHeroData.h"
#include "game/core/data/SkillType.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class HeroScreen final : public engine::Component {
    ENGINE_COMPONENT(HeroScreen)
public:
    template <class F>
    static void describe(F& f) {
        f.field("panels", &HeroScreen::panels);
        f.field("normalStatus", &HeroScreen::normalStatus);
    }

    // The Hero panels of the level being played; null outside a Hero run.
    static HeroScreen* instance;

    // ---- The Hero calls of the battle screen -----------------------------------------------
    // The skill step of the level: `start` (the body's Hero set-up) runs when the level starts,
    // at once on a level without a pick, after the pick on the others.
    void SkillInfo(std::function<void()> start);
    // Draws a card's skill: a skill not yet offered on this level (Gold only while not owned).
    ::SkillType GetSKillType();
    // The gold counter, the magazines and the owned-skill icons.
    void SkillInfoReset();
    // The gold counter counts up to the run's kill gold (each kill of a Hero run).
    void ResetAward();
    // The spare magazines text: "x" and the run's count.
    void ResetSkillUiShow();
    // The Hero hit points: text and bars move to the body's hit points.
    void HeroResetUiShow();
    // The revive offer after a death: `close` gives up (the battle is lost), `resurrection`
    // revives; a paid video (HeroResurrection) revives.
    void GameResurrection(std::function<void()> close, std::function<void()> resurrection);
    // The video has paid: the offer closes, then `resurrection` runs and the displays follow.
    void FUHUO(std::function<void()> resurrection);
    // The displays after a revive, the time scale back to 1, the revive protection ends 5 s later.
    void ResetEvent();
    // The confirmation before leaving the run (opened by the settings panel while it holds the
    // game paused): "ButtonExit" runs `action` (the settings panel's leave path; without one the
    // scene flow's leave path), "ButtonCancel" closes it and resumes.
    void OpenHeroExitHitPanel(std::function<void()> action);

    // Where a level stands in its section of 11: 1 to 11.
    static int LevelPosition(int sceneIndex);
    // Whether a level at `position` offers the skill pick (1, 3, 6 and 9).
    static bool OffersPick(int position) { return position == 1 || position % 3 == 0; }

    // ---- What the screen shows (the driver and tests read it) -------------------------------
    bool pickOpen() const;      // the cards are up and can be clicked
    bool reviveOpen() const;    // the revive offer is up
    bool exitOpen() const;      // the exit confirmation is up
    std::vector<::SkillType> offered;  // the skills of the cards, card 0 first
    std::vector<engine::Handle<engine::Button>> cards;
    engine::Handle<engine::Button> reviveButton, giveUpButton;  // the revive offer's
    engine::Handle<engine::Button> exitButton, cancelButton;    // the exit confirmation's
    int picks = 0;        // cards picked on this screen
    int offers = 0;       // revive offers opened on this screen
    int revives = 0;      // revives completed on this screen

    // The template the panels come from (a scene value).
    std::shared_ptr<const engine::Template> panels;
    // The battle screen's own hit-point box, hidden in a Hero run: the Hero status in its place
    // shows the hit points (a scene value).
    engine::Handle<engine::Object> normalStatus;

    // Fields of the panels, found when they are put in place.
    engine::Handle<engine::Object> HeroExitPanel, skillConObj, skillButonConObj, ResurrectionPanel;
    engine::Handle<engine::Text> bulletcount, gorldCountText, heroSliderText, HpText;
    std::vector<engine::Handle<engine::Slider>> HeroSlider;
    engine::Handle<engine::Slider> playerHpSlider, playerHpSlider2;
    engine::Handle<engine::Transform> buttoncon, skillIconCon, levelsliderCon;
    int showHp = 0;  // the hit points from which the next floating damage number counts
    ClassEnum::HeroData* heroData = nullptr;  // the run record (owned by the skill manager)
    ClassEnum::GameData* gameData = nullptr;  // the battle's counters (owned by the game manager)
    engine::Tween ResetAwardTween;
    std::optional<std::vector<::SkillType>> idlist;  // skills still to offer; none until needed

    static constexpr int kCardFontSize = 20;
    static constexpr float kGoldPerKill = 10.0f;
    static constexpr float kGoldSkillFactor = 1.3f;
    static constexpr float kReviveProtectionSeconds = 5.0f;
    static constexpr int kIconSlots = 4;
    static constexpr int kHeroReviveAd = 7;  // the rewarded video's purpose: the Hero revive

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    void placePanels();
    // SkillInfo's steps: the cards get their skills (drawn card by card), then either the pick
    // opens (scaled in on real time, pausing the level unless a card is clicked meanwhile) or the
    // level starts at once; last the section's progress (`p` of 11, three sliders per third).
    void dealCards();
    void openPick(engine::Object& pickPanel);
    void startWithoutPick();
    void showSectionProgress(int p);
    void pick(std::size_t card);
    void leaveBySceneFlow();
    float goldFactor() const;
    float killGold() const;
    void showPlayerHp(float hp, float ratio);

    std::function<void()> start_;  // the body's set-up, run once when the level starts
    bool levelStarted_ = false;
    bool placed_ = false;
    engine::Tween hpTween_, hpTween2_, protectionTween_;
};
