// The rewarded-video reward dispatch, one case per purpose: what the requesting panel hears, what
// analytics gets and the named event the event server receives.

#include "tests/game/services/ServicesFixture.h"

namespace servicestest {
namespace {

// One row of the table below. The test requests a video with purpose, listens on key, then checks
// lookupKind against the analytics event and label against the name in the posted body, so a
// purpose's whole expected outcome sits in its row.
struct RewardCase {
    int purpose;
    UIButtonEvent key;
    std::string heard;  // the listener's argument as text: "()", "2", "false"
    int lookupKind;     // the kind whose description is the analytics "id"; 0: no analytics event
    std::string label;
};

class RewardDispatchTest : public ServicesTest, public testing::WithParamInterface<RewardCase> {
protected:
    // A listener of the key with the shape the case expects; records what it hears and the gold
    // at that moment.
    void listen(const RewardCase& c) {
        engine::Object* owner = world.createObject("Panel");
        // The expected text also picks the callback's signature: "()" takes nothing, "true" or
        // "false" takes a bool, and any other text falls to the int listener, where 2 becomes "2".
        if (c.heard == "()") {
            EventManager::AddEvent<>(c.key, owner, [this] { record("()"); });
        } else if (c.heard == "true" || c.heard == "false") {
            EventManager::AddEvent<bool>(c.key, owner, [this](bool b) { record(b ? "true" : "false"); });
        } else {
            EventManager::AddEvent<int>(c.key, owner, [this](int i) { record(std::to_string(i)); });
        }
    }
    void record(std::string what) {
        heard.push_back(std::move(what));
        // Gold is read inside the callback, so the test can tell a payment made before the
        // broadcast from one made after it.
        goldWhenHeard.push_back(player().gold);
    }
    std::vector<std::string> heard;
    std::vector<int> goldWhenHeard;
};

TEST_P(RewardDispatchTest, PaysThePurposeOnceAndReportsIt) {
    const RewardCase& c = GetParam();
    // Has to come first: it sets network, which the hook below needs, and it clears the start-up
    // requests, so the single event expected at the end can only be the reward's.
    startServices();
    listen(c);
    int staminaOfferClosed = 0;
    network->closeStaminaOffer = [&] { ++staminaOfferClosed; };
    // The fraction shows where the rounding happens: 150.9 cut to 150 and doubled pays 300, while
    // doubling first gives 301.8 and would pay 301.
    game->awaredCount = 150.9f;
    const int goldBefore = player().gold;

    game->ShowRewardAd(c.purpose);
    // Checked before any frame runs, because waitForRequests() steps the world past the end of the
    // show, when the scale is 1 again.
    EXPECT_EQ(world.time().timeScale, 0.0) << "the game pauses while the video shows";
    const auto events = waitForRequests("/event/");

    // An ASSERT, because goldWhenHeard[0] below needs an entry. Comparing with a one-element list
    // also catches a second broadcast.
    ASSERT_EQ(heard, std::vector<std::string>{c.heard});
    // Only purpose 4 pays the online gold (twice its whole part), and before the panel hears.
    EXPECT_EQ(goldWhenHeard[0], goldBefore + (c.purpose == 4 ? 300 : 0));
    EXPECT_EQ(staminaOfferClosed, c.purpose == 3 ? 1 : 0);
    EXPECT_EQ(world.time().timeScale, 1.0);
    EXPECT_EQ(player()._adcount, 1);

    if (c.lookupKind) {
        ASSERT_EQ(analytics->events.size(), 1u);
        // The token is "t700023" for each purpose that has an analytics event; the "id" pair tells
        // them apart, such as "d700000" for purpose 1.
        EXPECT_EQ(analytics->events[0].token, tokenOf(700023));
        const std::vector<std::pair<std::string, std::string>> pairs{{"id", desOf(c.lookupKind)}, {"type", "1"}};
        EXPECT_EQ(analytics->events[0].callbackParameters, pairs);
    } else {
        EXPECT_TRUE(analytics->events.empty());
    }

    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].method, "POST");
    EXPECT_EQ(events[0].header("Content-Type").value_or(""), "application/json");
    EXPECT_EQ(events[0].body, namedEventBody(c.label, uid(), quoted(adid()), quoted("video")));
}

