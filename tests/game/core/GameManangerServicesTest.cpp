// The game manager's services: videos and interstitials, the pooled tip and power pop-ups, the
// click lock, reward records, kill streaks, box slots, vibration and the deep link.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/Audio.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/sdk/RecordingVibrator.h"
#include "engine/sdk/SimulatedDeepLinkPlugin.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/panels/UiBasic.h"
#include "tests/game/core/GameManangerFixture.h"

using gamemanagertest::GameManangerTest;
using gamemanagertest::startTime;

namespace {

// A box-slot widget as the menu's BoxObj is to the manager.
class TestBoxObj final : public BoxObjBase {
    ENGINE_COMPONENT(TestBoxObj)
};

// Builds an object outside any world, with a Text or an Image component. The caller owns it until
// it becomes a child or a template root.
std::unique_ptr<engine::Object> node(const std::string& name, bool text) {
    auto o = std::make_unique<engine::Object>(name);
    if (text) o->addComponent<engine::Text>();
    else o->addComponent<engine::Image>();
    return o;
}

// The tip: a root image with a child text "Text".
std::shared_ptr<const engine::Template> tipTemplate() {
    auto root = node("Tip", false);
    root->addBuiltChild(node("Text", true));
    return std::make_shared<const engine::Template>(std::move(root));
}

// The power pop-up: a root image, a text "Text", a label "Power" with the arrow image "Image".
std::shared_ptr<const engine::Template> powerTemplate() {
    // The root and the label share the name "Power". A path is searched from the root's children,
    // so "Power/Image" means the arrow under the label.
    auto root = node("Power", false);
    root->addBuiltChild(node("Text", true));
    auto label = node("Power", true);
    label->addBuiltChild(node("Image", false));
    root->addBuiltChild(std::move(label));
    return std::make_shared<const engine::Template>(std::move(root));
}

// Needs a child called "Text" with a Text component; neither lookup is checked for null.
std::string textOf(engine::Object& popUp) { return popUp.transform().find("Text")->object().getComponent<engine::Text>()->text(); }

}  // namespace

// Starts the manager with a canvas and both pop-up templates, so a test can show a pop-up and
// follow it from the canvas to its pool and back.
class PopUpTest : public GameManangerTest {
protected:
    void SetUp() override {
        GameManangerTest::SetUp();
        canvas = world.createObject("Canvas");
        // Reads the canvas member at the time of each call, so a test can destroy the canvas and
        // put another in its place.
        framework->onCanvas = [this](GameMananger&) { return canvas ? &canvas->transform() : nullptr; };
        // The templates are set on the running manager, so it has to be started first.
        GameMananger& g = start();
        g.TipsContent = tipTemplate();
        g.PowerContent = powerTemplate();
    }
    // Returns the canvas's first child or null, so it finds the pop-up only while nothing else is
    // put before it.
    engine::Object* shown() { return canvas->transform().childCount() ? &canvas->transform().child(0)->object() : nullptr; }
    // The manager's first child holds the spare tips (0) and its second the spare power pop-ups
    // (1).
    engine::Transform& pool(int i) { return *game->transform().child(i); }

    engine::Object* canvas = nullptr;
};

