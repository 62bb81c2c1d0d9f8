// The game manager's state: start-up, earnings while away and while playing, currencies, stamina,
// the daily reset, missions, equipment sums, tier colours and the save store's game values.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/sdk/RecordingSocialSdk.h"
#include "engine/sdk/SettingReachability.h"
#include "engine/visual/ParticleSystem.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "tests/game/core/GameManangerFixture.h"

using gamemanagertest::GameManangerTest;
using gamemanagertest::startTime;

namespace {
// The hour defaults to noon, so at(2024, 1, 30) is 12:00 on that day, and a case names an hour
// where it needs two moments on one date.
engine::DateTime at(int year, int month, int day, int hour = 12) { return engine::DateTime::fromParts(year, month, day, hour); }
}  // namespace

// ---- Start-up ------------------------------------------------------------------------------------

TEST_F(GameManangerTest, StartUpRunsTheFrameworkHooksInOrderAndSetsTheLaunchValues) {
    std::vector<std::string> order;
    // The hook must be set before start(), which runs it. Its checks are therefore made in the
    // middle of start-up and pin down the order: the gun statistics, Instance and the save record
    // are ready by then, while the save's lists are still as the test left them.
    framework->onStartPanels = [&](GameMananger& g) {
        order.push_back("panels");
        EXPECT_NE(WeaponDataMnanger::Get(), nullptr) << "the gun statistics are made when the manager is created";
        EXPECT_EQ(GameMananger::Instance, &g);
        EXPECT_NE(g.playerInfo, nullptr);
        EXPECT_TRUE(player().GridList.empty()) << "the panels start before the save's lists are completed";
    };
    // Emptied so that both checks on GridList mean something: it must still be empty when the
    // panels start and must hold 19 entries once start() has returned.
    player().GridList.clear();
    GameMananger& g = start();
    EXPECT_EQ(order, (std::vector<std::string>{"panels"}));
    EXPECT_EQ(GameMananger::Instance, &g);
    // One zero per row of the mission table, so the list can be indexed by mission from the start
    // with no mission marked as reached.
    EXPECT_EQ(g.miss, std::vector<int>(Data::MissionData().size(), 0));
    EXPECT_EQ(g.GetGameType(), ClassEnum::GameType::Start);
    EXPECT_FLOAT_EQ(g.InitDiff, Data::GetDiffData(1)->Init);
    EXPECT_TRUE(g._TrialWeapon_GameFail);
    EXPECT_FALSE(g.GetIsGameExit());
    EXPECT_TRUE(g.CanClick && g.ShowParRed && g.ShowTalentRed && g.ShowEquipRed);
    EXPECT_EQ(g.Thistime, startTime());
    EXPECT_EQ(player().GridList.size(), 19u) << "the lists are completed at the first start";
    auto* social = platform->get<engine::RecordingSocialSdk>();
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->calls, (std::vector<std::string>{"init", "activateApp"}));
    EXPECT_EQ(g.object().scene(), &world.keptScene()) << "kept across scene changes";
}

// Pause and quit are checked for different values: the pause for the online gold and the
// background time, the quit for the offline earnings and the date from which the next start counts
// the time away.
TEST_F(GameManangerTest, SaveStoreWritesTheManagersValuesAtPauseAndQuit) {
    GameMananger& g = start();
    // The save holds whole gold, and the fraction is cut rather than rounded: 123.7 is written as
    // 123, not 124.
    g.awaredCount = 123.7f;
    g.Offlineearnings = 4400;
    // A reference, so the check after the return reads the counter as it stands then and not a
    // copy taken here.
    const int& synced = services->videosLoaded;
    world.applicationPause(true);
    EXPECT_EQ(player().DifGold, 123);
    EXPECT_EQ(g.GetSet_BackgroundTime(), startTime().toText());

    clock().advance(engine::TimeSpan::fromSeconds(11 * 60));
    world.applicationPause(false);
    EXPECT_EQ(synced, 1) << "a return after more than 10 minutes loads a video";

    // Moves the clock on so that the date written at quit, 12 minutes after the start, cannot be
    // confused with the background time written at the pause.
    clock().advance(engine::TimeSpan::fromSeconds(60));
    world.applicationQuit();
    EXPECT_EQ(player()._Offlineearnings, 4400);
    EXPECT_EQ(player().dateTime, clock().nowLocal().toText());
}

