// The battle's pop-ups built from their shipped templates under a canvas, over the game manager
// with recorded ad services and a clock that only moves when told: the revive offer's countdown
// and endings, the gun try-out's timing and offer, the level briefing and how it shares the
// pause with the try-out. Frames are stepped by hand; the pop-ups run while the time scale is 0.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/SceneDocument.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/popups/UISceneDesPanel.h"
#include "game/battle/popups/UiResurgencePanel.h"
#include "game/battle/popups/UiWeaponTryOut.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/Components.h"
#include "game/core/data/EnumNames.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/panels/UiMananger.h"
#include "tests/game/core/GameManangerFixture.h"

namespace {

using ClassEnum::UIType;

constexpr int kHealLevel = 5;   // a special level: briefing, heal objective
constexpr int kPlainLevel = 4;  // an ordinary level: no briefing

class BattlePopUpsTest : public gamemanagertest::GameManangerTest {
protected:
    void SetUp() override {
        GameManangerTest::SetUp();
        registerCoreComponents();
        registerBattleComponents();
        ResourceMananger::Reset();
        engine::Tweens::of(world);
        engine::UiSystem::install(world);
        auto* canvas = engine::RectTransform::create(world, "Canvas");
        canvas->object().setTag("Canvas");
        canvas->object().addComponent<engine::Canvas>()->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        engine::AssetDatabase db(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources");
        std::map<UIType, ResourceMananger::TemplatePtr> panels;
        for (UIType key : {UIType::UiResurgencePanel, UIType::UiWeaponTryOut, UIType::UISceneDesPanel}) {
            auto t = db.load<engine::Template>("Panels/" + std::string(enumName(key)));
            ASSERT_TRUE(t) << enumName(key);
            panels.emplace(key, t);
        }
        ResourceMananger::AddUIPrefab(panels);
        UiMananger::Get(world).onStart();
        start();
        stats = &WeaponDataMnanger::Get(world);
        world.step(gamemanagertest::kFrame);  // the service starts: the last offer was a day ago
        EventManager::AddEvent<UIButtonEvent::Isresurgence>(
            game, [this](bool revived) { revives.push_back(revived); });
        EventManager::AddEvent<UIButtonEvent::TryOutNewWeapons>(game, [this](int id) { lentGuns.push_back(id); });
    }
    void TearDown() override {
        ResourceMananger::Reset();
        GameManangerTest::TearDown();
    }

    template <class P>
    P* panel(UIType key) {
        return dynamic_cast<P*>(UiMananger::Get(world).GetUibasic(key));
    }
    static bool shown(const UiBasic* p) { return p && p->object().activeInHierarchy(); }
    static void click(const engine::Handle<engine::Button>& b) {
        ASSERT_TRUE(b.get());
        b->onClick().invoke();
    }
    static std::string text(const engine::Handle<engine::Text>& t) { return t.get() ? t->text() : "<none>"; }
    double timeScale() const { return world.time().timeScale; }

    // The body's death in a normal battle: the game is paused and the offer opened.
    UiResurgencePanel& openRevive() {
        world.setTimeScale(0.0);
        UiMananger::Get(world).OpenUi(UIType::UiResurgencePanel);
        UiResurgencePanel* p = panel<UiResurgencePanel>(UIType::UiResurgencePanel);
        EXPECT_NE(p, nullptr);
        return *p;
    }

    WeaponDataMnanger* stats = nullptr;
    std::vector<bool> revives;
    std::vector<int> lentGuns;
};

// ---- The revive offer ---------------------------------------------------------------------------

TEST_F(BattlePopUpsTest, TheReviveCountdownRunsOnRealTimeWithGiveUpFromTwoSecondsAndLosesOnceAtZero) {
    UiResurgencePanel& offer = openRevive();
    run(0.1);  // the pop-in; the countdown starts as it ends
    EXPECT_EQ(text(offer._Countdown_Text), "10");
    EXPECT_EQ(text(offer._des), "Revive");
    EXPECT_EQ(text(offer._GiveUp_Text), "Give up");
    const double gameTime = world.time().time;
    // (seconds after the pop-in, countdown text); the value rounds to the nearest whole number.
    const std::vector<std::pair<double, std::string>> samples{{0.4, "10"}, {0.6, "9"}, {1.0, "9"}, {5.4, "5"},
                                                               {9.6, "0"}};
    double at = 0.0;
    for (const auto& [when, expected] : samples) {
        run(when - at);
        at = when;
        EXPECT_EQ(text(offer._Countdown_Text), expected) << "at " << when << " s";
        EXPECT_NEAR(offer._Slider->fillAmount(), (10.0 - when) / 10.0, 0.02) << "at " << when << " s";
        EXPECT_EQ(offer.giveUpShown(), when + 0.1 >= 2.0) << "at " << when << " s";
    }
    EXPECT_EQ(world.time().time, gameTime) << "the game stays frozen under the offer";
    EXPECT_TRUE(revives.empty());
    run(0.5);
    EXPECT_EQ(revives, std::vector<bool>{false});
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_FALSE(shown(&offer));
    EXPECT_EQ(text(offer._Countdown_Text), "0");
    run(3.0);
    EXPECT_EQ(revives.size(), 1u);
}

TEST_F(BattlePopUpsTest, GiveUpIsHiddenForTwoRealSecondsThenLosesOnceAndStopsTheCountdown) {
    UiResurgencePanel& offer = openRevive();
    run(1.9);
    EXPECT_FALSE(offer.giveUpShown());
    run(0.2);
    ASSERT_TRUE(offer.giveUpShown());
    click(offer._GiveUp_Buttn);
    EXPECT_EQ(revives, std::vector<bool>{false});
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_FALSE(shown(&offer));
    run(10.0);
    EXPECT_EQ(revives.size(), 1u) << "the countdown's end must not lose a second time";
}

TEST_F(BattlePopUpsTest, ReviveWithoutAVideoReadyOnlyShowsTheTipAndTheCountdownRunsOut) {
    UiResurgencePanel& offer = openRevive();
    run(1.0);
    click(offer._Resurgence_Buttn);
    EXPECT_EQ(game->WhitchAds, 21);
    EXPECT_EQ(tips, std::vector<std::string>{"No video is ready right now. Please try again later."});
    EXPECT_EQ(services->videosShown, 0);
    EXPECT_TRUE(shown(&offer));
    EXPECT_EQ(timeScale(), 0.0);
    run(9.5);
    EXPECT_EQ(revives, std::vector<bool>{false});
}

// The revive video asked for: the offer closes and the video decides. Paid, the reward's
// broadcast revives (not sent here: the ad service sends it); closed or failed without the
// reward, the offer is given up a moment later unless a late reward revived the player.
struct VideoEnd {
    std::string name;
    bool paid;
    bool lateReward;  // the gun controller marked the revive as used before the grace ran out
    bool lost;
};
class ReviveVideoTest : public BattlePopUpsTest, public testing::WithParamInterface<VideoEnd> {};

TEST_P(ReviveVideoTest, TheOfferEndsAsTheVideoDid) {
    services->ready = true;
    UiResurgencePanel& offer = openRevive();
    run(0.5);
    click(offer._Resurgence_Buttn);
    EXPECT_EQ(services->videosShown, 1);
    EXPECT_EQ(game->WhitchAds, 21);
    EXPECT_FALSE(shown(&offer));
    EXPECT_FALSE(offer.offerOpen());
    game->RewardVideoEnded(GetParam().paid);
    run(UiResurgencePanel::kLateRewardSeconds * 0.5);
    if (GetParam().lateReward) game->_IsResurgence = true;
    EXPECT_TRUE(revives.empty());
    run(UiResurgencePanel::kLateRewardSeconds);
    EXPECT_EQ(revives, GetParam().lost ? std::vector<bool>{false} : std::vector<bool>{});
    if (GetParam().lost) {
        EXPECT_EQ(timeScale(), 1.0);
    }
    run(10.0);  // the countdown was stopped with the request
    EXPECT_EQ(revives.size(), GetParam().lost ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(BattlePopUps, ReviveVideoTest,
                         testing::Values(VideoEnd{"Paid", true, false, false},
                                         VideoEnd{"ClosedWithoutReward", false, false, true},
                                         VideoEnd{"RewardAfterTheClose", false, true, false}),
                         [](const auto& info) { return info.param.name; });

// ---- The gun try-out: when it is offered ----------------------------------------------------------

TEST(WeaponDataMnangerTrial, MinutesBetweenTwoClockTextsAreFractionalAndAnUnreadableTextIsLongAgo) {
    EXPECT_FLOAT_EQ(WeaponDataMnanger::GetDateTime("2024/03/14 15:11:56", "2024/03/14 15:09:26"), 2.5f);
    EXPECT_FLOAT_EQ(WeaponDataMnanger::GetDateTime("2024/03/14 15:09:26", "2024/03/14 15:11:56"), -2.5f);
    EXPECT_EQ(WeaponDataMnanger::GetDateTime("2024/03/14 15:09:26", "yesterday"),
              std::numeric_limits<float>::infinity());
}

struct OfferCase {
    std::string name;
    double minutesSinceOffer;  // negative: no offer clock at all
    int counted;               // battles counted since the offer
    bool lastWon;
    bool offered;
};
class TryOutOfferTest : public BattlePopUpsTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(TryOutOfferTest, IsOfferedAfterALossOrFiveCountedWinsNeverWithinTwoMinutes) {
    const OfferCase& c = GetParam();
    const engine::DateTime now = clock().nowLocal();
    stats->_trialWeaponTime = c.minutesSinceOffer < 0 ? "" : now.addMinutes(-c.minutesSinceOffer).toText();
    stats->_addUpWave = c.counted;
    world.setTimeScale(1.0);
    EXPECT_EQ(stats->TrialWeapon(c.lastWon), c.offered);
    auto* offer = panel<UiWeaponTryOut>(UIType::UiWeaponTryOut);
    if (c.offered) {
        EXPECT_EQ(stats->_addUpWave, 0);
        EXPECT_EQ(stats->_trialWeaponTime, now.toText());
        EXPECT_EQ(timeScale(), 0.0);
        ASSERT_TRUE(shown(offer));
        EXPECT_EQ(offer->WeaponID, stats->GetTrialWeaponId());
    } else {
        EXPECT_EQ(stats->_addUpWave, c.counted);
        EXPECT_EQ(timeScale(), 1.0);
        EXPECT_FALSE(shown(offer));
    }
}

INSTANTIATE_TEST_SUITE_P(BattlePopUps, TryOutOfferTest,
                         testing::Values(OfferCase{"LossAfterTwoMinutes", 2.5, 0, false, true},
                                         OfferCase{"LossWithinTwoMinutes", 1.5, 3, false, false},
                                         OfferCase{"LossAtExactlyTwoMinutes", 2.0, 0, false, false},
                                         OfferCase{"LossWithNoClock", -1.0, 0, false, true},
                                         OfferCase{"WinWithFiveCounted", 3.0, 5, true, true},
                                         OfferCase{"WinWithFourCounted", 30.0, 4, true, false},
                                         OfferCase{"WinWithFiveWithinTwoMinutes", 1.0, 5, true, false},
                                         OfferCase{"FirstBattleOfTheGameAfterAWin", 24 * 60.0, 0, true, false}),
                         [](const auto& info) { return info.param.name; });

// The counting at the results screen, on the clock: within 2 minutes of an offer nothing counts;
// after it every battle counts, up to 5; five counted and a win offer it at the next start.
TEST_F(BattlePopUpsTest, BattlesCountOnlyMoreThanTwoMinutesAfterAnOfferAndFiveWinsBringTheNext) {
    EXPECT_FALSE(stats->TrialWeapon(true)) << "a fresh game counts the last battle as won";
    ASSERT_TRUE(stats->TrialWeapon(false));  // a loss: the offer, and its clock restarts
    panel<UiWeaponTryOut>(UIType::UiWeaponTryOut)->Close();
    world.setTimeScale(1.0);
    clock().advance(engine::TimeSpan::fromMinutes(1.0));
    stats->AddUpWave();
    EXPECT_EQ(stats->_addUpWave, 0);
    EXPECT_FALSE(stats->TrialWeapon(false)) << "a loss within 2 minutes of the offer";
    clock().advance(engine::TimeSpan::fromMinutes(1.0));
    stats->AddUpWave();
    EXPECT_EQ(stats->_addUpWave, 0) << "2 minutes exactly is still within";
    clock().advance(engine::TimeSpan::fromSeconds(1.0));
    for (int battle = 1; battle <= 6; ++battle) stats->AddUpWave();
    EXPECT_EQ(stats->_addUpWave, 5) << "the count stops at 5";
    EXPECT_TRUE(stats->TrialWeapon(true));
    EXPECT_EQ(stats->_addUpWave, 0);
}

// ---- The gun try-out: which gun, and the offer itself ---------------------------------------------

struct GradeCase {
    std::string name;
    int mainGun;
    std::set<int> offered;  // every gun row of the paired grade but 13
};
class TryOutGunTest : public BattlePopUpsTest, public testing::WithParamInterface<GradeCase> {};

TEST_P(TryOutGunTest, IsARandomGunOfThePairedGradeAndNeverRowThirteen) {
    player().HandA = GetParam().mainGun;
    engine::random::seed(11);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(stats->GetWepaonId());
    EXPECT_EQ(seen, GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(BattlePopUps, TryOutGunTest,
                         testing::Values(GradeCase{"GradeOneGetsGradeTwo", 1, {2, 4, 9, 10, 12, 15, 19}},
                                         GradeCase{"GradeTwoGetsGradeOne", 2, {1, 5, 7, 14}},
                                         GradeCase{"GradeThreeGetsGradeTwo", 3, {2, 4, 9, 10, 12, 15, 19}},
                                         GradeCase{"GradeFourGetsGradeThree", 11, {3, 6, 8, 16, 18}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(BattlePopUpsTest, TheOfferShowsItsGunAtLevelFiftyAndItsPaidVideoLendsItForTheBattle) {
    services->ready = true;
    ASSERT_TRUE(stats->TrialWeapon(false));
    run(0.2);
    auto* offer = panel<UiWeaponTryOut>(UIType::UiWeaponTryOut);
    ASSERT_TRUE(shown(offer));
    const int gun = stats->GetTrialWeaponId();
    const std::optional<GunData> row = Data::GetGunData(gun);
    ASSERT_TRUE(row);
    const WeaponDataMnanger::GetGunData level50 = stats->M_GetGunData(gun, true);
    EXPECT_EQ(text(offer->_name), std::string(enumName(row->gunType)));
    EXPECT_EQ(text(offer->_damage_text), engine::formatNumber(level50.damage, "F0"));
    EXPECT_EQ(text(offer->_bulletcount_text), std::to_string(level50.bulletcount));
    EXPECT_EQ(text(offer->_Tiledes), "TRY A NEW GUN");
    EXPECT_EQ(offer->_houyanImage->sprite(), offer->_huoyanSprite.at(static_cast<std::size_t>(row->Grade - 1)));
    EXPECT_EQ(timeScale(), 0.0);

    click(offer->_getBtton);
    EXPECT_EQ(game->WhitchAds, 20);
    EXPECT_EQ(services->videosShown, 1);
    EventManager::Broadcast<UIButtonEvent::AdCutWeapon>();  // the reward of purpose 20
    EXPECT_EQ(lentGuns, std::vector<int>{gun});
    EXPECT_FALSE(shown(offer));
}

// ---- The level briefing and the pause it shares with the try-out --------------------------------

TEST_F(BattlePopUpsTest, TheBriefingOpensOnlyOnSpecialLevelsWithTheLevelsTextsAndObjectiveIcon) {
    game->SceneIndex = kPlainLevel;
    EXPECT_FALSE(UISceneDesPanel::OpenForLevel(world));
    EXPECT_EQ(panel<UISceneDesPanel>(UIType::UISceneDesPanel), nullptr);
    game->SceneIndex = kHealLevel;
    ASSERT_TRUE(UISceneDesPanel::OpenForLevel(world));
    run(0.2);
    auto* briefing = panel<UISceneDesPanel>(UIType::UISceneDesPanel);
    ASSERT_TRUE(shown(briefing));
    EXPECT_EQ(timeScale(), 0.0);
    EXPECT_EQ(text(briefing->_t2), "MISSION BRIEFING");
    EXPECT_EQ(text(briefing->_t1), "A medic is treating a wounded soldier.");
    EXPECT_EQ(text(briefing->_t3), "Keep the enemies away until the treatment is done!");
    EXPECT_EQ(briefing->_icon->sprite(), briefing->_zhiliao);
    click(briefing->_close);
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_FALSE(shown(briefing));
}

struct CloseOrder {
    std::string name;
    bool tryOutFirst;
};
class SharedPauseTest : public BattlePopUpsTest, public testing::WithParamInterface<CloseOrder> {};

// Whichever is closed first, the game stays paused while either is on screen and runs once both
// are closed.
TEST_P(SharedPauseTest, TheGameRunsOnlyOnceBothAreClosed) {
    game->SceneIndex = kHealLevel;
    ASSERT_TRUE(stats->TrialWeapon(false));
    ASSERT_TRUE(UISceneDesPanel::OpenForLevel(world));
    run(0.2);
    auto* offer = panel<UiWeaponTryOut>(UIType::UiWeaponTryOut);
    auto* briefing = panel<UISceneDesPanel>(UIType::UISceneDesPanel);
    ASSERT_TRUE(shown(offer) && shown(briefing));
    if (GetParam().tryOutFirst) {
        click(offer->_CloseBtton);
        EXPECT_EQ(timeScale(), 0.0);
        click(briefing->_buttonGet);
    } else {
        click(briefing->_buttonGet);
        EXPECT_EQ(timeScale(), 0.0) << "the try-out offer is still open";
        click(offer->_CloseBtton);
    }
    EXPECT_EQ(timeScale(), 1.0);
    EXPECT_FALSE(shown(offer) || shown(briefing));
}

INSTANTIATE_TEST_SUITE_P(BattlePopUps, SharedPauseTest,
                         testing::Values(CloseOrder{"TryOutFirst", true}, CloseOrder{"BriefingFirst", false}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