TEST_F(PopUpTest, TipRisesFadesAndGoesBackToItsPoolToBeUsedAgain) {
    game->ShowTips("hello");
    engine::Object* tip = shown();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->activeSelf());
    EXPECT_EQ(textOf(*tip), "hello");
    EXPECT_EQ(tip->transform().localPosition(), engine::Vector3(0.0f));

    // The runs add up to 0.1, 0.6, 0.95 and 1.05 s: still waiting, halfway up and fading, at full
    // height but still on the canvas, and back in the pool.
    run(0.1);
    EXPECT_FLOAT_EQ(tip->transform().localPosition().y, 0.0f) << "waits 0.2 s first";
    run(0.5);
    const float y = tip->transform().localPosition().y;
    EXPECT_GT(y, 0.0f);
    EXPECT_LT(y, 100.0f);
    EXPECT_LT(tip->getComponent<engine::Image>()->alpha(), 1.0f);
    run(0.35);
    EXPECT_FLOAT_EQ(tip->transform().localPosition().y, 100.0f);
    EXPECT_EQ(tip->transform().parent(), &canvas->transform()) << "shown for 1 s";
    run(0.1);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(tip->transform().parent(), &pool(0));

    game->ShowTips("again");
    // Comparing pointers proves reuse. Position and alpha are checked again because the last
    // showing left the tip at height 100 and faded.
    EXPECT_EQ(shown(), tip) << "the pooled tip is used again";
    EXPECT_EQ(textOf(*tip), "again");
    EXPECT_EQ(tip->transform().localPosition(), engine::Vector3(0.0f));
    EXPECT_FLOAT_EQ(tip->getComponent<engine::Image>()->alpha(), 1.0f);
    EXPECT_EQ(tips, (std::vector<std::string>{"hello", "again"}));
}

TEST_F(PopUpTest, TipWhoseCanvasWentAwayIsNotPooledAndANewOneIsMade) {
    game->ShowTips("first");
    // The tip is a child of the canvas and is destroyed with it, while its timed return to the
    // pool is still to come.
    world.destroy(canvas);
    world.step(gamemanagertest::kFrame);
    canvas = world.createObject("Canvas");
    // Runs past the 1 s mark, when the tip would have gone back; the manager must cope with a tip
    // that no longer exists.
    run(1.1);
    EXPECT_EQ(pool(0).childCount(), 0);
    game->ShowTips("second");
    ASSERT_NE(shown(), nullptr);
    EXPECT_EQ(textOf(*shown()), "second");
}

struct PowerCase {
    std::string name;
    int from;
    int to;
    // Compared with the absolute value, because 180 and -180 degrees are the same half turn.
    float arrowZ;
    double countSeconds;  // when the value reaches `to`
};
class PowerPopUpTest : public PopUpTest, public testing::WithParamInterface<PowerCase> {};

// With a count of 1 s the checks fall at 0.5, 1.05, 1.45 and 1.55 s, the last two on either side
// of the hiding time of 1.5 s. An unchanged rating has no count, so it is still up at 0.45 s and
// gone by 0.55 s.
TEST_P(PowerPopUpTest, CountsToTheNewRatingAndHidesHalfASecondLater) {
    const PowerCase& c = GetParam();
    game->ShowPower(c.from, c.to);
    engine::Object* popUp = shown();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(textOf(*popUp), std::to_string(c.from));
    const float z = popUp->transform().find("Power/Image")->localEulerAngles().z;
    EXPECT_NEAR(std::fabs(z), c.arrowZ, 0.01f);

    // With equal ratings no number lies strictly between them, so the halfway check is left out.
    if (c.countSeconds > 0.0) {
        run(c.countSeconds / 2);
        const int midway = std::stoi(textOf(*popUp));
        EXPECT_GT(midway, c.from);
        EXPECT_LT(midway, c.to);
    }
    run(c.countSeconds / 2 + 0.05);
    EXPECT_EQ(textOf(*popUp), std::to_string(c.to));
    run(0.4);
    EXPECT_TRUE(popUp->activeSelf());
    run(0.1);
    EXPECT_FALSE(popUp->activeSelf());
    EXPECT_EQ(popUp->transform().parent(), &pool(1));
}

INSTANTIATE_TEST_SUITE_P(GameMananger, PowerPopUpTest,
                         testing::Values(PowerCase{"RisingPointsUp", 1200, 1700, 0.0f, 1.0},
                                         PowerCase{"UnchangedPointsDown", 1200, 1200, 180.0f, 0.0}),
                         [](const auto& info) { return info.param.name; });

// The shipped pop-up template of that name.
std::shared_ptr<const engine::Template> contentPrefab(const std::string& name) {
    // Gives null for a file that can't be read or parsed, which the caller has to check before
    // use.
    auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources/Prefabs" / (name + ".json"));
    if (!text) return nullptr;
    auto json = engine::parseJson(*text);
    return json ? engine::Template::fromJson(*json, nullptr, name) : nullptr;
}

