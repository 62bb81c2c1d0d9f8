// The gun switch list in a window (the game program under Xvfb, fixed 1/60 s steps) over a level's
// ground and cover at 1280 x 720, for a save that owns five guns: five rows with their icons, the
// main gun's row marked with its green switch button. Skipped where xvfb-run is missing.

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
bool row(RgbaPixel p) { return p.r < 70 && p.g < 80 && p.b < 90 && p.b > p.r; }  // the dark blue-grey rows
// An icon's coloured face, brighter than the rows (each gun's icon has its own colour).
bool icon(RgbaPixel p) { return p.r + p.g + p.b > 270; }

TEST(CutGunPanelScreenshotTest, TheListShowsEveryOwnedGunWithTheMainOneMarked) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = vortane::test::freshScratchDir("gunlist-shot");
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/preview.json") << R"({"game": {"first_scene": "GunListPreview"}})";
    // A plain-text save (the store reads a save that does not decipher as JSON): five owned guns,
    // the AK47 (id 4) carried as the main gun.
    std::ofstream(dir + "/data/XqData") << R"({"HandA": 4, "HandB": 13, "weaponDatas": [
        {"id": 1, "lv": 12, "count": 0, "grade": 1}, {"id": 4, "lv": 30, "count": 0, "grade": 2},
        {"id": 10, "lv": 7, "count": 0, "grade": 2}, {"id": 13, "lv": 1, "count": 0, "grade": 1},
        {"id": 16, "lv": 55, "count": 0, "grade": 3}]})";
    const std::string png = dir + "/gunlist.png";
    const vortane::test::ProgramRun run = vortane::test::runGameInWindow(
        "--settings '" + dir + "/preview.json' --data-dir '" + dir + "/data' --frames 20 --screenshot '" + png + "'");
    const std::string& output = run.output;
    ASSERT_EQ(run.exitCode, 0) << output;

    const std::optional<RgbaImage> shot = engine::imagefile::load(png);
    ASSERT_TRUE(shot) << output;
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);
    // Rows of 88 at a 96 pitch from the top of the list (y 610 from the bottom, x 360..920): an
    // icon each, 72 px square at the left; the marked row tinted gold with its switch button.
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const int bottom = 610 - 96 * i - 88;
        EXPECT_GT(countIn(*shot, 376, bottom + 10, 64, 64, icon), 1500) << "the row's icon";
        const int switchGreen = countIn(*shot, 775, bottom + 16, 130, 56, green);
        if (i == 1) {
            EXPECT_GT(switchGreen, 4000) << "the AK47's switch button";
        } else {
            EXPECT_GT(countIn(*shot, 470, bottom + 4, 280, 80, row), 15000) << "an unmarked row";
            EXPECT_LT(switchGreen, 300) << "no switch button";
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