// ---- Earnings while away -------------------------------------------------------------------------

struct OfflineCase {
    std::string name;
    double hoursAway;  // negative: the clock was set back
    // Offline earnings already in the save. The new earnings are added to them before the cap is
    // applied.
    int savedEarnings;
    // Online gold left in the save. It has its own cap and comes back through GetSetAwared,
    // separate from the offline earnings.
    int difGold;
    int expectedEarnings;
    float expectedOnline;
};
class OfflineEarningsTest : public GameManangerTest, public testing::WithParamInterface<OfflineCase> {};

// The record is filled before start(), because start-up is where the time away is turned into
// earnings and the saved amounts move into the manager.
TEST_P(OfflineEarningsTest, PaysWholeHoursAwayCappedAndFlooredAndRestoresTheOnlineGold) {
    const OfflineCase& c = GetParam();
    // The sign is turned here: 3.0 hours away dates the save three hours before the start, and
    // -2.0 dates it two hours after the start, as if the clock had been set back.
    player().dateTime = startTime().addHours(-c.hoursAway).toText();
    player()._Offlineearnings = c.savedEarnings;
    player().DifGold = c.difGold;
    GameMananger& g = start();
    EXPECT_EQ(g.GetOfflineearnings(), c.expectedEarnings);
    EXPECT_FLOAT_EQ(g.GetSetAwared(), c.expectedOnline);
    // Both saved amounts must be zero after the move, or the same gold would stand in the save and
    // in the manager at once.
    EXPECT_EQ(player()._Offlineearnings, 0) << "the amounts live in the manager until collected";
    EXPECT_EQ(player().DifGold, 0);
    EXPECT_TRUE(g.isAdd);
}

// A whole hour away pays 1800 and the total stops at 6000. 1 h 59 min counts as one hour, 1800;
// three hours give 5400; four would give 7200 and are cut to 6000; 5000 saved plus 1800 is 6800
// and is cut as well. Half an hour pays nothing, and saved online gold of 7000 comes back as 6000.
INSTANTIATE_TEST_SUITE_P(
    GameMananger, OfflineEarningsTest,
    testing::Values(OfflineCase{"OneHourFiftyNineGivesOneHour", 1.0 + 59.0 / 60.0, 0, 0, 1800, 0.0f},
                    OfflineCase{"ThreeHours", 3.0, 0, 0, 5400, 0.0f},
                    OfflineCase{"FourHoursAreCapped", 4.0, 0, 0, 6000, 0.0f},
                    OfflineCase{"SavedPlusOneHourIsCapped", 1.0, 5000, 0, 6000, 0.0f},
                    OfflineCase{"ClockSetBackEarnsNothingAndKeepsTheSaved", -2.0, 500, 0, 500, 0.0f},
                    OfflineCase{"SavedOnlineGoldIsCapped", 0.0, 0, 7000, 0, 6000.0f},
                    OfflineCase{"SavedOnlineGoldBelowTheCapIsKept", 0.5, 0, 250, 0, 250.0f}),
    [](const auto& info) { return info.param.name; });

// ---- Online accrual ------------------------------------------------------------------------------