TEST_F(GameManangerTest, TheCoreFrameworkShowsPopUpsOnTheTaggedCanvasAndPlaysTheSounds) {
    engine::UiSystem::registerComponentTypes();
    // The clip table is static, so it is emptied first and again at the end to keep these clips
    // out of other tests.
    ResourceMananger::Reset();
    for (DBMusic id : {DBMusic::A3, DBMusic::GetMoney})
        ResourceMananger::AddAudio(id, std::make_shared<engine::AudioClip>(engine::AudioClip::silent(DBMusicName(id), 0.2)));
    auto& audio = world.addService<engine::Audio>();
    auto& backend = static_cast<engine::RecordingAudioBackend&>(audio.backend());
    engine::Object* canvas = world.createObject("Scene");
    canvas->setTag("Canvas");
    framework->real = true;
    GameMananger& g = start();
    g.TipsContent = contentPrefab("TipsContent");
    ASSERT_TRUE(g.TipsContent);

    g.ShowTips("hello");
    ASSERT_EQ(canvas->transform().childCount(), 1);
    engine::Object& tip = canvas->transform().child(0)->object();
    const engine::Color background = tip.getComponent<engine::Graphic>()->color();
    const engine::Color templateBackground = g.TipsContent->root().getComponent<engine::Graphic>()->color();
    EXPECT_FLOAT_EQ(background.a, templateBackground.a) << "the template's own look, not a white box";
    EXPECT_FLOAT_EQ(background.r, templateBackground.r);

    // The third kill plays A3 and the gold plays GetMoney; the first two kills are silent, which
    // makes the 2 plays counted below.
    for (int kill = 0; kill < 3; ++kill) g.SetHeadCount(false);
    g.AddGold(100, 0);
    world.step(gamemanagertest::kFrame);
    EXPECT_EQ(backend.count(engine::RecordingAudioBackend::CallKind::Play), 2) << "A3 and GetMoney";

    UiBasic::SetStopGameActivity(world, true);
    EXPECT_TRUE(g.Get_IsStopGameActivity()) << "the panels' flag is the manager's";
    UiBasic::SetStopGameActivity(world, false);
    EXPECT_FALSE(g.Get_IsStopGameActivity());
    engine::World other;  // another world's panels have a flag of their own
    UiBasic::SetStopGameActivity(other, true);
    EXPECT_FALSE(g.Get_IsStopGameActivity());
    ResourceMananger::Reset();
}

// ---- Videos --------------------------------------------------------------------------------------

TEST_F(GameManangerTest, RewardedVideoWithoutAVideoShowsTheTipAndKeepsThePurpose) {
    GameMananger& g = start();
    // References into the recording services, so they show later calls and let the test switch
    // readiness on.
    const int& shows = services->videosShown;
    bool& ready = services->ready;
    g.ShowRewardAd(7);
    // The purpose is stored before it is known whether a video can be shown, so it is 7 even
    // though none was.
    EXPECT_EQ(g.WhitchAds, 7);
    EXPECT_EQ(tips, std::vector<std::string>{MyGame::GetStrLanguage(STR::Ad_Hit)});
    EXPECT_EQ(shows, 0);
    EXPECT_DOUBLE_EQ(world.time().timeScale, 1.0);

    ready = true;
    g.ShowRewardAd(4);
    EXPECT_EQ(g.WhitchAds, 4);
    EXPECT_EQ(shows, 1);
    EXPECT_DOUBLE_EQ(world.time().timeScale, 1.0) << "the network pauses the game itself";
}

