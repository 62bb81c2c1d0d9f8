// The battle screen as the level scenes lay it out (their Canvas, taken from Level_City's document),
// driven through its calls and the event bus with time stepped by hand.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneDocument.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "engine/visual/VisualComponents.h"
#include "engine/visual/ScreenProjector.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/screen/BattleDesktopControls.h"
#include "game/battle/screen/CdTime.h"
#include "game/battle/screen/GridCon.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/screen/UICon.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "tests/game/core/RuntimeFixture.h"

namespace {

class UIConTest : public coretest::RuntimeTest {
protected:
    void SetUp() override {
        coretest::RuntimeTest::SetUp();
        registerBattleComponents();
        engine::registerVisualComponents();  // the medals' burst
        EventManager::clearAll();
        MobileTouchInput::Reset();
        record().TalentLevelList.assign(6, 0);
        record().EquipList.assign(6, 0);
        record().EquipLevelList.assign(6, 0);
        const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/Level_City.json");
        ASSERT_TRUE(text);
        const engine::Json scene = engine::Json::parse(*text);
        for (const engine::Json& object : scene["objects"])
            if (object["name"] == "Canvas") layout = engine::Template::fromJson(object, nullptr, "Canvas");
        ASSERT_TRUE(layout);
    }
    void TearDown() override {
        EventManager::clearAll();
        MobileTouchInput::Reset();
        coretest::RuntimeTest::TearDown();
    }
    UICon& open() {
        engine::Object* canvas = world.instantiate(layout->root());
        frame();  // started: listeners and buttons in place
        UICon* screen = canvas->getComponent<UICon>();
        screen->testProjector = &projector;
        return *screen;
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) frame();
    }
    // World x, y map to screen pixels around the centre of the 1000 x 500 screen; z is depth.
    engine::FunctionProjector projector{[](const engine::Vector3& p) { return engine::Vector3(500 + p.x * 10, 250 + p.y * 10, 10); }};
    std::shared_ptr<engine::Template> layout;
};

std::vector<const GridCon*> lines(const UICon& screen) {
    std::vector<const GridCon*> out;
    for (const auto& child : screen.gridPanel.get()->gridParent.get()->object().children())
        if (const GridCon* line = child->getComponent<GridCon>(); line && child->activeSelf()) out.push_back(line);
    return out;
}

// The screen takes the save record when it is made and reads it when it starts; a store made
// again in between is the one read (its hit-point talent sets the shown hit points).
TEST_F(UIConTest, AStoreMadeAgainBeforeItStartsIsTheOneItReads) {
    engine::Object* canvas = world.instantiate(layout->root());
    store_->ManualSave();
    ::PlayerInfo& fresh = remakeStore();
    fresh.TalentLevelList[0] = 10;  // +20 % hit points
    frame();
    UICon& screen = *canvas->getComponent<UICon>();
    EXPECT_EQ(screen.HpText.get()->text(), "120");
    EXPECT_EQ(screen.playerInfo, &fresh) << "the field follows the store of the call";
}

TEST_F(UIConTest, TheAmmunitionTextReadsShownOverSizeAndDashesWhileNotCounted) {
    UICon& screen = open();
    for (const auto& [shown, size, wanted] : std::vector<std::tuple<int, int, std::string>>{
             {0, 0, "--/--"}, {0, 30, "0/30"}, {12, 30, "12/30"}, {30, 30, "30/30"}}) {
        screen.UpDataBulletCount(shown, size);
        EXPECT_EQ(screen.tex_BulletCount.get()->text(), wanted);
    }
}

// The bars run on unscaled time: with the game paused they settle 0.8 s after the hit all the same;
// a second hit within the 0.8 s first completes the running bars.
TEST_F(UIConTest, HitPointBarsSettleEightTenthsOfASecondAfterAHitEvenWhilePaused) {
    UICon& screen = open();
    engine::Image& bar = *screen.playerHpSlider.get();
    engine::Image& trail = *screen.playerHpSlider2.get();
    world.setTimeScale(0.0);
    EventManager::Broadcast<UIButtonEvent::PlayerHp>(80.0f, 0.8f);
    seconds(0.3);
    EXPECT_LT(bar.fillAmount(), 1.0f);
    EXPECT_FLOAT_EQ(trail.fillAmount(), 1.0f);  // the trailing bar holds during the first step
    seconds(0.55);
    EXPECT_NEAR(bar.fillAmount(), 0.8f, 1e-4);
    EXPECT_NEAR(trail.fillAmount(), 0.8f, 1e-4);
    EXPECT_EQ(screen.HpText.get()->text(), "80");

    EventManager::Broadcast<UIButtonEvent::PlayerHp>(60.0f, 0.6f);
    seconds(0.1);
    EventManager::Broadcast<UIButtonEvent::PlayerHp>(50.0f, 0.5f);  // completes the 0.6 bars at once
    EXPECT_NEAR(bar.fillAmount(), 0.6f, 1e-4);
    EXPECT_NEAR(trail.fillAmount(), 0.6f, 1e-4);
    seconds(0.85);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-4);
    EXPECT_NEAR(trail.fillAmount(), 0.5f, 1e-4);
}

