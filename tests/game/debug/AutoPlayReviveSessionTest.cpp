// The revive offer in whole games played by the autoplay driver, headless, exactly as the program
// starts them, from a fresh save (level 1, a normal battle; the first death comes some three
// minutes in). The driver aims but never fires
// (`debug.autoplay_fire` false), so the player dies; with `debug.autoplay_videos` it takes the
// revive video through the simulated ad network, otherwise it gives up as soon as it can.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/popups/UiResurgencePanel.h"
#include "game/core/GameMananger.h"

#include "tests/game/GameRun.h"

namespace {

// What one run showed, frame by frame.
struct ReviveRun {
    int exitCode = -1;
    int offers = 0;                     // times the revive offer came up
    double offerTimeScale = -1.0;       // the time scale in the frame the first offer came up
    double offerOpenSeconds = 0.0;      // real seconds the first offer stayed up
    double gameSecondsDuringOffer = 0;  // game time that passed meanwhile (frozen: 0)
    float ringAtEnd = -1.0f;            // the ring's fill in the offer's last frame
    std::string countdownAtEnd;         // its countdown text then
    double giveUpShownAfter = -1.0;     // real seconds from the offer to the give-up button
    bool revived = false;               // hit points went from 0 back up during the battle
    float hpAfterRevive = 0.0f, maxHp = 0.0f;
    int clipAfterRevive = -1, clipSize = 0;
    double reviveTimeScale = -1.0;      // the time scale once the revived body stood again
    float hpAfterAStandingSecond = -1.0f;
    int deaths = 0;                     // times the hit points reached 0
    bool reachedResults = false;
    bool won = true;                    // what the results screen was told
    double pausedAtEnd = 0.0;           // real seconds the battle stood at time scale 0 at the end
    std::vector<std::string> errors;
};

// `stopAfterRevive` ends the run once a revived body has stood a second at full speed (a second
// death costs as long again as the first: some three minutes of the first level).
ReviveRun play(const std::filesystem::path& dir, const std::string& settings, double seconds,
               bool stopAfterRevive = false) {
    ReviveRun r;
    double offerAt = -1.0, offerGameAt = 0.0, resultsAt = -1.0, pausedSince = -1.0, stoodSince = -1.0;
    bool offerUp = false, wasDead = false, waitingForRevive = false;
    const auto watch = [&](engine::Application& app) {
        engine::World& world = app.world();
        const double now = world.time().unscaledTime;
        const UiResurgencePanel* offer = world.findObjectOfType<UiResurgencePanel>();
        const bool up = offer && offer->offerOpen();
        if (up && !offerUp) {
            ++r.offers;
            if (r.offers == 1) {
                offerAt = now;
                offerGameAt = world.time().time;
                r.offerTimeScale = world.time().timeScale;
            }
        }
        if (up && r.offers == 1) {
            r.offerOpenSeconds = now - offerAt;
            r.gameSecondsDuringOffer = world.time().time - offerGameAt;
            if (const engine::Image* ring = offer->_Slider.get()) r.ringAtEnd = ring->fillAmount();
            if (const engine::Text* count = offer->_Countdown_Text.get()) r.countdownAtEnd = count->text();
            if (offer->giveUpShown() && r.giveUpShownAfter < 0.0) r.giveUpShownAfter = now - offerAt;
        }
        offerUp = up;

        const PlayerMove* body = PlayerMove::playerMove;
        const PlayerCon* con = PlayerCon::_instance;
        if (body && con) {
            const bool dead = body->hp <= 0.0f;
            if (dead && !wasDead) ++r.deaths;
            if (!dead && wasDead && !r.revived) {
                r.revived = true;
                waitingForRevive = true;
                r.hpAfterRevive = body->hp;
                r.maxHp = body->m_hp;
                r.clipAfterRevive = con->ShowGunbullet;
                r.clipSize = con->Gunbullet;
            }
            if (waitingForRevive && world.time().timeScale > 0.0) {
                r.reviveTimeScale = world.time().timeScale;
                waitingForRevive = false;
                stoodSince = now;
            }
            if (stopAfterRevive && stoodSince >= 0.0 && now - stoodSince > 1.0) {
                r.hpAfterAStandingSecond = body->hp;
                app.quitAfterFrames(1);
                stoodSince = -1.0;
            }
            wasDead = dead;
            // A battle left paused with nobody on screen is the lock-up the revive must not cause.
            if (world.time().timeScale == 0.0 && !up) {
                if (pausedSince < 0.0) pausedSince = now;
                r.pausedAtEnd = now - pausedSince;
            } else {
                pausedSince = -1.0;
                r.pausedAtEnd = 0.0;
            }
        }
        if (world.activeScene().name() == "BalanceScene") {
            if (!r.reachedResults && GameMananger::Instance) r.won = GameMananger::Instance->GetFailure();
            r.reachedResults = true;
            if (resultsAt < 0.0) resultsAt = now;
            if (now - resultsAt > 1.0) app.quitAfterFrames(1);
        }
    };
    const gamerun::Run run = gamerun::runHeadless(dir, settings, seconds, watch);
    r.exitCode = run.exitCode;
    r.errors = run.errors();
    return r;
}

class AutoPlayReviveSession : public testing::Test {
protected:
    gamerun::ScratchDir scratch{"vortane-revive-session", gamerun::ScratchDir::Naming::ProcessAndTest};
    const std::filesystem::path dir = scratch.path();
};

constexpr double kSessionSeconds = 600.0;

// Death opens the offer with the game frozen; its countdown runs on real time; the video revives
// with full hit points and a full clip at full speed. (That the next death then ends the battle,
// with no second offer, is PlayerMoveTest's.)
TEST_F(AutoPlayReviveSession, DeathOffersTheReviveFrozenAndTheVideoRevivesWithFullHitPointsAndClip) {
    const ReviveRun r = play(
        dir, R"({"debug": {"autoplay": true, "autoplay_fire": false, "autoplay_videos": true}})", kSessionSeconds,
        true);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.offers, 1) << "one revive offer per normal battle";
    EXPECT_EQ(r.offerTimeScale, 0.0);
    EXPECT_GT(r.offerOpenSeconds, 0.3);  // the driver looks before it taps
    EXPECT_EQ(r.gameSecondsDuringOffer, 0.0);
    EXPECT_LT(r.ringAtEnd, 0.99f) << "the countdown ring ran on real time";
    EXPECT_GT(r.ringAtEnd, 0.8f);
    ASSERT_TRUE(r.revived);
    EXPECT_FLOAT_EQ(r.hpAfterRevive, r.maxHp);
    EXPECT_GT(r.clipSize, 0);
    EXPECT_EQ(r.clipAfterRevive, r.clipSize);
    EXPECT_EQ(r.reviveTimeScale, 1.0);
    EXPECT_GT(r.hpAfterAStandingSecond, 0.0f);
    EXPECT_EQ(r.deaths, 1);
    for (const std::string& e : r.errors) ADD_FAILURE() << "error line: " << e;
}

