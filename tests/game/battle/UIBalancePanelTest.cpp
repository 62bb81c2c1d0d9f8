// The results screen as the game shows it: the game manager of the first scene, the shipped data
// tables and the real "BalanceScene" document, loaded after a battle whose outcome and counters
// the test sets. Time is stepped by hand; services and the ad network are the recording ones.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/CommandLine.h"
#include "engine/core/WallClock.h"
#include "engine/loop/AppContext.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/sdk/RecordingLinkOpener.h"
#include "engine/sdk/SettingReachability.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/VisualComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/results/UIBalancePanel.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/Components.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/MyGame.h"
#include "game/core/data/STR.h"
#include "tests/game/core/SceneFlowFixture.h"

namespace {

using ClassEnum::GameType;

// What the battle left for the results screen.
struct Battle {
    bool won = true;
    GameType mode = GameType::Start;
    int wave = 2;        // PlayerInfo::wave after the game-over step
    int sceneIndex = 1;  // the level played
    int kills = 12;
    int heads = 3;
};

class UIBalancePanelTest : public sceneflowtest::SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        engine::UiSystem::registerComponentTypes();
        engine::registerVisualComponents();
        engine::registerPhysicsComponents();
        registerCoreComponents();
        registerBattleComponents();
        std::filesystem::copy_file(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes" / "BalanceScene.json",
                                   dir_.path() / "Scenes" / "BalanceScene.json",
                                   std::filesystem::copy_options::overwrite_existing);
        platform->setLinks(std::make_unique<engine::RecordingLinkOpener>());
    }

    // The battle ends as `b` says and the results screen comes up (its first frame has run).
    UIBalancePanel& show(const Battle& b) {
        if (!game) start();
        WeaponDataMnanger::Get(world);  // made with the game manager in the game
        frames(1);
        game->GetGameType(b.mode);
        game->GetSceneIndex(b.sceneIndex);
        game->_isselectWave = b.sceneIndex;
        game->startgametime = engine::wallclock::nowLocal();
        game->IsFailure = b.won;
        game->GetGameData().killCount = b.kills;
        game->GetGameData().headCount = b.heads;
        player().wave = b.wave;
        world.loadScene("BalanceScene");
        frames(2);
        UIBalancePanel* panel = world.findObjectOfType<UIBalancePanel>();
        EXPECT_NE(panel, nullptr) << "no results panel in BalanceScene";
        return *panel;
    }
    // Past the title animation: the tally and the buttons are up.
    void settle() { run(1.0); }
    void offline() { platform->get<engine::SettingReachability>()->set(engine::NetworkReachability::NotReachable); }
    std::string text(const engine::Handle<engine::Text>& t) const { return t.get() ? t.get()->text() : "<none>"; }
    static bool shown(const engine::Handle<engine::Object>& o) { return o.get() && o.get()->activeInHierarchy(); }
    engine::RecordingLinkOpener& links() { return *platform->get<engine::RecordingLinkOpener>(); }
};

// ---- The gold -------------------------------------------------------------------------------

struct GoldCase {
    std::string name;
    bool won;
    int rowGold;
    bool goldLevel;
    int goldTalent;
    int goldPieceLevel;  // a worn gold piece (id 17, 0.2 per 100 levels) at this level; 0: none
    int expected;        // the plain gold; the double offer shows twice as much
};

class UIBalancePanelGoldTest : public UIBalancePanelTest, public testing::WithParamInterface<GoldCase> {};

TEST_P(UIBalancePanelGoldTest, TalliesKillsAndHeadShotsIntoGoldAndCollectPaysIt) {
    const GoldCase& c = GetParam();
    start();
    ::SceneData* row = Data::GetSceneData(1);  // the row of saved level 2, minus one
    ASSERT_NE(row, nullptr);
    row->Gold = c.rowGold;
    row->GameType = c.goldLevel ? ClassEnum::GameNpcType::Gold : ClassEnum::GameNpcType::One;
    player().TalentLevelList.assign(6, 0);
    player().TalentLevelList[4] = c.goldTalent;
    player().EquipList.assign(6, 0);
    player().EquipLevelList.assign(6, 0);
    if (c.goldPieceLevel > 0) {
        player().EquipList[4] = 17;
        player().EquipLevelList[4] = c.goldPieceLevel;
    }
    const int goldBefore = player().gold;
    UIBalancePanel& panel = show({.won = c.won, .wave = 2, .kills = 12, .heads = 3});
    settle();
    EXPECT_EQ(panel.moneynum, c.expected);
    EXPECT_EQ(text(panel.text_VirMoney), std::to_string(c.expected));
    EXPECT_EQ(text(panel.text_Money), std::to_string(2 * c.expected));
    EXPECT_EQ(text(panel.text_Kill), "12");
    EXPECT_EQ(text(panel.text_Head), "3");
    EXPECT_EQ(text(panel.text_AddKillMoney), "+ 120");
    EXPECT_EQ(text(panel.text_AddHeadMoney), "+ 60");
    panel.OnceGet();
    EXPECT_EQ(player().gold, goldBefore + c.expected);
    EXPECT_EQ(game->balanceMoney, c.expected);
    frames(1);
    EXPECT_EQ(activeScene(), "StartScene");
}

