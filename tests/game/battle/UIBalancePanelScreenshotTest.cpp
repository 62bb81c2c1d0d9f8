// The results screen in a 1280 x 720 window after a won battle. The test program runs itself again
// under xvfb-run (Mesa's software renderer): that run starts the shipped game on fixed 1/60 s
// steps, and once the menu is up it ends a battle as the game would leave it (the outcome, the
// kill counters, the saved level advanced) and loads "BalanceScene"; it writes the picture once
// the title, the tally and the buttons have come up. The outer run checks the picture. Two
// pictures: level 10 won (the double offer and the store button) and level 1 won (the first-time
// award pop-up over the tally). Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/scene/World.h"
#include "game/battle/results/UIBalancePanel.h"
#include "game/core/GameMananger.h"
#include "game/core/save/SaveManangr.h"
#include "tests/support/WindowedRun.h"

namespace {

// The inner run: the menu, then the results of a won level `level` (12 kills, 3 head shots).
int showResults(const std::string& shotPath, int level, double secondsShown) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    // 900 frames is a bound: the run ends once the screen has been up `secondsShown`.
    vortane::test::WindowedGame windowed =
        vortane::test::windowedGame(shotPath, 900, "", root / ("data-" + std::to_string(level)));
    int shownFrames = -1;
    int menuFrames = 0;
    windowed.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        const std::string& scene = world.activeScene().name();
        GameMananger* game = GameMananger::Instance;
        SaveManangr* store = SaveManangr::Get();
        // A few frames into the menu: its hub writes its own battle selection as it starts.
        if (scene == "StartScene" && shownFrames < 0 && game && store && ++menuFrames >= 5) {
            game->GetGameType(ClassEnum::GameType::Start);
            game->GetSceneIndex(level);
            game->_isselectWave = level;
            game->IsFailure = true;  // won
            game->GetGameData().killCount = 12;
            game->GetGameData().headCount = 3;
            store->PlayerInfo().wave = level + 1;
            world.loadScene("BalanceScene");
            shownFrames = 0;
            return;
        }
        if (scene != "BalanceScene" || !world.findObjectOfType<UIBalancePanel>()) return;
        if (++shownFrames >= static_cast<int>(secondsShown * 60.0)) app.quit();
    };
    const int code = windowed.run();
    return shownFrames > 0 ? code : 3;
}

bool near(engine::RgbaPixel p, engine::RgbaPixel q, int tolerance = 24) {
    return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance && std::abs(p.b - q.b) <= tolerance;
}

// Pixels of a box (x, y from the bottom-left, width, height) that pass `test`.
int countIn(const engine::RgbaImage& image, int x0, int y0, int w, int h, const std::function<bool(engine::RgbaPixel)>& test) {
    int n = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && test(image.atFromBottom(x, y))) ++n;
    return n;
}

bool white(engine::RgbaPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }
bool gold(engine::RgbaPixel p) { return p.r > 200 && p.g > 160 && p.b < 90; }

// Positions below are the 1920 x 1080 layout shown at two thirds, from the bottom-left.
TEST(UIBalancePanelScreenshot, AWonLevelShowsTheTitleTheTallyAndBothButtons) {
    const vortane::test::WindowedTest run =
        vortane::test::windowedTest("results-10", [](const std::string& shot) { return showResults(shot, 10, 1.5); });
    if (!run) return;
    const auto& image = run.image;
    ASSERT_EQ(image->width, 1280);
    ASSERT_EQ(image->height, 720);
    const engine::RgbaPixel title{0xE0, 0xA0, 0x30, 255}, collect{0x33, 0xB2, 0x4D, 255}, twice{0x2E, 0x7B, 0xD6, 255};
    EXPECT_TRUE(near(image->atFromBottom(420, 623), title)) << "the victory title";
    EXPECT_TRUE(near(image->atFromBottom(677, 140), collect)) << "the collect button";
    EXPECT_TRUE(near(image->atFromBottom(343, 170), twice)) << "the double button";
    // The tally's captions and counts in white, its gold in gold; the buttons' captions.
    EXPECT_GT(countIn(*image, 340, 500, 600, 40, white), 200) << "the kills row";
    EXPECT_GT(countIn(*image, 340, 440, 600, 40, white), 200) << "the head-shot row";
    EXPECT_GT(countIn(*image, 800, 440, 180, 100, gold), 100) << "the gold of the kills and head shots";
    EXPECT_GT(countIn(*image, 600, 365, 250, 50, gold), 150) << "the total";
    EXPECT_GT(countIn(*image, 680, 120, 250, 60, white), 100) << "the collect caption";
    EXPECT_GT(countIn(*image, 950, 650, 270, 50, white), 60) << "the store button";
}

TEST(UIBalancePanelScreenshot, LevelOneShowsItsFirstTimeAwardOverTheTally) {
    const vortane::test::WindowedTest run =
        vortane::test::windowedTest("results-1", [](const std::string& shot) { return showResults(shot, 1, 1.5); });
    if (!run) return;
    const auto& image = run.image;
    // The pop-up's dark card over the middle, the award's caption in gold on it, and the red
    // close button at its top right; the collect button below, no double offer at level 1.
    EXPECT_GT(countIn(*image, 450, 290, 380, 50, gold), 150) << "the award caption";
    EXPECT_TRUE(near(image->atFromBottom(850, 530), {0xC0, 0x39, 0x2B, 255})) << "the award's close button";
    EXPECT_TRUE(near(image->atFromBottom(540, 140), {0x33, 0xB2, 0x4D, 255})) << "the centred collect button";
}

}  // namespace