// Without videos the driver gives up as soon as the button shows, 2 s of real time into the offer
// although the game stands still; the battle is lost.
TEST_F(AutoPlayReviveSession, GiveUpShowsAfterTwoRealSecondsAndLoses) {
    const ReviveRun r =
        play(dir, R"({"debug": {"autoplay": true, "autoplay_fire": false}})", kSessionSeconds);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.offers, 1);
    EXPECT_EQ(r.offerTimeScale, 0.0);
    EXPECT_NEAR(r.giveUpShownAfter, 2.0, 0.1);
    EXPECT_EQ(r.gameSecondsDuringOffer, 0.0);
    EXPECT_EQ(r.countdownAtEnd, "8");  // 10 s less the 2 s before give-up, and the driver's look
    EXPECT_FALSE(r.revived);
    EXPECT_EQ(r.deaths, 1);
    EXPECT_TRUE(r.reachedResults);
    EXPECT_FALSE(r.won);
    for (const std::string& e : r.errors) ADD_FAILURE() << "error line: " << e;
}

// A revive video closed before its reward ends the offer as given up: the battle is lost at full
// speed instead of standing paused with the player dead.
TEST_F(AutoPlayReviveSession, AVideoClosedEarlyLosesTheBattleInsteadOfLockingUp) {
    const ReviveRun r = play(
        dir,
        R"({"debug": {"autoplay": true, "autoplay_fire": false, "autoplay_videos": true},
            "ads": {"outcome": "close_early"}})",
        kSessionSeconds);
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.offers, 1);
    EXPECT_FALSE(r.revived);
    EXPECT_TRUE(r.reachedResults) << "the battle stood paused " << r.pausedAtEnd << " s with the player dead";
    EXPECT_FALSE(r.won);
    EXPECT_LT(r.pausedAtEnd, 2.0);
    for (const std::string& e : r.errors) ADD_FAILURE() << "error line: " << e;
}

}  // namespace
