// The settings panel in a window (the game program under Xvfb, fixed 1/60 s steps) over a level's
// ground and cover at 1280 x 720: the dialog sits in the middle with its green OK button, the
// gold slider fill at the saved sensitivity, and both switches showing ON (green). Skipped where
// xvfb-run is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"
#include "tests/support/WindowedRun.h"

namespace {

using engine::RgbaImage;
using engine::RgbaPixel;

int countIn(const RgbaImage& image, int x0, int y0, int w, int h, const std::function<bool(RgbaPixel)>& test) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += test(image.atFromBottom(x, y)) ? 1 : 0;
    return count;
}

bool green(RgbaPixel p) { return p.g > 140 && p.r < 110 && p.b < 110; }
bool gold(RgbaPixel p) { return p.r > 180 && p.g > 120 && p.g < 190 && p.b < 90; }
bool window(RgbaPixel p) { return p.r < 60 && p.g < 70 && p.b < 80; }
bool sand(RgbaPixel p) { return p.r > 60 && p.r > p.b + 25; }  // the ground, dimmed behind the dialog

TEST(UISettingPanelScreenshotTest, TheDialogIsDrawnLegiblyOverTheLevel) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = vortane::test::freshScratchDir("settings-shot");
    std::ofstream(dir + "/preview.json") << R"({"game": {"first_scene": "SettingPanelPreview"}})";
    const std::string png = dir + "/settings.png";
    const vortane::test::ProgramRun run = vortane::test::runGameInWindow(
        "--settings '" + dir + "/preview.json' --data-dir '" + dir + "/data' --frames 20 --screenshot '" + png + "'");
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;

    const std::optional<RgbaImage> shot = engine::imagefile::load(png);
    ASSERT_TRUE(shot) << output;
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);
    // The 720 x 600 window in the middle (x 280..1000, y 60..660 from the bottom).
    EXPECT_GT(countIn(*shot, 300, 80, 680, 560, window), 150000) << "the dialog's window";
    EXPECT_GT(countIn(*shot, 0, 0, 250, 200, sand), 20000) << "the level shows beside it";
    EXPECT_GT(countIn(*shot, 650, 80, 300, 84, green), 15000) << "the OK button";
    // The free (left) halves of the two toggles' green tracks; one switch alone gives some 2100.
    EXPECT_GT(countIn(*shot, 824, 382, 60, 160, green), 3300) << "both switches ON";
    EXPECT_GT(countIn(*shot, 450, 236, 180, 16, gold), 2000) << "the slider's fill up to the middle";
    EXPECT_LT(countIn(*shot, 660, 236, 170, 16, gold), 200) << "and no further";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
