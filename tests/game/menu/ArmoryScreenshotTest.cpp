// The armory in a window (the game program under Xvfb, fixed 1/60 s steps) at 1280 x 720, in its
// preview scene over a stand-in hub, for a save that owns eight guns: the gun tab shows at least
// six rows, each with its icon and "Lv:" text, the carried gun's row marked; key 3 opens the
// talent page with its six rows and their upgrade buttons; the wheel over the list scrolls it.
// Skipped where xvfb-run is missing.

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

bool accent(RgbaPixel p) { return p.r > 180 && p.g > 110 && p.g < 190 && p.b < 90; }  // the "Lv:" texts
bool icon(RgbaPixel p) { return p.r + p.g + p.b > 270; }                              // a gun's coloured card
bool green(RgbaPixel p) { return p.g > 140 && p.r < 110 && p.b < 110; }

struct Shot {
    std::optional<RgbaImage> image;
    std::string output;
};

Shot shoot(const std::string& name, const std::string& script, int frames) {
    const std::string dir = vortane::test::freshScratchDir(name);
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/preview.json") << R"({"game": {"first_scene": "ArmoryPreview"}})";
    // A plain-text save: eight owned guns, the AK47 (id 4) carried; talent levels for the page.
    std::ofstream(dir + "/data/XqData") << R"({"wave": 12, "gold": 23456, "HandA": 4, "HandB": 13, "weaponDatas": [
        {"id": 1, "lv": 12, "count": 3, "grade": 1}, {"id": 4, "lv": 30, "count": 5, "grade": 2},
        {"id": 10, "lv": 7, "count": 2, "grade": 2}, {"id": 13, "lv": 1, "count": 4, "grade": 1},
        {"id": 16, "lv": 41, "count": 0, "grade": 3}, {"id": 3, "lv": 3, "count": 1, "grade": 3},
        {"id": 7, "lv": 9, "count": 5, "grade": 1}, {"id": 2, "lv": 2, "count": 0, "grade": 2}],
        "TalentLevelList": [3, 1, 0, 5, 2, 3]})";
    std::string arguments = "--settings '" + dir + "/preview.json' --data-dir '" + dir + "/data' --frames " +
                            std::to_string(frames) + " --screenshot '" + dir + "/shot.png'";
    if (!script.empty()) {
        std::ofstream(dir + "/script.txt") << script;
        arguments += " --script '" + dir + "/script.txt'";
    }
    const vortane::test::ProgramRun run = vortane::test::runGameInWindow(arguments);
    Shot shot{engine::imagefile::load(dir + "/shot.png"), run.output};
    if (run.exitCode != 0) shot.image.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return shot;
}

TEST(ArmoryScreenshotTest, TheGunTabShowsSixRowsWithIconsAndLevels) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const Shot shot = shoot("armory-guns", "", 30);
    ASSERT_TRUE(shot.image) << shot.output;
    ASSERT_EQ(shot.image->width, 1280);
    ASSERT_EQ(shot.image->height, 720);
    // Rows of 100 at a 110 pitch in the 1920 x 1080 reference: 66.7 px at 73.3 px on screen, the
    // first one's bottom 510 px from the bottom; icons at x 280..335, "Lv:" at x 473..530.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const int bottom = 510 - (i * 220) / 3;
        EXPECT_GT(countIn(*shot.image, 280, bottom + 8, 55, 50, icon), 600) << "the row's gun icon";
        EXPECT_GT(countIn(*shot.image, 473, bottom + 36, 60, 26, accent), 30) << "the row's level";
    }
    // Sorted by grade then level: AWM, FNF2000, then the AK47, the carried gun, third and marked
    // with the gold strip along its left edge (x 240..247).
    EXPECT_GT(countIn(*shot.image, 241, 510 - 2 * 220 / 3 + 8, 5, 50, accent), 150) << "the carried row's mark";
    EXPECT_LT(countIn(*shot.image, 241, 510 + 8, 5, 50, accent), 10) << "no mark on the first row";
}

TEST(ArmoryScreenshotTest, TheWheelOverTheListScrollsIt) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    // Three wheel steps towards the player over the list: 3 x 60 canvas units, 120 px on screen.
    const Shot shot = shoot("armory-wheel", "wait 0.3\npointer move 600 400\nscroll 0 -3\nwait 0.3\n", 40);
    ASSERT_TRUE(shot.image) << shot.output;
    const int markedBottom = 510 - 2 * 220 / 3;  // the carried row's place before the wheel
    EXPECT_LT(countIn(*shot.image, 241, markedBottom + 8, 5, 50, accent), 10) << "moved away";
    EXPECT_GT(countIn(*shot.image, 241, markedBottom + 120 + 8, 5, 50, accent), 150) << "120 px higher";
}

TEST(ArmoryScreenshotTest, KeyThreeOpensTheTalentPageWithItsSixRows) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const Shot shot = shoot("armory-talents", "wait 0.2\nkey down 3\nwait 0.05\nkey up 3\nwait 0.2\n", 40);
    ASSERT_TRUE(shot.image) << shot.output;
    // Two columns of three rows; each row's green upgrade button (153 x 73 px).
    for (int column = 0; column < 2; ++column)
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(column * 3 + r);
            const int x = column == 0 ? 462 : 982;
            const int y = 462 - r * 146;
            EXPECT_GT(countIn(*shot.image, x, y, 150, 70, green), 5000) << "the upgrade button";
        }
    EXPECT_LT(countIn(*shot.image, 280, 400, 55, 50, icon), 300) << "the gun list is hidden";
}

}  // namespace
