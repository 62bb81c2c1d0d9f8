/*
 * Drives the simulated ad network inside a real World, one step of 1/60 s at a time, and checks
 * which listener events arrive and on which frame. The fixture builds the platform from JSON
 * settings, registers a probe component as the listener and runs one frame. A test then calls the
 * network, steps the world and compares the probe's journal or the network's own record of calls
 * and deliveries. Show and load calls only queue their events, so nothing is heard until a later
 * step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/SimulatedAdNetwork.h"

namespace {

// Writes each ad event it hears as "<event>@<real seconds since the show>".
class AdProbe : public engine::Component, public engine::AdNetworkListener {
    ENGINE_COMPONENT(AdProbe)
public:
    std::vector<std::string> heard;
    // The unscaled time that frame numbers count from. A test sets it just before a show; left at
    // 0, the count runs from the start of the world.
    double shownAt = 0.0;

    void onRewardedVideoAvailabilityChanged(bool available) override { say(available ? "available" : "unavailable"); }
    void onRewardedVideoOpened() override { say("opened"); }
    void onRewardedVideoStarted() override { say("started"); }
    void onRewardedVideoEnded() override { say("ended"); }
    void onRewardedVideoRewarded(const engine::AdPlacement& p) override {
        say("rewarded");
        placement = p;
    }
    void onRewardedVideoClosed() override { say("closed"); }
    void onRewardedVideoShowFailed(const engine::AdError& e) override {
        say("failed");
        error = e;
    }
    void onInterstitialReady() override { say("i.ready"); }
    void onInterstitialLoadFailed(const engine::AdError&) override { say("i.loadFailed"); }
    void onInterstitialOpened() override { say("i.opened"); }
    void onInterstitialShowSucceeded() override { say("i.shown"); }
    void onInterstitialShowFailed(const engine::AdError&) override { say("i.showFailed"); }
    void onInterstitialClosed() override { say("i.closed"); }

    // Copies of the latest reward's placement and the latest rewarded video failure; interstitial
    // errors are not kept.
    engine::AdPlacement placement;
    engine::AdError error;

private:
    void say(const char* what) {
        // Whole frames of 1/60 s after the show.
        const double frames = std::round((time().unscaledTime - shownAt) * 60.0);
        heard.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(frames)));
    }
};

// The pointers stay null until make() has run, so each test calls it first. The world holds the
// platform and the probe; the fixture only borrows them.
class AdNetworkTest : public testing::Test {
protected:
    void make(engine::Json settings) {
        platform = &world.addService<engine::Platform>(engine::Settings(std::move(settings)), std::filesystem::path());
        ads = platform->get<engine::SimulatedAdNetwork>();
        probe = world.createObject("AdManager")->addComponent<AdProbe>();
        ads->setListener(probe);
        // This uses up the first frame of the world, which is why shownAt has to be taken after
        // make().
        world.step(1.0 / 60.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    engine::World world;
    engine::Platform* platform = nullptr;
    engine::SimulatedAdNetwork* ads = nullptr;
    AdProbe* probe = nullptr;
};

struct OutcomeCase {
    std::string name;
    engine::Json settings;
    std::vector<std::string> heard;  // event@frames after the show; 30 frames are 0.5 s
};

// AdNetworkTest is already a testing::Test, so only the parameter interface is added to get
// GetParam() next to make().
class AdOutcomeTest : public AdNetworkTest, public testing::WithParamInterface<OutcomeCase> {};

TEST_P(AdOutcomeTest, PlaysItsScriptInRealTimeWhileTheGameIsPaused) {
    make(GetParam().settings);
    world.setTimeScale(0.0);  // what the game does before a show: the script runs on real time
    probe->shownAt = world.time().unscaledTime;
    ads->showRewardedVideo();
    EXPECT_TRUE(probe->heard.empty()) << "no event inside the call";
    // 60 frames are 1 s, well past the latest scripted event at frame 36, so a surplus event would
    // show up as well.
    frames(60);
    EXPECT_EQ(probe->heard, GetParam().heard);
    EXPECT_FALSE(ads->showingVideo());
    EXPECT_FALSE(ads->hasPendingEvents());
}

// Lists are compared whole, so the order within a frame counts too: Reward hears ended, rewarded
// and closed all on frame 30. RewardAfterClose gets its reward 6 frames, or 0.1 s, after closing.
// CloseEarly closes half way, at frame 15, with neither a start nor a reward.
INSTANTIATE_TEST_SUITE_P(
    SimulatedAdNetwork, AdOutcomeTest,
    testing::Values(
        OutcomeCase{"Reward", engine::Json::object(),
                    {"opened@1", "started@1", "ended@30", "rewarded@30", "closed@30"}},
        OutcomeCase{"RewardAfterClose", {{"ads", {{"outcome", "reward_after_close"}}}},
                    {"opened@1", "started@1", "ended@30", "closed@30", "rewarded@36"}},
        OutcomeCase{"RewardTwice", {{"ads", {{"outcome", "reward_twice"}}}},
                    {"opened@1", "started@1", "ended@30", "rewarded@30", "rewarded@30", "closed@30"}},
        OutcomeCase{"CloseEarly", {{"ads", {{"outcome", "close_early"}}}}, {"opened@1", "closed@15"}},
        OutcomeCase{"Fail", {{"ads", {{"outcome", "fail"}}}}, {"failed@1"}},
        OutcomeCase{"NoVideo", {{"ads", {{"video", false}}}}, {"failed@1"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(AdNetworkTest, RecordsCallsAndReportsThePlacementAndAvailability) {
    make({{"ads", {{"video", true}}}});
    ads->init("1a2b3c4d");
    // Availability is reported on this frame. Clearing the journal afterwards leaves only the
    // events of the shows.
    frames(1);
    probe->heard.clear();
    probe->shownAt = world.time().unscaledTime;
    ads->showRewardedVideo();
    ads->showRewardedVideo();  // while the first is showing
    // One frame past the end of the video at frame 30, so the first show has closed.
    frames(31);
    EXPECT_EQ(probe->placement.name, "DefaultRewardedVideo");
    EXPECT_EQ(probe->placement.rewardAmount, 1);
    EXPECT_EQ(probe->error.code, engine::SimulatedAdNetwork::kNoFillCode);
    ads->setVideoAvailable(false);
    frames(1);
    EXPECT_FALSE(ads->isRewardedVideoAvailable());
    ads->onApplicationPause(true);
    // The refused second show is recorded like the first, and setListener comes from make().
    // setVideoAvailable() leaves no entry here, though it does lead to a delivered event.
    EXPECT_EQ(ads->calls(), (std::vector<std::string>{"setListener", "init 1a2b3c4d", "showRewardedVideo DefaultRewardedVideo",
                                                      "showRewardedVideo DefaultRewardedVideo", "pause true"}));
    EXPECT_EQ(ads->delivered().front(), "availability true");
    EXPECT_EQ(ads->delivered().back(), "availability false");
    EXPECT_EQ(probe->heard.at(2), "failed@1") << "the second show fails, the first plays on";
}

TEST_F(AdNetworkTest, InterstitialsLoadShowCloseAndMustBeLoadedAgain) {
    make(engine::Json::object());
    probe->shownAt = world.time().unscaledTime;
    ads->showInterstitial();  // nothing loaded yet
    ads->loadInterstitial();
    EXPECT_FALSE(ads->isInterstitialReady());
    frames(12);
    EXPECT_TRUE(ads->isInterstitialReady()) << "ready 0.2 s after the load";
    ads->showInterstitial();
    // Showing uses up the loaded ad at once, before any of its events go out.
    EXPECT_FALSE(ads->isInterstitialReady());
    frames(31);
    ads->showInterstitial();
    frames(1);
    // The first show fails on frame 1 and the load takes 12 frames. The show made at frame 12
    // opens on 13 and closes on 42, which is 12 plus 30 frames or 0.5 s. After 12 + 31 = 43 frames
    // the last show has nothing loaded and fails on 44.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"i.showFailed@1", "i.ready@12", "i.opened@13", "i.shown@13",
                                                      "i.closed@42", "i.showFailed@44"}));
}

TEST_F(AdNetworkTest, FailingInterstitialSettingsAndAnUnknownOutcome) {
    engine::LogCapture capture;
    // The settings are read in here, so the capture has to be in place already to catch the
    // message about the unknown outcome.
    make({{"ads", {{"interstitial", "fail"}, {"outcome", "jackpot"}}}});
    EXPECT_TRUE(capture.contains("ads.outcome"));
    ads->loadInterstitial();
    ads->loadInterstitial();  // one load at a time
    frames(13);
    // shownAt is still 0, so the frame spent in make() counts: 1 plus 12 frames of loading gives
    // 13. Two load calls give a single event.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"i.loadFailed@13"}));

    // Replaces the outcome from the settings: loading now works and the failure moves to the show.
    ads->setInterstitialOutcome(engine::SimulatedAdNetwork::InterstitialOutcome::ShowFail);
    ads->loadInterstitial();
    frames(13);
    ads->showInterstitial();
    frames(1);
    // The first 12 characters are the event name, so the frame number is left out of the
    // comparison. The failed show uses up the loaded ad too.
    EXPECT_EQ(probe->heard.back().substr(0, 12), "i.showFailed");
    EXPECT_FALSE(ads->isInterstitialReady());
}

TEST_F(AdNetworkTest, EventsForADestroyedListenerAreDropped) {
    make(engine::Json::object());
    ads->showRewardedVideo();
    frames(2);
    // The video has started but not ended, so events are still due for this listener. The probe
    // goes away with its object and must not be read after the frames below; the checks go through
    // the network, whose script still runs to its end.
    world.destroy(&probe->object());
    frames(40);
    EXPECT_EQ(ads->delivered().back(), "video closed");
    EXPECT_FALSE(ads->showingVideo());
}

}  // namespace