TEST_F(GameManangerTest, InterstitialNeedsARewardedVideoReadyAndIsCountedAndReported) {
    GameMananger& g = start();
    bool& ready = services->ready;
    const int& interstitials = services->interstitialsShown;
    const auto& reports = services->events;
    // The saved count is taken as a baseline, so the test doesn't depend on what a fresh save
    // holds.
    const int videos = player()._adcount;

    g.ShowIntersAd();
    // The attempt is counted although nothing was shown, and time keeps running.
    EXPECT_EQ(g.ShowIntersAdTime, 1);
    EXPECT_EQ(g.WhitchInterAds, 1);
    EXPECT_EQ(interstitials, 0);
    EXPECT_DOUBLE_EQ(world.time().timeScale, 1.0);

    ready = true;
    g.ShowIntersAd();
    EXPECT_EQ(g.ShowIntersAdTime, 2);
    EXPECT_EQ(interstitials, 1);
    // Showing an interstitial stops the game time, unlike the rewarded video, which leaves the
    // scale at 1.
    EXPECT_DOUBLE_EQ(world.time().timeScale, 0.0) << "the caller restores it";
    EXPECT_EQ(player()._adcount, videos + 1);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, AdjustEventType::ad);
    EXPECT_EQ(reports[0].second, (std::vector<std::pair<std::string, std::string>>{{"id", "插屏"}, {"type", "0"}}));
}

TEST_F(GameManangerTest, TheTenthUncountedVideoStartsTheAdValueReport) {
    GameMananger& g = start();
    int& reports = services->adValueReports;
    for (auto [before, expectedReports] : {std::pair{3, 0}, std::pair{9, 1}}) {
        // reports is a reference, so this clears the service's own counter between the two cases:
        // 3 to 4 reports nothing and 9 to 10 reports once.
        reports = 0;
        player()._adcount = before;
        g.AddADCount();
        EXPECT_EQ(player()._adcount, before + 1);
        EXPECT_EQ(reports, expectedReports) << before;
    }
}

// ---- Click lock ----------------------------------------------------------------------------------

TEST_F(GameManangerTest, ClickFeedbackLocksClicksForATenthOfASecondAndBounces) {
    GameMananger& g = start();
    engine::Object* button = world.createObject("Button");
    int acted = 0;
    // Acts as a button handler would: it leaves if clicks are locked, and otherwise starts the
    // feedback, which takes the lock, before acting.
    auto click = [&] {
        if (!g.CanClick) return;
        g.ItemDoScale(*button);
        ++acted;
    };
    click();
    EXPECT_FALSE(g.CanClick);
    // Uneven steps put the checks at 0.05, 0.06, 0.08 and 0.1 s: locked, fully pressed, growing
    // back, and free at full size.
    world.step(0.025);
    world.step(0.025);
    click();
    EXPECT_EQ(acted, 1) << "the second click 0.05 s later is ignored";
    world.step(0.01);
    EXPECT_NEAR(button->transform().localScale().x, 0.8f, 1e-4f) << "pressed after 0.06 s";
    world.step(0.02);
    EXPECT_FALSE(g.CanClick);
    EXPECT_GT(button->transform().localScale().x, 0.8f);
    world.step(0.02);
    EXPECT_TRUE(g.CanClick) << "unlocked after 0.1 s";
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 1.0f) << "back to full size after 0.1 s";
    click();
    EXPECT_EQ(acted, 2);
}

// ---- Reward records ------------------------------------------------------------------------------

TEST_F(GameManangerTest, GunRecordsAddFragmentsOrANewGunWithTheRowsGrade) {
    GameMananger& g = start();
    PlayerInfo& p = player();
    p.weaponDatas = {ClassEnum::WeaponData(13, 3, 1)};
    p.weaponDatas[0].count = 12;
    // The numbers are the amount and then the id: 5 fragments for gun 13. It is owned with 12, so
    // the count becomes 17 and the level stays 3.
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Weapon, 5, 13), false, true, false);
    ASSERT_EQ(p.weaponDatas.size(), 1u);
    EXPECT_EQ(p.weaponDatas[0].count, 17);
    EXPECT_EQ(p.weaponDatas[0].lv, 3);

    // Gun 11 is not owned, so it gets a new entry at level 1 that still keeps the 5 fragments.
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Weapon, 5, 11), false, true, false);
    ASSERT_EQ(p.weaponDatas.size(), 2u);
    EXPECT_EQ(p.weaponDatas[1].id, 11);
    EXPECT_EQ(p.weaponDatas[1].lv, 1);
    EXPECT_EQ(p.weaponDatas[1].count, 5);
    EXPECT_EQ(p.weaponDatas[1].grade, Data::GetGunData(11)->Grade);

    g.AddGun(CardTypeData(ClassEnum::AwaredType::Weapon, 5, 99), false, true, false);
    EXPECT_EQ(p.weaponDatas.size(), 2u) << "a gun without a row makes no entry";
    EXPECT_TRUE(log.contains("reward gun 99 has no gun row"));
}

