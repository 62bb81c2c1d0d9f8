// The battle screen's warnings in a window, at their brightest: a defuse clock's last seconds
// (the pulsing warning), and an elite's landed shot (its warning flash together with the red
// glow of the hit itself, and the low-health glow at full). Each test program runs itself again
// under xvfb-run (Mesa's software renderer): that run plays the shipped game from its first screen
// on fixed 1/60 s steps, taps the hub's battle button, and a few seconds into level 1 keeps a picture of the level
// as it is, then starts the warning the way the game does and writes the picture when the warning
// is fully faded in. The outer run checks both are frames: the screen's edges glow and its middle,
// where the fight is, is what it was a moment before (the enemies still in view). Skipped where
// xvfb-run is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/loop/Frontend.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "game/battle/screen/UICon.h"
#include "game/core/events/EventManager.h"
#include "tests/support/WindowedRun.h"

namespace {

enum class Warning { Clock, EliteHit };

constexpr int kLevelFrames = 240;  // 4 s into level 1: enemies on the field

// The inner run: the hub's battle button, 4 s of level 1 (then the picture before), the warning
// up to full strength (then the picture at full).
int playIntoTheWarning(const std::string& shotPath, Warning warning) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    // 1500 frames is a bound: the run ends once the warning is at full strength.
    vortane::test::WindowedGame game = vortane::test::windowedGame(
        shotPath, 1500, "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 60\n");
    int levelFrames = 0;
    bool full = false;
    game.options.afterFrame = [&](engine::Application& app) {
        UICon* screen = UICon::instance;
        if (!screen || !screen->listening() || !screen->hitSpnie || !screen->playerHitImage) return;
        if (++levelFrames == kLevelFrames) {
            if (engine::Frontend* window = app.frontend()) window->screenshot(root / "before.png");
            if (warning == Warning::Clock) {
                screen->HitSpnieShow2();
            } else {
                screen->HitSpnieShow();  // the elite fires
                EventManager::Broadcast<UIButtonEvent::PlayerHit>();  // and the shot lands
                screen->ShowHpTip(1.3f);  // at the lowest health the glow can show
            }
        }
        if (levelFrames <= kLevelFrames) return;
        const float flash = screen->hitSpnie.get()->alpha();
        const float hit = warning == Warning::EliteHit ? screen->playerHitImage.get()->alpha() : 1.0f;
        if (flash < 0.999f || hit < 0.999f) return;
        full = true;
        std::ofstream(root / "alpha.txt") << flash << ' ' << hit << '\n';
        app.quit();
    };
    const int code = game.run();
    return full ? code : 3;
}

// The warning's orange (#FF5A1F) where it is at least three quarters strong over the level; the
// red of an enemy's hit-point bar (#E53935) is not it.
bool warm(engine::RgbaPixel p) { return p.r > 220 && p.g > 60 && p.g < 150 && p.b < 80 && p.g > p.b + 30; }
// The glow of a hit or of low health: red over whatever the edge shows.
bool reddish(engine::RgbaPixel p) { return p.r > 150 && p.r > p.g + 70 && p.r > p.b + 70; }

using Box = engine::UiRect;

// The pixels of `box` that differ between two pictures by more than a little in any channel.
int changedIn(const engine::RgbaImage& a, const engine::RgbaImage& b, const Box& box) {
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            const engine::RgbaPixel p = a.atFromBottom(x, y), q = b.atFromBottom(x, y);
            if (std::abs(p.r - q.r) > 40 || std::abs(p.g - q.g) > 40 || std::abs(p.b - q.b) > 40) ++n;
        }
    return n;
}

// The middle half of the screen, where the fight is.
constexpr Box kMiddle{320, 180, 640, 360};

// The middle shows the level as it was a moment before: a few enemies have stepped on, no more.
void expectMiddleUnchanged(const vortane::test::WindowedTest& run) {
    const auto before = engine::imagefile::load(run.dir + "/before.png");
    ASSERT_TRUE(before) << run.log;
    ASSERT_EQ(before->width, run.image->width);
    const int changed = changedIn(*before, *run.image, kMiddle);
    EXPECT_LT(changed, static_cast<int>(kMiddle.width * kMiddle.height * 0.05f))
        << "the warning hides the middle of the screen (" << changed << " pixels changed)";
    EXPECT_LT(vortane::test::countIn(*run.image, kMiddle, warm), 100) << "the warning tints the middle of the screen";
}

TEST(HitWarningScreenshot, AtFullStrengthTheClockWarningFramesTheScreenAndLeavesItsMiddleClear) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest(
        "clock-warning", [](const std::string& shot) { return playIntoTheWarning(shot, Warning::Clock); });
    if (!run) return;
    const engine::RgbaImage& image = *run.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    // Bands 3 to 10 px in from each edge, clear of the corners' brackets, glow.
    const Box bands[] = {{3, 100, 7, 520}, {1270, 100, 7, 520}, {200, 3, 880, 7}, {200, 710, 880, 7}};
    for (const Box& band : bands) {
        SCOPED_TRACE(::testing::Message() << "band at " << band.x << ", " << band.y);
        EXPECT_GT(vortane::test::countIn(image, band, warm), static_cast<int>(band.width * band.height * 0.8f));
    }
    expectMiddleUnchanged(run);
}

TEST(HitWarningScreenshot, AnElitesLandedShotAtFullFlashLeavesTheEnemiesInView) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest(
        "elite-hit", [](const std::string& shot) { return playIntoTheWarning(shot, Warning::EliteHit); });
    if (!run) return;
    const engine::RgbaImage& image = *run.image;
    ASSERT_EQ(image.width, 1280);
    // The edges glow: the warning's bands at the very edge, the hit's red just inside them.
    EXPECT_GT(vortane::test::countIn(image, {3, 100, 7, 520}, warm), 7 * 520 * 8 / 10) << "the left edge";
    EXPECT_GT(vortane::test::countIn(image, {200, 710, 880, 7}, warm), 880 * 7 * 8 / 10) << "the top edge";
    EXPECT_GT(vortane::test::countIn(image, {14, 250, 16, 200}, reddish), 16 * 200 / 2) << "the glow inside the left edge";
    expectMiddleUnchanged(run);
}

}  // namespace
