// The battle screen's Hero panels, made from the shipped layout: the level's place in its section,
// the skill pick's pause and single pick, the cards drawn, the gold counter and icons, the revive
// offer (one video, one revive, the protection) and the exit confirmation.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/scene/SceneDocument.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/hero/HeroScreen.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/GameMananger.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

// Returns null when the layout cannot be read. Each call parses the file again, so screens do not
// share a template.
std::shared_ptr<const engine::Template> shippedPanels() {
    const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources/Prefabs/HeroPanels.json");
    if (!text) return nullptr;
    return engine::Template::fromJson(engine::Json::parse(*text), nullptr, "Prefabs/HeroPanels");
}

// Puts a GameMananger in Hero mode and loads the skill rows before SkillMananger::OnEnable, after
// which the run's hero data is fetched. Tests choose a level through screenAt and then call the
// screen's methods directly.
class HeroScreenTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        engine::Object* holder = world.createObject("GameMananger");
        holder->setActive(false);  // only its state is needed, not its start-up
        game = holder->addComponent<GameMananger>();
        // With an argument, this and similar Get methods store the value, as GetSceneIndex does in
        // screenAt.
        game->GetGameType(ClassEnum::GameType::Hero);
        // Set by hand, because the inactive holder does not run its start-up.
        GameMananger::Instance = game;
        Data::skillDatas(heroSkillRows());
        Skill::SkillMananger::OnEnable();
        run = Skill::SkillMananger::GetHero();
    }
    void TearDown() override {
        // Cleared before the base fixture is torn down, so the static pointer does not outlive the
        // object it names.
        GameMananger::Instance = nullptr;
        FiringRangeTest::TearDown();
    }
    // The level is stored first, and the canvas stays inactive until panels is assigned, so the
    // screen finds both when it is activated. The world owns the returned screen; the reference
    // ends with its canvas.
    HeroScreen& screenAt(int level) {
        game->GetSceneIndex(level);
        engine::Object* canvas = world.createObject("Canvas");
        canvas->setActive(false);
        HeroScreen* hero = canvas->addComponent<HeroScreen>();
        hero->panels = shippedPanels();
        canvas->setActive(true);
        return *hero;
    }
    // Real time passes with the game clock as the screen leaves it (paused or not).
    void realSeconds(double seconds) {
        // Counts frames rather than game time, so it also advances while timeScale is 0: 0.3 s is
        // about 18 frames.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) frame();
    }
    GameMananger* game = nullptr;
    ClassEnum::HeroData* run = nullptr;
    // How often the screen has called the start action given to SkillInfo.
    int starts = 0;
};

// The battle screen's own hit-point box gives way to the Hero status, which shows the hit points.
TEST_F(HeroScreenTest, TheNormalStatusIsHiddenOnceTheHeroPanelsAreInPlace) {
    game->GetSceneIndex(1);
    engine::Object* canvas = world.createObject("Canvas");
    engine::Object* status = world.createObject("Health", &canvas->transform());
    canvas->setActive(false);
    HeroScreen* hero = canvas->addComponent<HeroScreen>();
    hero->panels = shippedPanels();
    // Assigned before activation, since the status is expected to be hidden by the activation
    // alone; SkillInfo is not called here.
    hero->normalStatus = status;
    canvas->setActive(true);
    EXPECT_TRUE(hero->skillConObj.get() && hero->skillConObj.get()->activeSelf());
    EXPECT_FALSE(status->activeSelf());
}

// Sections are 11 levels long and positions count from 1, so level 12 is position 1 again. Levels
// 14, 17 and 20 become positions 3, 6 and 9 and offer a pick, while 13 becomes position 2 and does
// not.
TEST_F(HeroScreenTest, OnlyLevelsAtPositionsOneThreeSixAndNineOfTheirSectionOfferThePick) {
    for (int level : {1, 3, 6, 9, 12, 14, 17, 20}) EXPECT_TRUE(HeroScreen::OffersPick(HeroScreen::LevelPosition(level))) << level;
    for (int level : {2, 4, 5, 7, 8, 10, 11, 13, 22})
        EXPECT_FALSE(HeroScreen::OffersPick(HeroScreen::LevelPosition(level))) << level;
    EXPECT_EQ(HeroScreen::LevelPosition(11), 11);
    EXPECT_EQ(HeroScreen::LevelPosition(12), 1);
    EXPECT_EQ(HeroScreen::LevelPosition(22), 11);
}

// The three segments show the place within a group of three. Position 11 is the second in its
// group (10, 11, 12), so two are full; position 3 closes its group and fills all three.
struct ProgressCase {
    int level;
    const char* text;
    std::array<float, 3> segments;
};

// WithParamInterface adds the parameter alone, because HeroScreenTest already brings in
// testing::Test.
class HeroProgressTest : public HeroScreenTest, public testing::WithParamInterface<ProgressCase> {};