struct BagCase {
    std::string name;
    std::vector<int> bag;       // ids of the 19 cells (shorter: the rest hold 3, a tier-3 piece)
    std::size_t levelCells;     // entries of the level list
    int newId;
    int expectedCell;           // where the piece lands; -1: it is lost
};
class BagTest : public GameManangerTest, public testing::WithParamInterface<BagCase> {};

TEST_P(BagTest, EquipmentGoesToTheFirstEmptyCellOrReplacesTheLowestTierFirst) {
    const BagCase& c = GetParam();
    GameMananger& g = start();
    PlayerInfo& p = player();
    p.GridList = c.bag;
    // Cells filled with 3 are neither empty nor of a lower tier than the new pieces in these
    // cases, so the listed cells alone decide where a piece lands.
    p.GridList.resize(19, 3);
    // Starts the levels at 50, so a 7 can only come from the new record.
    p.GridLevelList.assign(c.levelCells, 50);
    const std::vector<int> before = p.GridList;
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Equip, 7, c.newId), false, false, true);
    // The whole bag is compared, so a piece that lands in a second cell or disturbs a neighbour
    // fails too.
    std::vector<int> expected = before;
    if (c.expectedCell >= 0) expected[static_cast<std::size_t>(c.expectedCell)] = c.newId;
    EXPECT_EQ(p.GridList, expected);
    // The cell list can be longer than the level list; the index is checked before the level is
    // read.
    if (c.expectedCell >= 0 && static_cast<std::size_t>(c.expectedCell) < c.levelCells) {
        EXPECT_EQ(p.GridLevelList[static_cast<std::size_t>(c.expectedCell)], 7);
    }
    EXPECT_TRUE(events.empty()) << "a record that is not the last of its batch announces nothing";
}

// An empty cell wins over a replacement: in the first case cell 2 is filled, although cell 0 holds
// a tier 1 piece. A full bag gives up a piece only to a higher tier, so id 10 finds no place among
// 6, 2 and the 3s. In the last case cell 5 has no level entry, with just 4 in the list, and takes
// the piece all the same.
INSTANTIATE_TEST_SUITE_P(
    GameMananger, BagTest,
    testing::Values(BagCase{"FirstEmptyCell", {1, 5, 0, 9, 0}, 19, 6, 2},
                    // Tier 1 ids in order 1, 5, 9, ...: the cell of id 1 gives way, not the earlier id 5.
                    BagCase{"FullBagReplacesTheFirstTierOneIdInTierOrder", {3, 5, 1, 7}, 19, 6, 2},
                    BagCase{"FullBagOfTierTwoAndAboveLosesThePiece", {2, 6, 10}, 19, 6, -1},
                    BagCase{"SameTierIsNotReplaced", {6, 2}, 19, 10, -1},
                    BagCase{"ACellWithoutALevelEntryStillTakesThePiece", {3, 3, 3, 3, 3, 0}, 4, 6, 5}),
    [](const auto& info) { return info.param.name; });

TEST_F(GameManangerTest, CurrencyRecordsAddDirectlyWithoutTheMoneyPanel) {
    GameMananger& g = start();
    // The amounts of the fresh save serve as baselines, and the checks look at the difference.
    const int gold = player().gold;
    const int diamond = player().diamond;
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Gold, 250, 0), false, false, false);
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Diamond, 30, 0), false, false, false);
    EXPECT_EQ(player().gold, gold + 250);
    EXPECT_EQ(player().diamond, diamond + 30);
    EXPECT_EQ(moneyPanels, 0);
    EXPECT_TRUE(powers.empty());
}