INSTANTIATE_TEST_SUITE_P(UIBalancePanel, UIBalancePanelGoldTest, testing::Values(
    GoldCase{"AWonLevelPaysKillsHeadShotsAndTheRowsGold", true, 100, false, 0, 0, 280},
    GoldCase{"AGoldLevelAdds60AKillOutsideEveryFactor", true, 100, true, 0, 0, 1180},
    GoldCase{"TheGoldTalentAndGoldEquipmentMultiplyAndTruncate", true, 100, false, 10, 100, 369},
    GoldCase{"ALostBattlePaysOnlyItsKills", false, 100, false, 0, 0, 180}),
    [](const auto& info) { return info.param.name; });

struct TallyCase {
    std::string name;
    UIBalancePanel::TallyInput in;
    int expected;
};

class UIBalancePanelTallyTest : public testing::TestWithParam<TallyCase> {};

TEST_P(UIBalancePanelTallyTest, FollowsTheGoldRule) { EXPECT_EQ(UIBalancePanel::TallyGold(GetParam().in), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(UIBalancePanel, UIBalancePanelTallyTest, testing::Values(
    TallyCase{"HeroGoldSkillTakenTwiceDoublesEachKill", {12, 3, UIBalancePanel::HeroKillFactor(50, 2), 100, false, 0, 0.0f}, 460},
    TallyCase{"NoKillsOnALossPayNothing", {0, 0, 1.0f, 0, true, 10, 0.5f}, 0},
    TallyCase{"AGoldLevelsBonusIsNotMultiplied", {1, 1, 1.0f, 0, true, 100, 1.0f}, 120 + 120},
    // Beyond the int range the float-to-int conversion and the sums used to overflow (a sanitizer
    // abort; a release build paid whatever the wrap gave): the most an int holds is paid instead.
    TallyCase{"AHostileGoldTalentPaysTheMostAnIntHolds", {12, 3, 1.0f, 100, false, 2147483647, 0.0f}, 2147483647},
    TallyCase{"CountsBeyondTheIntRangePayTheMostAnIntHolds", {2147483647, 2147483647, 1.0f, 2147483647, true, 0, 0.0f},
              2147483647}),
    [](const auto& info) { return info.param.name; });

// ---- Collecting -------------------------------------------------------------------------------

// The screen looks the save record up at each use until it has paid: with the store made again
// during the title animation, the tally counts the head shots into the new record and collect
// pays the gold into it, never into the freed one.
TEST_F(UIBalancePanelTest, AStoreMadeAgainBeforeTheTallyIsTheOneThatIsPaid) {
    start();
    player().TalentLevelList.assign(6, 0);
    player().EquipList.assign(6, 0);  // no gold pieces: the kills' gold as it is
    player().EquipLevelList.assign(6, 0);
    ASSERT_NE(Data::GetSceneData(8), nullptr);
    Data::GetSceneData(8)->GameType = ClassEnum::GameNpcType::One;  // no gold-level bonus
    UIBalancePanel& panel = show({.won = false, .wave = 9, .sceneIndex = 9, .kills = 12, .heads = 3});
    store->ManualSave();
    PlayerInfo& fresh = remakeStore();
    fresh.gold = 500;
    fresh.HeadShotNum = 0;
    settle();
    EXPECT_EQ(fresh.HeadShotNum, 3);
    EXPECT_EQ(panel.playerInfo, &fresh) << "the field follows the store of the call";
    ASSERT_EQ(panel.moneynum, 180) << "a loss pays its kills";
    panel.OnceGet();
    EXPECT_EQ(fresh.gold, 500 + 180);
    EXPECT_EQ(panel.playerInfo, nullptr) << "dropped once paid";
}

// Collecting works offline (only the interstitial is skipped), and pays once however often the
// buttons are pressed and whatever reward arrives afterwards.
TEST_F(UIBalancePanelTest, CollectWorksOfflineAndPaysOnce) {
    start();
    services->ready = true;  // a video is ready, so an interstitial would be shown if asked for
    offline();
    const int goldBefore = player().gold;
    UIBalancePanel& panel = show({.wave = 6});
    settle();
    const int gold = panel.moneynum;
    ASSERT_GT(gold, 0);
    for (int i = 0; i < 3; ++i) panel.btn_Get.get()->onClick().invoke();
    panel.btn_DoubleGet.get()->onClick().invoke();
    EventManager::Broadcast<UIButtonEvent::BalanceMultiAward>(2);
    EXPECT_EQ(player().gold, goldBefore + gold);
    EXPECT_EQ(game->balanceMoney, gold);
    EXPECT_EQ(services->interstitialsShown, 0);
    EXPECT_EQ(services->videosShown, 0);
    frames(1);
    EXPECT_EQ(activeScene(), "StartScene");
}

// Online, past the first levels, collect shows an interstitial first; up to saved level 4 it
// doesn't, and there is no double offer (the collect button is centred).
TEST_F(UIBalancePanelTest, CollectShowsAnInterstitialOnlyPastTheFirstLevels) {
    struct Case {
        int wave;
        int interstitials;
        bool doubleOffer;
    };
    for (const Case c : {Case{4, 0, false}, Case{5, 1, true}}) {
        SCOPED_TRACE("saved level " + std::to_string(c.wave));
        services->ready = true;
        const int before = services->interstitialsShown;
        UIBalancePanel& panel = show({.wave = c.wave, .sceneIndex = 30});
        settle();
        EXPECT_EQ(shown(panel._doubleButton), c.doubleOffer);
        EXPECT_EQ(shown(panel._GetHomeButotn), true);
        if (!c.doubleOffer) {
            EXPECT_FLOAT_EQ(panel._GetHomeButotn.get()->transform().localPosition().x, 0.0f) << "collect is not centred";
        }
        panel.OnceGet();
        EXPECT_EQ(services->interstitialsShown - before, c.interstitials);
        frames(1);
        EXPECT_EQ(activeScene(), "StartScene");
        world.setTimeScale(1.0);  // the menu does this when it comes up
    }
}

// The video pays twice and leaves; a later collect press pays nothing more.
TEST_F(UIBalancePanelTest, TheVideoRewardPaysTwiceOnce) {
    start();
    services->ready = true;
    const int goldBefore = player().gold;
    UIBalancePanel& panel = show({.wave = 6});
    settle();
    const int gold = panel.moneynum;
    panel.ShowBalanceAd();
    EXPECT_EQ(services->videosShown, 1);
    EXPECT_EQ(game->WhitchAds, 1);
    EventManager::Broadcast<UIButtonEvent::BalanceMultiAward>(2);
    panel.OnceGet();
    EventManager::Broadcast<UIButtonEvent::BalanceMultiAward>(2);
    EXPECT_EQ(player().gold, goldBefore + 2 * gold);
    EXPECT_EQ(game->balanceMoney, 2 * gold);
    EXPECT_EQ(services->interstitialsShown, 0) << "no interstitial follows the video";
    frames(1);
    EXPECT_EQ(activeScene(), "StartScene");
}

// A save at the most gold an int holds, and a row paying as much: the tally, its doubled text and
// the video double stop at the maximum (they used to overflow, and the collect wrapped the gold).
TEST_F(UIBalancePanelTest, AtTheMostGoldTheTallyAndTheVideoDoubleStopAtTheMaximum) {
    constexpr int kMost = 2147483647;
    start();
    ::SceneData* row = Data::GetSceneData(5);  // the row of saved level 6, minus one
    ASSERT_NE(row, nullptr);
    row->Gold = kMost;
    player().gold = kMost;
    services->ready = true;
    UIBalancePanel& panel = show({.wave = 6});
    settle();
    EXPECT_EQ(panel.moneynum, kMost);
    EXPECT_EQ(text(panel.text_Money), std::to_string(kMost));
    panel.ShowBalanceAd();
    EventManager::Broadcast<UIButtonEvent::BalanceMultiAward>(2);
    EXPECT_EQ(player().gold, kMost);
    EXPECT_EQ(game->balanceMoney, kMost);
    frames(1);
    EXPECT_EQ(activeScene(), "StartScene");
}

// Without a video, or without a network, the double offer only says why; the screen stays.
TEST_F(UIBalancePanelTest, TheDoubleOfferWithoutVideoOrNetworkShowsATipAndStays) {
    start();
    UIBalancePanel& panel = show({.wave = 6});
    settle();
    const int goldBefore = player().gold;
    panel.ShowBalanceAd();
    services->ready = true;
    offline();
    panel.ShowBalanceAd();
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[0], MyGame::GetStrLanguage(STR::Ad_Hit));
    EXPECT_EQ(tips[1], MyGame::GetStrLanguage(STR::Tip_CheckNet));
    EXPECT_EQ(services->videosShown, 0);
    EXPECT_EQ(player().gold, goldBefore);
    frames(2);
    EXPECT_EQ(activeScene(), "BalanceScene");
    EXPECT_FALSE(panel.paid());
}

// ---- Outcome, difficulty, counters and reports -----------------------------------------------

struct DiffCase {
    std::string name;
    bool won;
    float aLimit, add, rLimit, reduce;
    float before, after;
};

class UIBalancePanelDifficultyTest : public UIBalancePanelTest, public testing::WithParamInterface<DiffCase> {};

TEST_P(UIBalancePanelDifficultyTest, MovesTheEnemyDifficultyByRowOne) {
    const DiffCase& c = GetParam();
    start();
    ::DiffData* row = Data::GetDiffData(1);
    ASSERT_NE(row, nullptr);
    row->ALimit = c.aLimit;
    row->Add = c.add;
    row->RLimit = c.rLimit;
    row->Reduce = c.reduce;
    game->InitDiff = c.before;
    show({.won = c.won, .wave = 7});
    EXPECT_NEAR(game->InitDiff, c.after, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(UIBalancePanel, UIBalancePanelDifficultyTest, testing::Values(
    DiffCase{"AWinBelowTheLimitCrossesIt", true, 1.5f, 0.2f, 0.8f, 0.3f, 1.4f, 1.6f},
    DiffCase{"AWinAtTheLimitAddsNothing", true, 1.5f, 0.2f, 0.8f, 0.3f, 1.5f, 1.5f},
    DiffCase{"ALossIsRaisedToTheFloor", false, 1.5f, 0.2f, 0.8f, 0.3f, 1.0f, 0.8f},
    DiffCase{"ALossAboveTheFloorLowers", false, 1.5f, 0.2f, 0.5f, 0.3f, 1.0f, 0.7f},
    DiffCase{"TheShippedRowRaisesAWinBy5Hundredths", true, 1.3f, 0.05f, 0.7f, 0.1f, 1.0f, 1.05f}),
    [](const auto& info) { return info.param.name; });

TEST_F(UIBalancePanelTest, AWinIsCountedReportedAndFlagsTheThanksPromptOnEveryTwelfthLevel) {
    start();
    player().HaveMark = false;
    const PlayerInfo before = player();
    UIBalancePanel& panel = show({.won = true, .mode = GameType::Start, .wave = 12, .sceneIndex = 11, .kills = 5, .heads = 2});
    settle();
    EXPECT_TRUE(panel.won());
    EXPECT_TRUE(shown(panel.WinPanel));
    EXPECT_FALSE(shown(panel.LosePanel));
    EXPECT_EQ(player().NormalNum, before.NormalNum + 1);
    EXPECT_EQ(player().CompleteLevelNum, before.CompleteLevelNum + 1);
    EXPECT_EQ(player().HeadShotNum, before.HeadShotNum + 2);
    EXPECT_EQ(player()._wavecount, before._wavecount + 1) << "battles from level 11 on are counted";
    EXPECT_TRUE(game->NeedToShowThanks);
    EXPECT_TRUE(game->_TrialWeapon_GameFail);
    ASSERT_EQ(services->stageEvents.size(), 1u);
    EXPECT_EQ(services->stageEvents[0], (std::pair<std::string, int>{"关卡11", 3}));
    ASSERT_FALSE(services->events.empty());
    EXPECT_EQ(services->events.back().first, AdjustEventType::stage_end);
    const GameServices::Pairs expected{{"id", "11"}, {"next_stage_id", "12"}, {"time", "0"}, {"result", "3"}};
    EXPECT_EQ(services->events.back().second, expected);
    EXPECT_EQ(WeaponDataMnanger::Get(world)._addUpWave, 1) << "the battle counts towards the try-out";
    for (const auto& slot : panel.EquipList) EXPECT_FALSE(shown(slot)) << "the equipment hints hide after a win";
}

TEST_F(UIBalancePanelTest, ALossIsReportedWithTheSavedLevelAndClearsTheThanksPrompt) {
    start();
    player().HaveMark = false;
    game->NeedToShowThanks = true;
    const PlayerInfo before = player();
    UIBalancePanel& panel = show({.won = false, .wave = 9, .sceneIndex = 9});
    settle();
    EXPECT_FALSE(panel.won());
    EXPECT_TRUE(shown(panel.LosePanel));
    EXPECT_FALSE(shown(panel.WinPanel));
    EXPECT_EQ(player().NormalNum, before.NormalNum);
    EXPECT_FALSE(game->NeedToShowThanks);
    EXPECT_FALSE(game->_TrialWeapon_GameFail);
    EXPECT_TRUE(game->GameFail);
    ASSERT_EQ(services->stageEvents.size(), 1u);
    EXPECT_EQ(services->stageEvents[0], (std::pair<std::string, int>{"关卡9", 0}));
    EXPECT_EQ(services->events.back().second[1], (std::pair<std::string, std::string>{"next_stage_id", "9"}));
}

// ---- First-time awards --------------------------------------------------------------------------

TEST_F(UIBalancePanelTest, TheFirstThreeLevelsHandOutTheirAwardsOnce) {
    start();
    ASSERT_GE(player()._newWaveAwareds.size(), 3u);
    const std::size_t gunsBefore = player().weaponDatas.size();
    // Level 1 won: the gun of award row 1, at level 2 with 15 fragments.
    UIBalancePanel& first = show({.wave = 2, .sceneIndex = 1});
    EXPECT_TRUE(shown(first._newPlayerAwardCon));
    EXPECT_EQ(text(first._awardDes), MyGame::GetStrLanguage(STR::new_Weapon));
    ASSERT_EQ(player().weaponDatas.size(), gunsBefore + 1);
    EXPECT_EQ(player().weaponDatas.back().id, Data::GetNewPlayerWaveAward(1)->AwardID);
    EXPECT_EQ(player().weaponDatas.back().lv, 2);
    EXPECT_EQ(player().weaponDatas.back().count, 15);
    EXPECT_TRUE(player()._newWaveAwareds[0].IsGet);
    run(7.0);  // the pop-up closes by itself after 6 s
    EXPECT_FLOAT_EQ(first._newPlayerAwardCon.get()->transform().localScale().y, 0.0f);
    // Level 1 won again: nothing more.
    show({.wave = 2, .sceneIndex = 1});
    EXPECT_EQ(player().weaponDatas.size(), gunsBefore + 1);
    // Level 2: the box the menu hands out.
    show({.wave = 3, .sceneIndex = 2});
    EXPECT_EQ(game->GetnewAwardID(), Data::GetNewPlayerWaveAward(2)->AwardID);
    // Level 3: one equipment piece into the bag.
    const int piece = Data::GetNewPlayerWaveAward(3)->AwardID;
    const auto inBag = [&] { return std::count(player().GridList.begin(), player().GridList.end(), piece); };
    const auto bagBefore = inBag();
    UIBalancePanel& third = show({.wave = 4, .sceneIndex = 3});
    EXPECT_EQ(inBag(), bagBefore + 1);
    EXPECT_EQ(text(third._awardDes), MyGame::GetStrLanguage(STR::new_Equip));
    // A lost level 1 of a new save would award nothing; neither does level 4.
    player()._newWaveAwareds[0].IsGet = false;
    show({.won = false, .wave = 1, .sceneIndex = 1});
    EXPECT_FALSE(player()._newWaveAwareds[0].IsGet);
}

// ---- The store page -------------------------------------------------------------------------------

TEST_F(UIBalancePanelTest, TheStorePageIsOfferedFromLevelTenAndOpensOnlyAConfiguredAddress) {
    start();
    UIBalancePanel& early = show({.wave = 9});
    EXPECT_FALSE(early._skip_button.get()->object().activeSelf());
    UIBalancePanel& panel = show({.wave = 10});
    EXPECT_TRUE(panel._skip_button.get()->object().activeSelf());
    panel._skip_button.get()->onClick().invoke();
    EXPECT_EQ(services->promotions, 1);
    EXPECT_TRUE(links().opened.empty()) << "no address is set, so no link is opened";

    engine::Settings settings;
    settings.set("store.page_url", "https://store.example/vortane");
    world.addService<engine::AppContext>(engine::CommandLine{}, settings, engine::Paths{dir_.path() / "data", VORTANE_CONTENT_DIR});
    panel.SkipStore();
    ASSERT_EQ(links().opened.size(), 1u);
    EXPECT_EQ(links().opened[0], "https://store.example/vortane");
}

}  // namespace