TEST_F(GameManangerTest, AccrualCountsOnlyTheSecondsPartOfTheGap) {
    GameMananger& g = start();
    g.awaredCount = 0.0f;
    // A copy, because Thistime moves on with each step that counts, and the later expectations are
    // measured from this fixed moment.
    const engine::DateTime began = g.Thistime;

    // The gap is split into minutes and seconds and the seconds part alone is paid, at one gold a
    // second here. A long gap between two calls therefore earns far less than its length: 65 s
    // pays 5.
    clock().set(began.addSeconds(65));
    g.AddAwerad();
    EXPECT_FLOAT_EQ(g.awaredCount, 5.0f) << "65 s is 1 min 5 s: 5 s count";
    EXPECT_EQ(g.Thistime, began.addSeconds(65));

    clock().set(g.Thistime.addSeconds(60));
    g.AddAwerad();
    EXPECT_FLOAT_EQ(g.awaredCount, 5.0f) << "exactly a minute adds nothing";
    EXPECT_EQ(g.Thistime, began.addSeconds(65)) << "and keeps the last step's time";

    // Thistime stayed at 65 s after the full-minute step, so the gap is now 61 s, or 1 min 1 s,
    // and adds 1. Had the full minute moved Thistime, the gap would be 1 s with the same gold,
    // which is why the time itself is checked above.
    clock().set(began.addSeconds(65 + 61));
    g.AddAwerad();
    EXPECT_FLOAT_EQ(g.awaredCount, 6.0f) << "the following whole second counts";

    clock().set(g.Thistime.addSeconds(-30));
    g.AddAwerad();
    EXPECT_FLOAT_EQ(g.awaredCount, 6.0f) << "a clock set back adds nothing";
}

TEST_F(GameManangerTest, AccrualUsesTheEarningsLevelAndStopsAboveTheCeiling) {
    // Set before start(), which looks up the income for the level and keeps it in MinAddMoney.
    player().OfflineLevel = 2;
    GameMananger& g = start();
    EXPECT_FLOAT_EQ(g.MinAddMoney, Data::GetOfflineData(2)->Income);
    // Replaces the level's income by 60 a minute, so that one second adds exactly 1: 99999 becomes
    // 100000 on the first step, and the second step finds the ceiling reached and adds nothing.
    g.MinAddMoney = 60.0f;
    g.awaredCount = 99999.0f;
    clock().set(g.Thistime.addSeconds(1));
    g.AddAwerad();
    EXPECT_FLOAT_EQ(g.awaredCount, 100000.0f) << "the test is made before adding";
    clock().set(g.Thistime.addSeconds(1));
    g.AddAwerad();
    EXPECT_FLOAT_EQ(g.awaredCount, 100000.0f);
}

TEST_F(GameManangerTest, FramesAccrueWhileTheGameRuns) {
    GameMananger& g = start();
    g.awaredCount = 0.0f;
    // 30 s of frames with the wall clock keeping pace: one whole second at a time.
    for (int i = 0; i < 30 * 60; ++i) {
        // The accrual goes by the wall clock and not by the frame time, so the clock has to move
        // along with each step, and before it, for the frame to see the new time.
        clock().advance(engine::TimeSpan::fromSeconds(gamemanagertest::kFrame));
        world.step(gamemanagertest::kFrame);
    }
    // The tolerance of one gold allows for a last second that the summed frame times leave just
    // short of whole.
    EXPECT_NEAR(g.awaredCount, 30.0f, 1.0f) << "60 gold a minute";
    EXPECT_FLOAT_EQ(g.awaredCount, std::trunc(g.awaredCount)) << "whole seconds only";
}

// The fraction is dropped before the factor is applied: 150.9 becomes 150, and twice that is 300,
// where multiplying first would give 301. The count then goes back to zero, so the dropped 0.9 is
// lost.
TEST_F(GameManangerTest, CollectingPaysTheWholeGoldTimesTheFactor) {
    GameMananger& g = start();
    const int gold = player().gold;
    const int counted = player().GetOnlineAwardTime;
    g.awaredCount = 150.9f;
    g.GetAwared(2);
    EXPECT_EQ(player().gold, gold + 300);
    // The collection also counts towards the daily missions: this is the counter GetTaskValue
    // returns for the key ONLINE.
    EXPECT_EQ(player().GetOnlineAwardTime, counted + 1);
    EXPECT_FLOAT_EQ(g.awaredCount, 0.0f);
    EXPECT_EQ(moneyPanels, 1);
}

// ---- Currencies ----------------------------------------------------------------------------------

struct CurrencyCase {
    std::string name;
    // Chooses the call under test: AddDiamond when true, AddGold when false.
    bool diamonds;
    // Signed: a negative amount is a payment, made through the same call as a gain.
    int amount;
    int fightingBefore;
    int fightingAfter;
    bool powerShown;
    bool moneyPanel;
    // Expected WhitchRewardShow, 1 for gold and 2 for diamonds. It is compared only when the money
    // panel opens, so the 0 in the other cases is a filler.
    int rewardShow;
};
class CurrencyTest : public GameManangerTest, public testing::WithParamInterface<CurrencyCase> {};