// Purposes 16 to 18 share one key and differ by the argument 0, 1 or 2. Purposes 100, 200 and 300
// share one label but have their own keys and lookup kinds, so a mix-up among them still fails.
INSTANTIATE_TEST_SUITE_P(
    EveryPurpose, RewardDispatchTest,
    testing::Values(RewardCase{1, UIButtonEvent::BalanceMultiAward, "2", 700000, "广告_双倍奖励"},
                    RewardCase{2, UIButtonEvent::PrizeAward, "false", 700001, "广告_转盘"},
                    RewardCase{3, UIButtonEvent::TiLiCallBack, "()", 0, "广告_体力"},
                    RewardCase{4, UIButtonEvent::GetOfflineReward, "()", 700002, "广告_离线在线收益"},
                    RewardCase{5, UIButtonEvent::OfflineLevelUp, "()", 700005, "广告_升级离线等级"},
                    RewardCase{6, UIButtonEvent::ParShopVideo, "()", 700003, "广告_获取特效"},
                    RewardCase{7, UIButtonEvent::HeroResurrection, "()", 0, "广告_Hero复活"},
                    RewardCase{8, UIButtonEvent::NormalTaskDouble, "()", 700004, "广告_双倍普通任务"},
                    RewardCase{9, UIButtonEvent::TaskBoxDouble, "()", 700006, "广告_双倍任务宝箱"},
                    RewardCase{10, UIButtonEvent::Store_AdDaimond, "()", 700007, "广告_商店钻石"},
                    RewardCase{11, UIButtonEvent::Store_AdBox, "()", 700008, "广告_商店小宝箱"},
                    RewardCase{12, UIButtonEvent::Store_AdGold, "()", 700009, "广告_商店金币"},
                    RewardCase{14, UIButtonEvent::VideoOpen, "()", 700010, "广告_直接开启宝箱"},
                    RewardCase{15, UIButtonEvent::OfflineEarningsDouble, "()", 700014, "广告_离线收益双倍"},
                    RewardCase{16, UIButtonEvent::MainBoxAwaredAd, "0", 700015, "广告_Main主页面钻石"},
                    RewardCase{17, UIButtonEvent::MainBoxAwaredAd, "1", 700016, "广告_Mian主页面宝箱"},
                    RewardCase{18, UIButtonEvent::MainBoxAwaredAd, "2", 700017, "广告_Mian主页面金币"},
                    RewardCase{19, UIButtonEvent::UIGetGoldPanel, "()", 700018, "广告_金币不足"},
                    RewardCase{20, UIButtonEvent::AdCutWeapon, "()", 700019, "广告_试用新武器"},
                    RewardCase{21, UIButtonEvent::Isresurgence, "true", 700020, "广告_复活"},
                    RewardCase{22, UIButtonEvent::OpenParadrop, "()", 700021, "广告_空投"},
                    RewardCase{23, UIButtonEvent::SingInDouble, "()", 700022, "广告_签到双倍"},
                    RewardCase{100, UIButtonEvent::OpenBox1, "()", 700011, "广告_宝箱加速"},
                    RewardCase{200, UIButtonEvent::OpenBox2, "()", 700012, "广告_宝箱加速"},
                    RewardCase{300, UIButtonEvent::OpenBox3, "()", 700013, "广告_宝箱加速"}),
    [](const testing::TestParamInfo<RewardCase>& info) { return "Purpose" + std::to_string(info.param.purpose); });

class UnlistedPurposeTest : public ServicesTest, public testing::WithParamInterface<int> {};

TEST_P(UnlistedPurposeTest, CountsTheVideoAndResumesTheGameOnly) {
    startServices();
    game->ShowRewardAd(GetParam());
    // There is no event request to wait for here, so a fixed second of frames carries the show to
    // its end before settle() lets any open request finish.
    run(1.0);
    settle();
    EXPECT_EQ(world.time().timeScale, 1.0);
    EXPECT_EQ(player()._adcount, 1);
    EXPECT_TRUE(log.contains("视频奖励一次"));
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(server.requestsTo("/event/").empty());
}

// The values sit at the edges of the table above: 13 is the gap between 12 and 14, 24 follows 23,
// 99 precedes 100, and 0 and -1 lie below the first purpose.
INSTANTIATE_TEST_SUITE_P(NoRow, UnlistedPurposeTest, testing::Values(13, 0, -1, 24, 99),
                         [](const testing::TestParamInfo<int>& info) {
                             // A test name may not contain a minus sign, so -1 gets a word. Names
                             // must also be unique, so a second negative value would need a
                             // different scheme.
                             return info.param < 0 ? "Negative" : "Purpose" + std::to_string(info.param);
                         });

}  // namespace
}  // namespace servicestest
