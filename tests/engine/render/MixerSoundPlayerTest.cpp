/*
 * Exercises the sound player directly, without a world: loading clips into handles, then playing
 * them as voices on a fixed number of channels. Failure is shown by a handle that tests false,
 * which can be passed on without harm. The voice test depends on its order, because it needs an
 * old id whose channel has since been taken by another voice.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MixerSoundPlayer.h"
#include "tests/engine/render/ToneWav.h"

namespace {

using vortane::test::writeToneWav;

// The dummy driver mixes on a timer without any sound device, so these run anywhere.
class MixerSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        // Just two channels, so the voice test can fill them all with two plays.
        player = engine::MixerSoundPlayer::open(error, 2);
        if (!player) GTEST_SKIP() << "no dummy audio driver: " << error;
    }
    void TearDown() override { player.reset(); }
    std::unique_ptr<engine::MixerSoundPlayer> player;
};

TEST_F(MixerSoundPlayerTest, ClipsLoadOnceByPathAndMissingOnesLogOnceAndStaySilent) {
    const std::string path = writeToneWav("tone.wav", 0.5);
    const auto clip = player->load(path);
    ASSERT_TRUE(clip);
    // Equal handle values mean the second load found the first clip again.
    EXPECT_EQ(player->load(path).value, clip.value);
    EXPECT_NEAR(player->lengthSeconds(clip), 0.5, 0.01) << "length survives resampling to the device rate";

    engine::LogCapture log;
    const auto missing = player->load("/nonexistent/boom.wav");
    EXPECT_FALSE(missing);
    // The failed path has to be remembered, or this second attempt would log the error again.
    EXPECT_FALSE(player->load("/nonexistent/boom.wav"));
    EXPECT_EQ(log.count("boom.wav"), 1);
    EXPECT_FALSE(player->play(missing, {}));
}

TEST_F(MixerSoundPlayerTest, VoicesStopPauseAndGoStaleWhenTheirChannelIsReused) {
    const auto clip = player->load(writeToneWav("loop.wav", 0.5));
    ASSERT_TRUE(clip);
    const auto first = player->play(clip, {.gain = 0.5f, .pan = -1.0f, .loop = true});
    ASSERT_TRUE(first);
    EXPECT_TRUE(player->isPlaying(first));
    player->pause(first);
    EXPECT_TRUE(player->isPlaying(first)) << "a paused voice still exists";
    player->resume(first);
    player->stop(first);
    EXPECT_FALSE(player->isPlaying(first));

    // Two channels: fill both, then a third play has nowhere to go.
    const auto a = player->play(clip, {.loop = true});
    const auto b = player->play(clip, {.loop = true});
    ASSERT_TRUE(a && b);
    // A full player refuses the new sound; it does not cut off a running voice to make room.
    EXPECT_FALSE(player->play(clip, {.loop = true}));

    // `first` had a's channel or b's; calls through the stale id must not touch the new voice.
    player->stop(first);
    player->setGain(first, 0.0f);
    EXPECT_TRUE(player->isPlaying(a));
    EXPECT_TRUE(player->isPlaying(b));
    EXPECT_FALSE(player->isPlaying(first));

    player->pauseAll();
    // Pausing one voice inside a global pause must not lose it: it still counts as playing after
    // resumeAll, until stopAll ends it.
    player->pause(a);
    player->resumeAll();
    EXPECT_TRUE(player->isPlaying(a));
    player->stopAll();
    EXPECT_FALSE(player->isPlaying(a));
    EXPECT_FALSE(player->isPlaying(b));
}

}  // namespace