// Only the gold payment path touches the power rating, which grows by the amount paid: paying 500
// takes the gold from 1000 to 500 and the rating from 1200 to 1700. The same path shows the old
// and new rating and sends the score. Gains of either currency open the money panel instead.
TEST_P(CurrencyTest, PaymentsRaiseThePowerRatingAndGainsOpenTheMoneyPanel) {
    const CurrencyCase& c = GetParam();
    GameMananger& g = start();
    player().fighting = c.fightingBefore;
    player().gold = 1000;
    player().diamond = 100;
    // Bound before the call as a reference, so the later check sees the count after it.
    const int& scores = services->powerScoresSent;
    if (c.diamonds) g.AddDiamond(c.amount);
    else g.AddGold(c.amount, 0);

    EXPECT_EQ(player().gold, c.diamonds ? 1000 : 1000 + c.amount);
    EXPECT_EQ(player().diamond, c.diamonds ? 100 + c.amount : 100);
    EXPECT_EQ(player().fighting, c.fightingAfter);
    if (c.powerShown) {
        ASSERT_EQ(powers.size(), 1u);
        EXPECT_EQ(powers[0], std::make_pair(c.fightingBefore, c.fightingAfter));
        EXPECT_EQ(scores, 1) << "the new rating goes to the ranking server";
    } else {
        EXPECT_TRUE(powers.empty());
    }
    EXPECT_EQ(countEvents("FreshMainFight"), c.powerShown ? 1u : 0u);
    // The refresh for the changed currency is sent once in every case, even when the amount is
    // zero.
    EXPECT_EQ(countEvents(c.diamonds ? "FreshMainDiamond" : "FreshMainGold"), 1u);
    EXPECT_EQ(moneyPanels, c.moneyPanel ? 1 : 0);
    if (c.moneyPanel) {
        EXPECT_EQ(g.WhitchRewardShow, c.rewardShow);
        EXPECT_EQ(g.NeedShowMoney, c.amount);
    }
    ASSERT_FALSE(events.empty());
    // The general currency event has to come last, after the refreshes for the single values.
    EXPECT_EQ(events.back(), "GoldAndDiamond:true");
}

// Zero is the edge case and differs by currency: gold 0 counts as a payment, so the power is shown
// as 1200 to 1200 and a score is sent, while diamond 0 does neither and opens no panel.
INSTANTIATE_TEST_SUITE_P(
    GameMananger, CurrencyTest,
    testing::Values(CurrencyCase{"GoldZeroTakesThePaymentPath", false, 0, 1200, 1200, true, false, 0},
                    CurrencyCase{"GoldPaymentRaisesThePower", false, -500, 1200, 1700, true, false, 0},
                    CurrencyCase{"GoldGain", false, 300, 1200, 1200, false, true, 1},
                    CurrencyCase{"DiamondZeroOpensNothing", true, 0, 1200, 1200, false, false, 0},
                    CurrencyCase{"DiamondPaymentLeavesThePower", true, -30, 1200, 1200, false, false, 0},
                    CurrencyCase{"DiamondGain", true, 25, 1200, 1200, false, true, 2}),
    [](const auto& info) { return info.param.name; });

// Each point spent puts the recovery 5 minutes later, counted from whichever is later, now or the
// stored recovery. A time 30 minutes in the past is ignored and gives now plus 5; the second call
// finds that future time and gives now plus 10. The clock stands still between the calls.
TEST_F(GameManangerTest, SpendingStaminaPushesTheRecoveryFromNowOrFromTheLaterRecovery) {
    GameMananger& g = start();
    player().tili = 0;
    player().RecoverTime = startTime().addMinutes(-30).toText();
    g.ReduceTiLi();
    EXPECT_EQ(player().tili, -1) << "no lower bound here";
    EXPECT_EQ(player().RecoverTime, startTime().addMinutes(5).toText());
    g.ReduceTiLi();
    EXPECT_EQ(player().RecoverTime, startTime().addMinutes(10).toText());
}

// ---- Daily reset ---------------------------------------------------------------------------------