// Every grant and every counter a reward adds to stops at the most an int holds: a save at
// 2147483647 gold used to wrap negative at the next grant (and abort under the sanitizer).
TEST_F(GameManangerTest, EveryGrantStopsAtTheMaximumInsteadOfWrapping) {
    constexpr int kMost = std::numeric_limits<int>::max();
    constexpr int kLeast = std::numeric_limits<int>::min();
    GameMananger& g = start();
    PlayerInfo& p = player();
    p.gold = kMost;
    p.diamond = kMost;
    p.GetOnlineAwardTime = kMost;
    p.weaponDatas = {ClassEnum::WeaponData(13, 3, 1)};
    // Two below the top, so adding 5 fragments would pass the limit by 3; the count must stop at
    // the maximum.
    p.weaponDatas[0].count = kMost - 2;
    g.AddGold(500, 0);
    g.AddDiamond(30);
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Gold, 250, 0), false, false, false);
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Diamond, 30, 0), false, false, false);
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Weapon, 5, 13), false, true, false);
    g.awaredCount = 90.0f;
    g.GetAwared(2);
    EXPECT_EQ(p.gold, kMost);
    EXPECT_EQ(p.diamond, kMost);
    EXPECT_EQ(p.GetOnlineAwardTime, kMost);
    EXPECT_EQ(p.weaponDatas[0].count, kMost);

    // A payment of the least int raises the power rating by as much as it can hold.
    p.gold = 0;
    p.fighting = 10;
    // The amount is negative, so gold falls from 0 to the least int. Its positive counterpart,
    // 2147483648, is one more than an int holds, so the rating has to stop at the maximum.
    g.AddGold(kLeast, 0);
    EXPECT_EQ(p.gold, kLeast);
    EXPECT_EQ(p.fighting, kMost);
}

TEST_F(GameManangerTest, TheLastRecordOfABatchAnnouncesItAndWarnsOfAFullBag) {
    GameMananger& g = start();
    g.ShowEquipRed = false;
    player().GridList.assign(19, 3);
    // The first flag marks the last record of a batch. The record itself is plain gold, so the gun
    // and equipment messages come from the other two flags, not from its type.
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Gold, 10, 0), true, true, true);
    EXPECT_EQ(events, (std::vector<std::string>{"GoldAndDiamond:false", "SetEquipShop:true", "ResetWeapon", "AddItem"}));
    EXPECT_TRUE(g.ShowEquipRed);
    EXPECT_EQ(tips, std::vector<std::string>{MyGame::GetStrLanguage(STR::EquipFull)});

    events.clear();
    tips.clear();
    player().GridList[4] = 0;
    // With both flags off, SetEquipShop and ResetWeapon drop out, and the two general messages
    // remain in the same order.
    g.AddGun(CardTypeData(ClassEnum::AwaredType::Gold, 10, 0), true, false, false);
    EXPECT_EQ(events, (std::vector<std::string>{"GoldAndDiamond:false", "AddItem"}));
    EXPECT_TRUE(tips.empty());
}

TEST_F(GameManangerTest, TierOrderOfEquipmentIds) {
    GameMananger& g = start();
    EXPECT_EQ(g.GetIndex(1), 0);
    // Ids are ranked by tier before number: 6 comes after the tier 1 ids, at 7 and not at 5.
    EXPECT_EQ(g.GetIndex(6), 7);
    EXPECT_EQ(g.GetIndex(24), 23);
    EXPECT_EQ(g.GetIndex(99), 0) << "an absent id counts as tier 1";
    // True when the first id is of a higher tier than the second. Equal tiers (6 and 2) and a
    // lower first id's tier (1 against 6) give false.
    EXPECT_TRUE(g.GetIsReset(6, 1));
    EXPECT_FALSE(g.GetIsReset(6, 2));
    EXPECT_FALSE(g.GetIsReset(1, 6));
}

// ---- Kill streaks --------------------------------------------------------------------------------