TEST_P(HeroProgressTest, TheProgressShowsThePlaceInTheSectionAndItsGroupOfThree) {
    HeroScreen& hero = screenAt(GetParam().level);
    hero.SkillInfo([this] { ++starts; });
    EXPECT_EQ(hero.heroSliderText->text(), GetParam().text);
    ASSERT_EQ(hero.HeroSlider.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(hero.HeroSlider[i]->value(), GetParam().segments[i]) << i;
}

INSTANTIATE_TEST_SUITE_P(Levels, HeroProgressTest,
                         testing::Values(ProgressCase{11, "11/11", {1, 1, 0}}, ProgressCase{3, "3/11", {1, 1, 1}},
                                         ProgressCase{12, "1/11", {1, 0, 0}}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(HeroScreenTest, APickLevelWaitsPausedForOneCardAndADoubleClickPicksOnce) {
    HeroScreen& hero = screenAt(1);
    hero.SkillInfo([this] { ++starts; });
    ASSERT_EQ(hero.offered.size(), 3u);
    // A set drops duplicates, so a size of 3 proves the offered skills differ.
    EXPECT_EQ(std::set<SkillType>(hero.offered.begin(), hero.offered.end()).size(), 3u);
    EXPECT_TRUE(hero.pickOpen());
    realSeconds(0.3);  // the scale-in ends: the level waits
    EXPECT_EQ(world.time().timeScale, 0.0);
    EXPECT_EQ(starts, 0);
    // Without an argument this reads the flag: false while the pick is open, true once a card is
    // taken.
    EXPECT_FALSE(game->SetPlayerCamearRo());
    // Copied before the clicks, to compare with the skill the run holds afterwards.
    const SkillType chosen = hero.offered[1];
    hero.cards[1]->onClick().invoke();
    hero.cards[1]->onClick().invoke();  // the second click of a double click
    // A different card is tried as well: after the first pick no card may add a skill or start the
    // level again.
    hero.cards[0]->onClick().invoke();
    EXPECT_EQ(hero.picks, 1);
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(Skill::SkillMananger::GetskillObjs().size(), 1u);
    EXPECT_EQ(Skill::SkillMananger::GetskillObjs()[0].SkillType, chosen);
    EXPECT_TRUE(game->SetPlayerCamearRo());
    for (const auto& card : hero.cards) EXPECT_FALSE(card->interactable());
    realSeconds(0.2);
    EXPECT_EQ(world.time().timeScale, 1.0);
    EXPECT_FALSE(hero.skillButonConObj->activeSelf());
}

// Level 2 offers no pick, so the start action runs inside SkillInfo, before any frame has passed.
TEST_F(HeroScreenTest, ALevelWithoutAPickStartsAtOnceWithTheHeldSkillsInEffect) {
    Skill::SkillMananger::AddState(SkillType::Dodge);
    HeroScreen& hero = screenAt(2);
    hero.SkillInfo([this] { ++starts; });
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(hero.pickOpen());
    EXPECT_FLOAT_EQ(run->Dodge, 1.5f);
    EXPECT_TRUE(game->SetPlayerCamearRo());
    realSeconds(0.3);
    EXPECT_EQ(world.time().timeScale, 1.0);
}

TEST_F(HeroScreenTest, AnOwnedGoldSkillIsNeverOfferedAgainAndCountsThirteenAKill) {
    Skill::SkillMananger::AddState(SkillType::Gold);
    // Levels 1, 3 and 6 offer cards, so the offer is drawn three times with Gold already held.
    // Each screen is destroyed before the next is made.
    for (int level = 1; level <= 6; ++level) {
        HeroScreen& hero = screenAt(level);
        hero.SkillInfo({});
        for (SkillType k : hero.offered) EXPECT_NE(k, SkillType::Gold);
        world.destroy(&hero.object());
        frame();
    }
    HeroScreen& hero = screenAt(2);
    game->GetGameData().headCount = 1;  // a head-shot kill: a head and a kill
    game->GetGameData().killCount = 1;
    hero.SkillInfo({});
    realSeconds(0.3);
    // The head and the kill count separately: (1 + 1) x 13 = 26.
    EXPECT_EQ(hero.gorldCountText->text(), "26");
}

// Three skills are held but only two of the four icon slots light up, because Bullet takes none;
// its effect appears in the bulletcount text instead.
TEST_F(HeroScreenTest, TheIconsShowTheHeldSkillsInOrderWithoutTheMagazineSkill) {
    for (SkillType k : {SkillType::Hp, SkillType::Bullet, SkillType::Dodge}) Skill::SkillMananger::AddState(k);
    HeroScreen& hero = screenAt(2);
    hero.SkillInfo({});
    engine::Transform* icons = hero.skillIconCon.get();
    ASSERT_NE(icons, nullptr);
    ASSERT_EQ(icons->childCount(), 4);
    EXPECT_TRUE(icons->child(0)->object().activeSelf());
    EXPECT_TRUE(icons->child(1)->object().activeSelf());
    EXPECT_FALSE(icons->child(2)->object().activeSelf());
    EXPECT_FALSE(icons->child(3)->object().activeSelf());
    EXPECT_EQ(hero.bulletcount->text(), "x7");
}

// The rig and its PlayerMove exist before the screen, as the protection flag lives on that body.
// The first callback is for giving up, the second for reviving.
TEST_F(HeroScreenTest, OneVideoRevivesOnceAndTheProtectionEndsFiveSecondsLater) {
    PlayerCon& c = buildRig();
    PlayerMove* body = c.object().addComponent<PlayerMove>();
    HeroScreen& hero = screenAt(2);
    frame();
    int closes = 0, revives = 0;
    for (int death = 0; death < 2; ++death) {  // a second death in the level opens the offer again
        hero.GameResurrection([&] { ++closes; }, [&] {
            ++revives;
            // The test raises the flag here and never lowers it, so its end must come from the
            // running game.
            body->IsResurrectionCd = true;
        });
        EXPECT_TRUE(hero.reviveOpen());
        EXPECT_EQ(world.time().timeScale, 0.0);
        hero.reviveButton->onClick().invoke();
        // The click records which video was asked for. The test then plays the video's reward
        // itself by broadcasting HeroResurrection.
        EXPECT_EQ(game->WhitchAds, HeroScreen::kHeroReviveAd);
        EventManager::Broadcast<UIButtonEvent::HeroResurrection>();
        EventManager::Broadcast<UIButtonEvent::HeroResurrection>();  // a video that pays twice
        realSeconds(0.2);
        EXPECT_EQ(revives, death + 1);
        EXPECT_FALSE(hero.reviveOpen());
        EXPECT_EQ(world.time().timeScale, 1.0);
        EXPECT_TRUE(body->IsResurrectionCd);
        // Together with the 0.2 s above this reaches 4.9 s, still protected; the next 0.2 s passes
        // the five-second mark.
        realSeconds(4.7);
        EXPECT_TRUE(body->IsResurrectionCd);
        realSeconds(0.2);
        EXPECT_FALSE(body->IsResurrectionCd);
    }
    EXPECT_EQ(closes, 0);
    // Giving up closes the offer and loses the battle.
    hero.GameResurrection([&] { ++closes; }, [&] { ++revives; });
    hero.giveUpButton->onClick().invoke();
    realSeconds(0.2);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(revives, 2);
    EXPECT_EQ(world.time().timeScale, 1.0);
}

// The settings panel's state is set by hand first, because cancelling must undo both parts of it:
// the stopped clock and IsSetting. Cancelling must not run the leave action.
TEST_F(HeroScreenTest, TheExitConfirmationLeavesThroughItsActionOrResumesTheRun) {
    HeroScreen& hero = screenAt(2);
    int leaves = 0;
    world.setTimeScale(0.0);  // the settings panel holds the game
    game->IsSetting = true;
    hero.OpenHeroExitHitPanel([&] { ++leaves; });
    EXPECT_TRUE(hero.exitOpen());
    hero.cancelButton->onClick().invoke();
    realSeconds(0.2);
    EXPECT_FALSE(hero.exitOpen());
    EXPECT_FALSE(game->IsSetting);
    EXPECT_EQ(world.time().timeScale, 1.0);
    EXPECT_EQ(leaves, 0);
    hero.OpenHeroExitHitPanel([&] { ++leaves; });
    // The exit flag is raised so that the check after the click can show that leaving clears it.
    game->GetIsGameExit(true);
    hero.exitButton->onClick().invoke();
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(game->GetIsGameExit());
}

// The settings panel's way back to the menu reaches the confirmation through the battle hooks, only
// on a battle screen that has the Hero panels.
TEST_F(HeroScreenTest, TheSettingsPanelsLeaveIsConfirmedOnlyWhereTheHeroPanelsAre) {
    BattleHooksLive hooks;
    int leaves = 0;
    // Without a Hero screen the hook returns false and leaves the action to its caller. The final
    // count of 1 shows that neither call ran it, only the exit button.
    EXPECT_FALSE(hooks.confirmHeroExit([&] { ++leaves; }));
    HeroScreen& hero = screenAt(2);
    EXPECT_TRUE(hooks.confirmHeroExit([&] { ++leaves; }));
    EXPECT_TRUE(hero.exitOpen());
    hero.exitButton->onClick().invoke();
    EXPECT_EQ(leaves, 1);
}

}  // namespace
}  // namespace battletest