// The number over the hit points: the loss, "MISS" in green on a blocked hit, a heal as a gain.
TEST_F(UIConTest, PlayerNumbersShowTheLossMissOnABlockAndAHealAsAGain) {
    UICon& screen = open();
    ASSERT_EQ(screen.showHp, 100);
    struct Case {
        float hp;
        std::string shown;
        engine::Color color;
    };
    for (const Case& c : {Case{88.0f, "-12", UICon::color_Red}, Case{88.0f, "MISS", UICon::color_Green},
                          Case{100.0f, "12", UICon::color_Red}}) {
        EventManager::Broadcast<UIButtonEvent::PlayerHp>(c.hp, c.hp / 100.0f);
        const engine::Text* shown = nullptr;
        for (const auto& h : screen.MoveTexts)
            if (h.get() && h.get()->object().activeSelf() && h.get()->alpha() == 1.0f) shown = h.get();
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->text(), c.shown);
        EXPECT_FLOAT_EQ(shown->color().g, c.color.g);
        seconds(1.5);  // faded and back in the pool
    }
    EXPECT_EQ(screen.MoveTexts.size(), 1u) << "a hidden number is reused";
}

// A kill adds a line kept 10 s that fades for 1 s and goes; a head shot marks it and shows the
// gold medal, a body kill the silver one.
TEST_F(UIConTest, KillLinesLastElevenSecondsAndTheMedalFollowsTheHeadShot) {
    UICon& screen = open();
    EventManager::Broadcast<UIButtonEvent::IsHead>(true);
    ASSERT_EQ(lines(screen).size(), 1u);
    EXPECT_TRUE(lines(screen)[0]->headShotImage.get()->activeSelf());
    EXPECT_EQ(lines(screen)[0]->playerText.get()->text(), "You");
    EXPECT_TRUE(screen.lastMedalGold);
    ASSERT_TRUE(screen.HitEffects.get());
    EXPECT_TRUE(screen.HitEffects.get()->isPlaying()) << "the head-shot burst";
    seconds(0.5);
    EXPECT_GT(screen.headShotImage.get()->object().transform().localScale().x, 0.9f);
    EventManager::Broadcast<UIButtonEvent::IsHead>(false);
    EXPECT_FALSE(screen.lastMedalGold);
    EXPECT_EQ(screen.headShotImage.get()->object().transform().localScale().x, 0.0f) << "the gold medal completed at once";
    ASSERT_EQ(lines(screen).size(), 2u);
    EXPECT_FALSE(lines(screen)[1]->headShotImage.get()->activeSelf());
    seconds(10.3);  // the first line is 10.8 s old: fading, still there
    EXPECT_EQ(lines(screen).size(), 2u);
    seconds(0.4);  // 11.2 s: gone; the second (10.7 s) stays
    EXPECT_EQ(lines(screen).size(), 1u);
    seconds(0.5);
    EXPECT_EQ(lines(screen).size(), 0u);
}

// The tip area sits 100 lower in a Hero run (the Hero status takes the top), where it was otherwise.
TEST_F(UIConTest, TheTipAreaIsLoweredInAHeroRunOnly) {
    float y[2] = {};
    for (const bool hero : {false, true}) {
        engine::Object* holder = world.createObject("GameMananger");
        holder->setActive(false);  // only its state is needed, not its start-up
        GameMananger* game = holder->addComponent<GameMananger>();
        game->GetGameType(hero ? ClassEnum::GameType::Hero : ClassEnum::GameType::Start);
        GameMananger::Instance = game;
        UICon& screen = open();
        ASSERT_TRUE(screen._TipBg.get());
        y[hero] = screen._TipBg.get()->anchoredPosition().y;
        GameMananger::Instance = nullptr;
        world.destroy(&screen.object());
        world.destroy(holder);
        frame();
    }
    EXPECT_FLOAT_EQ(y[1], y[0] - 100.0f);
}

// Numbers over enemies: "- 36" for 35.6, red for a head hit, gold with a "+"; a free number is
// reused before a new one is made.
TEST_F(UIConTest, EnemyNumbersArePooledAndRoundedWithoutDecimals) {
    UICon& screen = open();
    for (int i = 0; i < 5; ++i) screen.HpMove(35.6f, engine::Vector3(0.0f), false, i == 0);
    EXPECT_EQ(screen.textMoves.size(), 5u);
    EXPECT_EQ(screen.textMoves[0].get()->text.get()->text(), "- 36");
    seconds(0.2);
    EXPECT_GT(screen.textMoves[0].get()->text.get()->color().r, 0.9f);
    EXPECT_LT(screen.textMoves[0].get()->text.get()->color().g, 0.1f);
    seconds(2.0);
    for (int i = 0; i < 5; ++i) screen.HpMove(10.0f, engine::Vector3(0.0f), false, false);
    screen.HpMove(60.0f, engine::Vector3(0.0f), true, false);
    EXPECT_EQ(screen.textMoves.size(), 6u);
    EXPECT_EQ(screen.textMoves[5].get()->text.get()->text(), "+60");
}

