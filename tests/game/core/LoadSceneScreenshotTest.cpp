// The loading screen in a 1280 x 720 window (the game program under Xvfb, fixed 1/60 s steps),
// in its first frames: the bar's gold fill lies inside its dark track. It used to start 45 pixels
// left of the track: the renderer drew the fill at the place the UI pass gave it but with the
// size the loading routine set after the pass. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/ImageFile.h"
#include "tests/support/WindowedRun.h"

namespace {

bool gold(engine::RgbaPixel p) { return std::abs(p.r - 0xE0) < 30 && std::abs(p.g - 0xA0) < 30 && std::abs(p.b - 0x30) < 40; }

TEST(LoadSceneScreenshot, TheBarsFillStaysInsideItsTrackInTheFirstFrames) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = vortane::test::freshScratchDir("loading");
    std::ofstream(dir + "/load.json") << R"({"game": {"first_scene": "LoadScene"}})";
    // The bar is 1000 x 24 pixels from x 140, 68 up from the bottom (the 1920 x 1080 layout at
    // two thirds); its fill is inset by about 3 pixels.
    for (int frames : {2, 4}) {
        const std::string shot = dir + "/load-" + std::to_string(frames) + ".png";
        const vortane::test::ProgramRun run = vortane::test::runGameInWindow(
            "--settings '" + dir + "/load.json' --data-dir '" + dir + "/data' --frames " + std::to_string(frames) +
            " --screenshot '" + shot + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        const auto image = engine::imagefile::load(shot);
        ASSERT_TRUE(image) << run.output;
        int inside = 0, leftOfTrack = 0;
        for (int y = 70; y < 90; ++y)
            for (int x = 0; x < 1280; ++x)
                if (gold(image->atFromBottom(x, y))) (x < 142 ? leftOfTrack : inside) += 1;
        EXPECT_GT(inside, 500) << "frame " << frames << ": the fill shows in the track";
        EXPECT_EQ(leftOfTrack, 0) << "frame " << frames << ": the fill sticks out left of its track";
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
