#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/MixerSoundPlayer.h"
#include "tests/engine/render/GalleryRun.h"

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string writeWav(const std::string& name, double seconds, int rate = 22050) {
    const std::string path = vortane::test::scratchDir() + "/" + name;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 100));
    return path;
}

// The dummy driver mixes on a timer without any sound device, so these run anywhere.
class MixerSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::string error;
        player = engine::MixerSoundPlayer::open(error, 2);
        if (!player) GTEST_SKIP() << "no dummy audio driver: " << error;
    }
    void TearDown() override { player.reset(); }
    std::unique_ptr<engine::MixerSoundPlayer> player;
};

TEST_F(MixerSoundPlayerTest, ClipsLoadOnceByPathAndMissingOnesLogOnceAndStaySilent) {
    const std::string path = writeWav("tone.wav", 0.5);
    const auto clip = player->load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(player->load(path).value, clip.value);
    EXPECT_NEAR(player->lengthSeconds(clip), 0.5, 0.01) << "length survives resampling to the device rate";

    engine::LogCapture log;
    const auto missing = player->load("/nonexistent/boom.wav");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(player->load("/nonexistent/boom.wav"));
    EXPECT_EQ(log.count("boom.wav"), 1);
    EXPECT_FALSE(player->play(missing, {}));
}

TEST_F(MixerSoundPlayerTest, VoicesStopPauseAndGoStaleWhenTheirChannelIsReused) {
    const auto clip = player->load(writeWav("loop.wav", 0.5));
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
    EXPECT_FALSE(player->play(clip, {.loop = true}));

    // `first` had a's channel or b's; calls through the stale id must not touch the new voice.
    player->stop(first);
    player->setGain(first, 0.0f);
    EXPECT_TRUE(player->isPlaying(a));
    EXPECT_TRUE(player->isPlaying(b));
    EXPECT_FALSE(player->isPlaying(first));

    player->pauseAll();
    player->pause(a);
    player->resumeAll();
    EXPECT_TRUE(player->isPlaying(a));
    player->stopAll();
    EXPECT_FALSE(player->isPlaying(a));
    EXPECT_FALSE(player->isPlaying(b));
}

}  // namespace