struct ResetCase {
    std::string name;
    // Decides whether the counters, mission flags, task box and store click are reset. It is
    // compared separately from the store's date.
    engine::DateTime lastReset;
    // Decides whether the big box is armed again, independently of the counters.
    engine::DateTime storeBox;
    engine::DateTime now;
    bool countersReset;
    bool bigBoxReArmed;
};
class DailyResetTest : public GameManangerTest, public testing::WithParamInterface<ResetCase> {};

TEST_P(DailyResetTest, ANewDayIsALaterYearOrALaterDayOfTheSameYear) {
    const ResetCase& c = GetParam();
    GameMananger& g = start();
    // The clock and the record are set after start(), so nothing done during start-up can alter
    // the values FreshMission() is tested on.
    clock().set(c.now);
    PlayerInfo& p = player();
    p.LastFreshMissionTime = c.lastReset.toText();
    p._StoreBoxDate = c.storeBox.toText();
    p.HaveOpenBigBox = true;
    // Every counter gets the same non-zero value, so one expected number, 0 or 3, serves for all
    // of them below.
    p.CompleteLevelNum = p.TurnTime = p.HeadShotNum = p.UpgradeTime = p.NormalNum = p.HardNum = 3;
    p.HeroNum = p.GetOnlineAwardTime = p.OpenBoxTime = p.WatchAdTime = p.UpgradeTalent = p.MergeEquip = 3;
    // Mixed flags, so a list left alone can be told from one that was cleared. A reset keeps the
    // length and sets the entries to 0.
    p.MissionComplete = {1, 0, 1};
    p.IsTaskBoxReveived = true;
    p.IsCliksStore = true;
    g.FreshMission();

    EXPECT_EQ(p.HaveOpenBigBox, !c.bigBoxReArmed);
    EXPECT_EQ(p._StoreBoxDate, c.storeBox.toText()) << "the store's date is the store's to move";
    const int counter = c.countersReset ? 0 : 3;
    for (int value : {p.CompleteLevelNum, p.TurnTime, p.HeadShotNum, p.UpgradeTime, p.NormalNum, p.HardNum, p.HeroNum,
                      p.GetOnlineAwardTime, p.OpenBoxTime, p.WatchAdTime, p.UpgradeTalent, p.MergeEquip})
        EXPECT_EQ(value, counter);
    const std::vector<int> flags = c.countersReset ? std::vector<int>{0, 0, 0} : std::vector<int>{1, 0, 1};
    EXPECT_EQ(p.MissionComplete, flags);
    EXPECT_EQ(p.IsTaskBoxReveived, !c.countersReset);
    EXPECT_EQ(p.IsCliksStore, !c.countersReset);
    // The stored date moves to now only when a reset took place. Otherwise it keeps its old value,
    // down to the hour.
    EXPECT_EQ(p.LastFreshMissionTime, (c.countersReset ? c.now : c.lastReset).toText());
}

// 1 January 2024 has a lower day of the year than 31 December 2023, but the later year makes it
// new. 30 January is day 30 and 1 February day 32, so the box is armed again although 1 is less
// than 30. 1 June 2024 is day 153 against day 5, yet its year is earlier than 2025, so nothing is
// reset.
INSTANTIATE_TEST_SUITE_P(
    GameMananger, DailyResetTest,
    testing::Values(
        ResetCase{"NewYearsDay", at(2023, 12, 31, 23), at(2023, 12, 31, 23), at(2024, 1, 1, 0), true, true},
        ResetCase{"SecondLaunchTheSameDay", at(2024, 3, 14, 8), at(2024, 3, 14, 8), at(2024, 3, 14, 22), false, false},
        // The big box goes by the day of the year too, not the day of the month.
        ResetCase{"BigBoxEarlierDayOfMonthNextMonth", at(2024, 2, 1, 8), at(2024, 1, 30), at(2024, 2, 1, 9), false, true},
        ResetCase{"BigBoxOn31stReArmsTheNextMonth", at(2024, 2, 15, 8), at(2024, 1, 31), at(2024, 2, 15, 9), false, true},
        ResetCase{"ClockSetBackIntoTheYearBefore", at(2025, 1, 5), at(2025, 1, 5), at(2024, 6, 1), false, false}),
    [](const auto& info) { return info.param.name; });