TEST_F(UIConTest, TheEnemyCounterShowsRemainingOverTotalWithItsFill) {
    UICon& screen = open();
    EventManager::Broadcast<UIButtonEvent::EnemyCountUiShow>(20, 20);
    seconds(0.3);
    EventManager::Broadcast<UIButtonEvent::EnemyCountUiShow>(20, 0);
    EXPECT_EQ(screen._enemyCountText.get()->text(), "0/20");
    seconds(0.3);
    EXPECT_FLOAT_EQ(screen._enemyCountSlider.get()->fillAmount(), 0.0f);
}

// An elite with a 3 s cycle: "3.0" down to "0.1" in steps of 0.1, the marker shrinking during the
// attack second, back at full size with the next cycle; an elite's death hides it.
TEST_F(UIConTest, TheEliteMarkerCountsDownAndShrinksWhileTheEliteFires) {
    UICon& screen = open();
    CdTime& marker = *screen.SpinCdTime.get();
    EXPECT_FLOAT_EQ(marker.cd, 3.0f);
    std::vector<std::string> shown;
    for (int step = 0; step <= 300; ++step) {
        screen.SpineTime(step * 0.01f, engine::Vector3(0.0f));
        const std::string& t = marker.cdText.get()->text();
        if (!t.empty() && (shown.empty() || shown.back() != t)) shown.push_back(t);
    }
    ASSERT_GE(shown.size(), 30u);
    EXPECT_EQ(shown.front(), "3.0");
    EXPECT_EQ(shown[shown.size() - 2], "0.1");
    for (int step = 301; step < 390; ++step) screen.SpineTime(step * 0.01f, engine::Vector3(0.0f));
    EXPECT_LT(marker.transform().localScale().x, 0.5f) << "shrinks while the elite fires";
    // The next cycle: the attack second ends, the marker comes back and counts again.
    for (float t : {4.0f, 0.0f, 0.01f, 0.02f}) screen.SpineTime(t, engine::Vector3(0.0f));
    EXPECT_FLOAT_EQ(marker.transform().localScale().x, 1.0f);
    EXPECT_EQ(marker.cdText.get()->text(), "3.0");
    screen.CloseTime();
    EXPECT_FLOAT_EQ(marker.transform().localScale().x, 0.0f);
}

// The desktop keys go through the on-screen controls: Space holds the fire button, Tab is the swap
// button (it shows the gun list), Escape is the settings button (without its panel in this world,
// the panel manager says so).
TEST_F(UIConTest, KeysPressTheScreensButtons) {
    UICon& screen = open();
    ASSERT_TRUE(screen._CutGunPanrl.get());
    EXPECT_FALSE(screen._CutGunPanrl.get()->activeSelf());
    input->keyDown("Tab");
    frame();
    EXPECT_TRUE(screen._CutGunPanrl.get()->activeSelf());
    input->keyUp("Tab");
    input->keyDown("Space");
    frame();
    EXPECT_TRUE(MobileTouchInput::GetButton(MobileTouchInput::kShoot));
    input->keyUp("Space");
    frame();
    EXPECT_FALSE(MobileTouchInput::GetButton(MobileTouchInput::kShoot));
    engine::LogCapture log;
    input->keyDown("Escape");
    frame();
    EXPECT_GE(log.count("UISettingPanel"), 1) << "Escape opens the settings panel";
}

// The right mouse button never presses the fire button (it aims); the left one and fingers do.
TEST_F(UIConTest, OnlyTheLeftButtonAndFingersPressTheFireButton) {
    UICon& screen = open();
    frame();
    const engine::UiRect fire = engine::UiSpace::screenRect(*engine::RectTransform::of(*screen._ShotButton.get()));
    const engine::Vector2 at = fire.center();
    input->pointerDown(at.x, at.y, 1);
    frame();
    EXPECT_FALSE(MobileTouchInput::GetButton(MobileTouchInput::kShoot));
    input->pointerUp(at.x, at.y, 1);
    input->pointerDown(at.x, at.y, 0);
    frame();
    EXPECT_TRUE(MobileTouchInput::GetButton(MobileTouchInput::kShoot));
    input->pointerUp(at.x, at.y, 0);
    input->touchDown(3, at.x, at.y);
    frame();
    EXPECT_TRUE(MobileTouchInput::GetButton(MobileTouchInput::kShoot));
}

}  // namespace