TEST_F(GameManangerTest, KillStreakSoundsPlayAtOddCountsFromThreeToSeventeen) {
    std::vector<std::pair<int, DBMusic>> sounds;
    // Notes the kill count at the moment of the sound, so a sound that came one kill early or late
    // would fail.
    framework->onPlaySound = [&](GameMananger& g, DBMusic id) {
        sounds.push_back({g.GetGameData().killCount, id});
    };
    GameMananger& g = start();
    // Kills 4, 8, 12 and 16 are head shots, which gives the head count of 4. Kills 1 and 18 lie
    // outside the streak range and stay silent.
    for (int kill = 1; kill <= 18; ++kill) g.SetHeadCount(kill % 4 == 0);
    const std::vector<std::pair<int, DBMusic>> expected{{3, DBMusic::A3},   {5, DBMusic::A5},   {7, DBMusic::A7},
                                                        {9, DBMusic::A9},   {11, DBMusic::A11}, {13, DBMusic::A13},
                                                        {15, DBMusic::A15}, {17, DBMusic::A17}};
    EXPECT_EQ(sounds, expected);
    EXPECT_EQ(g.GetGameData().killCount, 18);
    EXPECT_EQ(g.GetGameData().headCount, 4);
    EXPECT_EQ(countEvents("ShowShotAward"), 0u) << "a normal battle";

    g.GetGameType(ClassEnum::GameType::Hero);
    // Starts the streak again from zero, so the third of the four kills below gives the one
    // expected sound.
    g.headCount = {};
    sounds.clear();
    for (int kill = 1; kill <= 4; ++kill) g.SetHeadCount(false);
    EXPECT_EQ(countEvents("ShowShotAward"), 4u) << "every Hero kill, with a sound or not";
    EXPECT_EQ(sounds.size(), 1u);
}

// ---- Box slots -----------------------------------------------------------------------------------

TEST_F(GameManangerTest, BoxSlotsAreCopiedFromTheMenusWidgetsByPosition) {
    GameMananger& g = start();
    PlayerInfo& p = player();
    p.boxDatas.assign(3, ClassEnum::Box{});  // an older save with one slot fewer than the menu
    p.boxDatas[0].Id = 9;
    g.SynBoxData();
    EXPECT_EQ(p.boxDatas[0].Id, 9) << "nothing is copied before the menu hands its widgets over";

    std::vector<engine::Handle<BoxObjBase>> widgets;
    for (int i = 0; i < 4; ++i) {
        auto* w = world.createObject("Box_" + std::to_string(i))->addComponent<TestBoxObj>();
        // Even positions hold a box with id 2 and odd ones are empty, so both kinds of slot are
        // copied in one pass.
        w->ID = i % 2 == 0 ? 2 : 0;
        w->inedx = i + 1;
        w->Min = 10.0f + static_cast<float>(i);
        w->secondsTime = 30.0f;
        widgets.push_back(w);
    }
    g.Getboxobjs(widgets);
    g.SynBoxData();
    // The list grew from 3 slots to 4 to match the widgets.
    ASSERT_EQ(p.boxDatas.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        const ClassEnum::Box& slot = p.boxDatas[static_cast<std::size_t>(i)];
        EXPECT_EQ(slot.Id, i % 2 == 0 ? 2 : 0);
        EXPECT_EQ(slot.index, i + 1);
        EXPECT_FLOAT_EQ(slot.Min, 10.0f + static_cast<float>(i));
        EXPECT_FLOAT_EQ(slot.SecondsTime, 30.0f);
        // The time is written only for a slot that holds a box; an empty slot keeps no time.
        EXPECT_EQ(slot.nowTime, i % 2 == 0 ? startTime().toText() : "");
    }

    world.destroy(&widgets[1].get()->object());
    world.step(gamemanagertest::kFrame);
    // 77 is a marker: the widget had 11 here, so a copy from it would show.
    p.boxDatas[1].Min = 77.0f;
    g.SynBoxData();
    EXPECT_FLOAT_EQ(p.boxDatas[1].Min, 77.0f) << "a widget that is gone leaves its slot alone";

    // Slots 0 and 1 now both carry index 2, and ClearBox(2) must clear both. It goes by the stored
    // index, not the position: the slot at position 2 has index 3 and is left alone.
    p.boxDatas[0].index = 2;
    g.ClearBox(2);
    for (std::size_t i : {0u, 1u}) {
        EXPECT_EQ(p.boxDatas[i].Id, 0);
        EXPECT_EQ(p.boxDatas[i].index, 0);
        EXPECT_FLOAT_EQ(p.boxDatas[i].Min, 0.0f);
        EXPECT_FLOAT_EQ(p.boxDatas[i].SecondsTime, 0.0f);
        EXPECT_TRUE(p.boxDatas[i].nowTime.empty());
    }
    EXPECT_EQ(p.boxDatas[2].index, 3) << "other slots stay";
}

