// The battle screen's hit warning (an elite's shot, a defuse clock's last seconds) in a window, at
// its brightest. The test program runs itself again under xvfb-run (Mesa's software renderer):
// that run plays the shipped game from its first screen on fixed 1/60 s steps, taps the hub's battle button, and a
// few seconds into level 1 starts the warning's pulse the way the game does, then writes the
// picture when the warning is fully faded in. The outer run checks it is a frame: the screen's
// edges glow in the warning's colour and its middle, where the fight is, is not tinted at all.
// Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/battle/screen/UICon.h"
#include "tests/support/WindowedRun.h"

namespace {

constexpr const char* kShotVariable = "VORTANE_HIT_WARNING_SHOT";

// The inner run: the menu hub's battle button, 4 s of level 1, then the warning's pulse up to full.
int playIntoTheWarning(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    // 1500 frames is a bound: the run ends once the warning is at full strength.
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 1500, "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 60\n");
    int levelFrames = 0;
    float alpha = -1.0f;
    game.options.afterFrame = [&](engine::Application& app) {
        UICon* screen = UICon::instance;
        if (!screen || !screen->listening() || !screen->hitSpnie) return;
        if (++levelFrames == 240) screen->HitSpnieShow2();
        if (levelFrames <= 240) return;
        alpha = screen->hitSpnie.get()->alpha();
        if (alpha < 0.999f) return;
        std::ofstream(root / "alpha.txt") << alpha << '\n';
        app.quit();
    };
    const int code = game.run();
    return alpha >= 0.999f ? code : 3;
}

// The warning's orange (#FF5A1F) where it is at least three quarters strong over the level; the
// red of an enemy's hit-point bar (#E53935) is not it.
bool warm(engine::RgbaPixel p) { return p.r > 220 && p.g > 60 && p.g < 150 && p.b < 80 && p.g > p.b + 30; }

TEST(HitWarningScreenshot, AtFullStrengthTheWarningFramesTheScreenAndLeavesItsMiddleClear) {
    if (const char* shot = std::getenv(kShotVariable)) {
        ASSERT_EQ(playIntoTheWarning(shot), 0);
        return;
    }
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = vortane::test::freshScratchDir("hit-warning");
    const vortane::test::WindowedShot run = vortane::test::rerunUnderXvfb(
        kShotVariable, dir + "/warning.png", "HitWarningScreenshot.AtFullStrengthTheWarningFramesTheScreenAndLeavesItsMiddleClear");
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_TRUE(run.image) << run.log;
    const engine::RgbaImage& image = *run.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);

    // Bands 3 to 10 px in from each edge, clear of the corners' brackets, glow.
    using Box = engine::UiRect;
    const Box bands[] = {{3, 100, 7, 520}, {1270, 100, 7, 520}, {200, 3, 880, 7}, {200, 710, 880, 7}};
    for (const Box& band : bands) {
        SCOPED_TRACE(::testing::Message() << "band at " << band.x << ", " << band.y);
        EXPECT_GT(vortane::test::countIn(image, band, warm), static_cast<int>(band.width * band.height * 0.8f));
    }
    // The middle half of the screen shows the level untinted.
    const Box middle{320, 180, 640, 360};
    EXPECT_LT(vortane::test::countIn(image, middle, warm), 100) << "the warning tints the middle of the screen";
    if (!HasFailure()) std::filesystem::remove_all(dir);
    else std::printf("picture kept in %s\n", dir.c_str());
}

}  // namespace