// One date is unreadable text and the other is empty, and both count as long past: the counters
// are cleared and the big box is armed again instead of staying stuck on a date that cannot be
// compared.
TEST_F(GameManangerTest, MissingOrUnreadableResetDateStartsANewDay) {
    GameMananger& g = start();
    player().LastFreshMissionTime = "not a date";
    player()._StoreBoxDate.clear();
    player().HaveOpenBigBox = true;
    player().TurnTime = 4;
    g.FreshMission();
    EXPECT_EQ(player().TurnTime, 0);
    EXPECT_FALSE(player().HaveOpenBigBox);
    EXPECT_TRUE(log.contains("LastFreshMissionTime"));
}

// ---- Save lists ----------------------------------------------------------------------------------

TEST_F(GameManangerTest, OlderSaveListsAreCompletedWithoutTouchingTheirEntries) {
    // The short lists are put in before start(), where they are completed. Existing entries stay,
    // even a 0, and missing places get the default for their position: GridList keeps 7, 0, 3,
    // takes 9 in the fourth place and 0 after that, while the level list keeps its 5, takes 1 up
    // to the fourth place and 0 beyond.
    PlayerInfo& p = player();
    p.GridList = {7, 0, 3};
    p.GridLevelList = {5};
    p.EquipList = {2};
    p.EquipLevelList.clear();
    p.TalentLevelList = {4, 4};
    p.WeaponLevelDamageList = {9};
    start();
    std::vector<int> grid{7, 0, 3, 9};
    grid.resize(19, 0);
    EXPECT_EQ(p.GridList, grid);
    std::vector<int> levels{5, 1, 1, 1};
    levels.resize(19, 0);
    EXPECT_EQ(p.GridLevelList, levels);
    EXPECT_EQ(p.EquipList, (std::vector<int>{2, 0, 0, 0, 0, 0}));
    EXPECT_EQ(p.EquipLevelList, std::vector<int>(6, 0));
    EXPECT_EQ(p.TalentLevelList, (std::vector<int>{4, 4, 0, 0, 0, 0}));
    // This list is completed to 20 entries, one more than the two grid lists.
    std::vector<int> damage{9};
    damage.resize(20, 0);
    EXPECT_EQ(p.WeaponLevelDamageList, damage);
}

TEST_F(GameManangerTest, AnEarningsLevelWithoutARowAccruesAtTheBaseRate) {
    // A level far beyond the table, so the lookup finds no row. The rate falls back to 60 a
    // minute, and the log names the level.
    player().OfflineLevel = 5000;
    GameMananger& g = start();
    EXPECT_FLOAT_EQ(g.MinAddMoney, 60.0f);
    EXPECT_TRUE(log.contains("offline level 5000"));
}

// ---- Missions ------------------------------------------------------------------------------------

TEST_F(GameManangerTest, TaskValuesAreTheTwelveCountersByExactKey) {
    GameMananger& g = start();
    PlayerInfo& p = player();
    // Pointers into the live record, so the first loop below writes the counters themselves and
    // the manager reads them back through its own access.
    const std::vector<std::pair<std::string, int*>> keys{
        {"LEVEL", &p.CompleteLevelNum}, {"TURN", &p.TurnTime},       {"KILL", &p.HeadShotNum},
        {"UPGRADE", &p.UpgradeTime},    {"NORMAL", &p.NormalNum},    {"HARD", &p.HardNum},
        {"HERO", &p.HeroNum},           {"ONLINE", &p.GetOnlineAwardTime}, {"OPENBOX", &p.OpenBoxTime},
        {"WATCHAD", &p.WatchAdTime},    {"TALENT", &p.UpgradeTalent}, {"EQUIP", &p.MergeEquip}};
    int value = 10;
    // Each counter gets a different number, 10 to 21, so two keys that were swapped would show up.
    // The second loop starts again at 10 and walks the same order.
    for (const auto& [key, counter] : keys) *counter = value++;
    value = 10;
    for (const auto& [key, counter] : keys) EXPECT_EQ(g.GetTaskValue(key), value++) << key;
    // The comparison is exact in case and length, and an unknown key gives 0 rather than an error.
    for (const char* other : {"level", "Level", "", "LEVEL "}) EXPECT_EQ(g.GetTaskValue(other), 0) << other;
}

