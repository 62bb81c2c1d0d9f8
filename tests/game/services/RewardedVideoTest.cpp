// Rewarded videos around the time scale: what a show that pays, closes early or fails leaves
// behind, and the one-reward-per-show rule.

#include "tests/game/services/ServicesFixture.h"

namespace servicestest {
namespace {

using Outcome = engine::SimulatedAdNetwork::Outcome;

// One way a show can end. The test sets scaleBefore, requests purpose 1, and once the show is over
// compares the scale, the broadcasts, the video count and the event requests with the row.
struct ShowCase {
    std::string name;
    Outcome outcome;
    double scaleBefore;  // the time scale in force when the video is asked for
    // In the table a paid show ends at 1.0 even when it began at 0.5 or 0.0, while one that closes
    // early or fails ends at scaleBefore.
    double scaleAfter;
    int payouts;         // broadcasts of the purpose's key (purpose 1) and named events sent
};

class RewardedVideoShowTest : public ServicesTest, public testing::WithParamInterface<ShowCase> {};

TEST_P(RewardedVideoShowTest, LeavesTheTimeScaleAndPaysAsTheShowEnds) {
    const ShowCase& c = GetParam();
    startServices();
    int paid = 0;
    EventManager::AddEvent<UIButtonEvent::BalanceMultiAward>(world.createObject("Results"), [&](int) { ++paid; });
    ads->setOutcome(c.outcome);
    world.setTimeScale(c.scaleBefore);

    game->ShowRewardAd(1);
    EXPECT_EQ(world.time().timeScale, 0.0);
    // run() counts frames, not game time, so the loop gets through its 1.5 seconds although the
    // scale is 0. Waiting for a request would not do, since rows without a payout send none.
    run(1.5);
    settle();

    EXPECT_EQ(world.time().timeScale, c.scaleAfter);
    EXPECT_EQ(paid, c.payouts);
    EXPECT_EQ(player()._adcount, c.payouts);
    EXPECT_EQ(server.requestsTo("/event/").size(), static_cast<std::size_t>(c.payouts));
}

INSTANTIATE_TEST_SUITE_P(
    Shows, RewardedVideoShowTest,
    testing::Values(ShowCase{"RewardResumesAtFullSpeed", Outcome::Reward, 0.5, 1.0, 1},
                    ShowCase{"CloseEarlyGivesBackFullSpeed", Outcome::CloseEarly, 1.0, 1.0, 0},
                    ShowCase{"CloseEarlyGivesBackASlowedGame", Outcome::CloseEarly, 0.5, 0.5, 0},
                    ShowCase{"CloseEarlyOverAPausedBattleStaysPaused", Outcome::CloseEarly, 0.0, 0.0, 0},
                    ShowCase{"FailedShowGivesBackTheScale", Outcome::Fail, 1.0, 1.0, 0},
                    ShowCase{"RewardAfterCloseStillPaysOnce", Outcome::RewardAfterClose, 0.0, 1.0, 1},
                    ShowCase{"SecondRewardOfOneShowIsIgnored", Outcome::RewardTwice, 1.0, 1.0, 1}),
    [](const testing::TestParamInfo<ShowCase>& info) { return info.param.name; });

TEST_F(ServicesTest, NoVideoReadyShowsTheTipAndKeepsTheGameRunning) {
    startServices();
    ads->setVideoAvailable(false);
    game->ShowRewardAd(7);
    EXPECT_EQ(game->WhitchAds, 7);
    EXPECT_EQ(world.time().timeScale, 1.0);
    EXPECT_EQ(tips, std::vector<std::string>{MyGame::GetStrLanguage(STR::Ad_Hit)});
    // If the translation were empty, the comparison above would still match, so the text itself is
    // checked too.
    EXPECT_FALSE(tips[0].empty());
    EXPECT_EQ(std::count_if(ads->calls().begin(), ads->calls().end(),
                            [](const std::string& call) { return call.rfind("showRewardedVideo", 0) == 0; }),
              0)
        << "nothing was shown";
}

TEST_F(ServicesTest, ASecondRequestWhileAVideoShowsIsIgnoredAndTheFirstStillPays) {
    startServices();
    int paid = 0;
    EventManager::AddEvent<UIButtonEvent::Store_AdGold>(world.createObject("Store"), [&] { ++paid; });
    game->ShowRewardAd(12);
    // A few frames put the second request inside the first show, before its reward has arrived.
    run(0.1);
    game->ShowRewardAd(12);
    run(1.5);
    settle();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(world.time().timeScale, 1.0);
}

TEST_F(ServicesTest, FailedInterstitialLoadRetriesOnlyAfterFiveSecondsOfGameTime) {
    // Set before startServices(), because the first load is made at start and has to be the one
    // that fails.
    ads->setInterstitialOutcome(engine::SimulatedAdNetwork::InterstitialOutcome::Fail);
    startServices(false);
    auto loads = [&] { return std::count(ads->calls().begin(), ads->calls().end(), "loadInterstitial"); };
    run(0.5);
    ASSERT_EQ(loads(), 1) << "the first load, at start";
    world.setTimeScale(0.0);
    run(10.0);
    EXPECT_EQ(loads(), 1) << "the retry waits while the game is paused";
    world.setTimeScale(1.0);
    // At most 0.5 + 4.5 = 5.0 seconds of game time have passed since start, and fewer since the
    // failure, so no retry is due. The next second brings the wait to at least 5.5 and past the
    // limit.
    run(4.5);
    EXPECT_EQ(loads(), 1);
    run(1.0);
    EXPECT_EQ(loads(), 2);
}

}  // namespace
}  // namespace servicestest