TEST_F(GameManangerTest, SavePointsCopyTheBoxSlots) {
    GameMananger& g = start();
    auto* w = world.createObject("Box_1")->addComponent<TestBoxObj>();
    w->ID = 3;
    w->inedx = 1;
    w->Min = 4.0f;
    g.Getboxobjs(std::vector<engine::Handle<BoxObjBase>>{w});
    // The test never calls SynBoxData itself, so the values can reach the save only through the
    // pause.
    world.applicationPause(true);
    EXPECT_EQ(player().boxDatas[0].Id, 3);
    EXPECT_FLOAT_EQ(player().boxDatas[0].Min, 4.0f);
}

// ---- Vibration and deep link ---------------------------------------------------------------------

TEST_F(GameManangerTest, VibrateRunsOnePatternWithoutRepeat) {
    GameMananger& g = start();
    auto* vibrator = platform->get<engine::RecordingVibrator>();
    ASSERT_NE(vibrator, nullptr);
    g.Vibrate(50);
    ASSERT_EQ(vibrator->calls.size(), 1u);
    // The pattern takes turns between waiting and vibrating: no wait, then 50 ms on. A repeat
    // index of -1 means it is played once.
    EXPECT_EQ(vibrator->calls[0].patternMilliseconds, (std::vector<std::int64_t>{0, 50, 0, 0}));
    EXPECT_EQ(vibrator->calls[0].repeatIndex, -1);
}

TEST_F(GameManangerTest, NewPlayerAsksForTheDeepLinkAfterTwoSecondsAndPassesItOn) {
    auto* plugin = platform->get<engine::SimulatedDeepLinkPlugin>();
    ASSERT_NE(plugin, nullptr);
    // Set before the manager starts, so the link is ready when it is asked for.
    plugin->setLink("vortane://open?campaign=spring");
    const std::vector<std::string>& sent = services->deepLinks;
    // The request depends on the player still being on the first level, so the test first makes
    // sure that the fresh save says so.
    ASSERT_EQ(player().wave, 1);
    GameMananger& g = start();
    // start() has already run one frame, so this ends at about 1.92 s, just before the 2 s mark,
    // and the next run goes past it.
    run(1.9);
    EXPECT_TRUE(plugin->starts.empty());
    run(0.2);
    // The plugin is given the name the fixture gives the manager's object.
    EXPECT_EQ(plugin->starts, std::vector<std::string>{"GameMananger"});
    EXPECT_EQ(g._GetDeepLinkCount, 1);
    // The link comes back some frames after the request, so it takes a little more time to reach
    // the services.
    run(0.05);
    EXPECT_EQ(sent, std::vector<std::string>{"vortane://open?campaign=spring"});
}

TEST_F(GameManangerTest, APlayerPastTheFirstLevelIsNotAskedForADeepLink) {
    // Changed before start(), so the manager finds a player on level 2 when it is enabled.
    player().wave = 2;
    auto* plugin = platform->get<engine::SimulatedDeepLinkPlugin>();
    GameMananger& g = start();
    // Runs a full second past the time at which a new player would be asked.
    run(3.0);
    EXPECT_TRUE(plugin->starts.empty());
    EXPECT_EQ(g._GetDeepLinkCount, 0);
}