TEST_F(GameManangerTest, MissionRedDotCountsReachedButNotCollectedEvenWithShortSaveFlags) {
    GameMananger& g = start();
    // The test writes up to index 3 of miss, so a shorter mission table has to stop it here.
    ASSERT_GE(g.miss.size(), 4u);
    g.miss[0] = 1;  // reached, not collected
    g.miss[1] = 1;  // reached and collected
    g.miss[3] = 1;  // reached; the save has no flag for it yet
    // Three flags against at least four missions. Mission 0 is due, mission 1 is already
    // collected, and mission 3 lies past the end of the flags and counts as not collected, which
    // makes 2.
    player().MissionComplete = {0, 1, 0};
    g.ComputeMiss();
    EXPECT_EQ(events.back(), "MissionRed:2");
    EXPECT_TRUE(log.contains("mission flags"));

    std::fill(g.miss.begin(), g.miss.end(), 0);
    g.ComputeMiss();
    EXPECT_EQ(events.back(), "MissionRed:0") << "sent also when nothing is due";
}

// ---- Equipment, effects, colours, network --------------------------------------------------------

TEST_F(GameManangerTest, EquipmentSumsTakeHitPointAndDodgePiecesOnly) {
    // The table rows are set to round values, so the sums below do not depend on the real
    // equipment data.
    Data::GetEquipData(3)->Add = 5.0f;
    Data::GetEquipData(22)->Add = 2.5f;
    GameMananger& g = start();
    player().EquipList = {3, 22, 6, 0, 1, 24};
    // Slots pair with EquipList by position. The expected sums equal Add times level over 100: 5.0
    // at level 10 gives 0.5 hit points and 2.5 at level 4 gives 0.1 dodge. Piece 6 at level 50
    // goes into neither sum, the empty slot 3 is passed over despite its level 7, and the last
    // piece has no level, which is logged.
    player().EquipLevelList = {10, 4, 50, 7, 0};  // older save: the last slot has no level
    g.GetEquipInfo();
    EXPECT_FLOAT_EQ(g.GethpEquipAdd(), 0.5f);
    EXPECT_FLOAT_EQ(g.GetdodgeEquipAdd(), 0.1f);
    EXPECT_TRUE(log.contains("worn slot 5 has no level"));
}

// Tiers 2 to 4 have colours of their own, given as bytes over 255. Tier 1 and the values outside
// that range, 0 and 5, come out white, and the alpha is 1 throughout.
TEST_F(GameManangerTest, TierColours) {
    GameMananger& g = start();
    const std::vector<std::pair<int, engine::Color>> table{
        {1, engine::Color::white()},
        {2, {95.0f / 255.0f, 187.0f / 255.0f, 50.0f / 255.0f, 1.0f}},
        {3, {61.0f / 255.0f, 129.0f / 255.0f, 179.0f / 255.0f, 1.0f}},
        {4, {209.0f / 255.0f, 175.0f / 255.0f, 112.0f / 255.0f, 1.0f}},
        {5, engine::Color::white()},
        {0, engine::Color::white()}};
    for (const auto& [tier, colour] : table) {
        const engine::Color c = g.IntJieGetColor(tier);
        EXPECT_FLOAT_EQ(c.r, colour.r) << tier;
        EXPECT_FLOAT_EQ(c.g, colour.g) << tier;
        EXPECT_FLOAT_EQ(c.b, colour.b) << tier;
        EXPECT_FLOAT_EQ(c.a, 1.0f) << tier;
    }
}

TEST_F(GameManangerTest, NetworkTestsReadTheReachability) {
    GameMananger& g = start();
    auto* reachability = platform->get<engine::SettingReachability>();
    ASSERT_NE(reachability, nullptr);
    using R = engine::NetworkReachability;
    // Both calls give the same answer in the three states: a carrier connection counts as network
    // just as a local one does. The state is changed between calls, so an answer kept from an
    // earlier call would fail.
    for (auto [state, any, net] : {std::tuple{R::NotReachable, false, false},
                                   std::tuple{R::ReachableViaCarrierDataNetwork, true, true},
                                   std::tuple{R::ReachableViaLocalAreaNetwork, true, true}}) {
        reachability->set(state);
        EXPECT_EQ(g.ComputeNetwork(), any);
        EXPECT_EQ(g.GteIsNet(), net);
    }
}

TEST_F(GameManangerTest, ShotEffectIsTheDefaultOrTheChosenOneScaledDown) {
    // Builds a template with a particle system on the root and one child, because the scaling has
    // to be checked on the child as well as on the root.
    auto makeEffect = [] {
        auto root = std::make_unique<engine::Object>("Effect");
        root->addComponent<engine::ParticleSystem>();
        root->addBuiltChild(std::make_unique<engine::Object>("Sparks"));
        return std::make_shared<const engine::Template>(std::move(root));
    };
    const auto defaultEffect = makeEffect();
    const auto chosen = makeEffect();
    // Id 0 gives the default effect, id 4 the chosen one, and other ids give null, which stands
    // for an effect that does not exist.
    framework->onShotEffect = [&](int id) { return id == 0 ? defaultEffect : id == 4 ? chosen : nullptr; };
    GameMananger& g = start();

    // ParticleIndex is changed between calls without a new start, so the manager must read it at
    // the time of the shot.
    player().ParticleIndex = 0;
    engine::ParticleSystem* plain = g.GetShotEffects();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->object().parent(), nullptr);
    EXPECT_EQ(plain->transform().localScale(), engine::Vector3(1.0f));

    // A chosen effect is scaled to 0.3 on the root and on its child, while the default above keeps
    // its full size.
    player().ParticleIndex = 4;
    engine::ParticleSystem* own = g.GetShotEffects();
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->transform().localScale(), engine::Vector3(0.3f));
    EXPECT_EQ(own->transform().child(0)->localScale(), engine::Vector3(0.3f));

    // An id without a template gives a null result and a log line, so a caller must check the
    // pointer before using it.
    player().ParticleIndex = 9;
    EXPECT_EQ(g.GetShotEffects(), nullptr);
    EXPECT_TRUE(log.contains("effect id 9"));
}

// ---- The save record -----------------------------------------------------------------------------

TEST_F(GameManangerTest, TheRecordIsReachedThroughTheStoreAtEachCallSoAStoreMadeAgainIsUsed) {
    GameMananger& g = start();
    // Read while the first store still exists. It is the base for the final check, after the
    // record has been loaded again.
    const int goldBefore = player().gold;
    world.destroy(&store->object());
    // A frame is run after the destroy call, so the manager is then used in a world that has gone
    // on without the store.
    world.step(gamemanagertest::kFrame);
    // The fixture's pointer is cleared because the object it pointed to is gone.
    store = nullptr;

    // No store: the calls log and change nothing instead of writing into the old record.
    g.AddGold(10, 0);
    g.ReduceTiLi();
    EXPECT_EQ(g.GetTaskValue("LEVEL"), 0);
    EXPECT_EQ(g.playerInfo, nullptr);
    EXPECT_TRUE(log.contains("no save record")) << "one clear line for the dropped gold";

    SaveCipher cipher;
    cipher.key = "31415926";
    cipher.iv = {1, 2, 3, 4, 5, 6, 7, 8};
    // The new store must find and be able to decrypt the file the first one left, so its path and
    // cipher settings matter: the last check expects the old gold to come back.
    store = world.createObject("SaveMananger")
                ->addComponent<SaveManangr>(SaveManangr::Config{dir_.path() / "data", cipher, nullptr});
    ASSERT_EQ(SaveManangr::Get(), store);
    g.AddGold(10, 0);
    EXPECT_EQ(g.playerInfo, &store->PlayerInfo()) << "the field follows the store of the call";
    EXPECT_EQ(g.SaveManangr.get(), store);
    // Adds up to 10 and not 20: the gold given while there was no store was dropped, not kept for
    // later.
    EXPECT_EQ(player().gold, goldBefore + 10) << "the store made again reads the same save file";
}
