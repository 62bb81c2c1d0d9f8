// The firing range in a window (the game program under Xvfb): the scene opens with the dummy under
// the aim, the gun in view and the fire button; holding the button fires the clip empty into a
// reload that lowers the gun. The runs take fixed 1/60 s steps, so each screenshot shows the same
// game moment however slowly a loaded machine draws. Skipped where xvfb-run is missing.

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

using vortane::test::ProgramRun;

// The game program with the firing range as its first scene, `arguments` added.
ProgramRun runRange(const std::string& dir, const std::string& arguments) {
    std::ofstream(dir + "/range.json") << R"({"game": {"first_scene": "FiringRange"}})";
    // --verbose: the checks read the reload's progress note from the terminal.
    return vortane::test::runGameInWindow("--verbose --settings '" + dir + "/range.json' --data-dir '" + dir + "/data' " + arguments);
}

// Pixels of `image` in the rectangle (x, y from the bottom-left, w, h) that pass `test`.
int countIn(const RgbaImage& image, int x0, int y0, int w, int h, const std::function<bool(RgbaPixel)>& test) {
    int count = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) count += test(image.atFromBottom(x, y)) ? 1 : 0;
    return count;
}

bool dark(RgbaPixel p) { return p.r < 90 && p.g < 100 && p.b < 90; }                 // gun metal, trousers
bool sand(RgbaPixel p) { return p.r > 150 && p.g > 120 && p.b > 80 && p.r > p.b + 40; }  // the ground
// The highest row (from the bottom) in columns x0..x0+w-1 below `top` where at least `minimum`
// pixels are not ground: the top edge of what stands in front of the sand there. -1 if none.
int topOfNonSand(const RgbaImage& image, int x0, int w, int top, int minimum) {
    for (int y = top - 1; y >= 0; --y)
        if (countIn(image, x0, y, w, 1, [](RgbaPixel p) { return !sand(p); }) >= minimum) return y;
    return -1;
}

bool red(RgbaPixel p) { return p.r > 170 && p.g < 110 && p.b < 100; }                   // the fire button

class FiringRangeScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
        dir = vortane::test::freshScratchDir("range");
        // Hold the fire button (bottom right) from half a second on.
        std::ofstream(dir + "/fire.txt") << "wait 0.5\npointer down 1160 120\nwait 10\n";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::optional<RgbaImage> shoot(const std::string& name, const std::string& arguments) {
        const std::string path = dir + "/" + name + ".png";
        const ProgramRun run = runRange(dir, arguments + " --screenshot '" + path + "'");
        EXPECT_EQ(run.exitCode, 0) << run.output;
        output = run.output;
        return engine::imagefile::load(path);
    }
    std::string dir;
    std::string output;
};

TEST_F(FiringRangeScreenshotTest, OpensWithTheDummyUnderTheAimTheGunInViewAndTheFireButton) {
    auto shot = shoot("open", "--seconds 1");
    ASSERT_TRUE(shot) << output;
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);
    EXPECT_GT(countIn(*shot, 20, 20, 200, 120, sand), 20000) << "the ground";
    EXPECT_GT(countIn(*shot, 600, 220, 80, 120, dark), 1500) << "the dummy's legs below the centre";
    EXPECT_GT(countIn(*shot, 820, 0, 200, 240, dark), 4000) << "the gun at the bottom right";
    EXPECT_GT(countIn(*shot, 1090, 50, 140, 140, red), 15000) << "the fire button";
    // Over the fire button the clip ("30/30" in white on a dark box), along the top the line
    // of controls (light text on a dark strip).
    const auto light = [](RgbaPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; };
    EXPECT_GT(countIn(*shot, 1050, 220, 185, 56, light), 250) << "the ammunition";
    EXPECT_GT(countIn(*shot, 130, 664, 1020, 36, light), 800) << "the hint of the controls";
    EXPECT_LT(countIn(*shot, 130, 664, 1020, 36, sand), 200) << "the hint's strip is dark";
}

// Escape leaves the range: the run ends through the quit path long before its time is up.
TEST_F(FiringRangeScreenshotTest, EscapeLeavesTheRange) {
    std::ofstream(dir + "/leave.txt") << "wait 0.5\nkey down Escape\nwait 0.05\nkey up Escape\nwait 30\n";
    const ProgramRun run = runRange(dir, "--seconds 20 --script '" + dir + "/leave.txt'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("quit after"), std::string::npos) << run.output;
    const std::size_t at = run.output.find("quit after ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_LT(std::stoi(run.output.substr(at + 11)), 120) << "frames before it quit";
}

// The script holds fire from 0.5 s: the 30-shot clip runs dry at about 4.3 s and the reload clip
// holds the gun lowered and tilted from about 0.53 s into it until about 1.6 s. The shot at
// 5.4 s lands in the middle of that; the one at 0.45 s shows the gun at rest before the first shot.
TEST_F(FiringRangeScreenshotTest, HoldingFireEmptiesTheClipIntoAReloadThatLowersTheGun) {
    const std::string script = " --script '" + dir + "/fire.txt'";
    auto rest = shoot("rest", "--seconds 0.45" + script);
    ASSERT_TRUE(rest) << output;
    EXPECT_EQ(output.find("waitToHuanDan"), std::string::npos) << output;
    auto reload = shoot("reload", "--seconds 5.4" + script);
    ASSERT_TRUE(reload) << output;
    EXPECT_NE(output.find("waitToHuanDan"), std::string::npos) << output;

    // Over the gun's columns everything not sand below the horizon is the gun.
    const int restTop = topOfNonSand(*rest, 850, 120, 280, 20);
    const int reloadTop = topOfNonSand(*reload, 850, 120, 280, 20);
    EXPECT_GT(restTop, 180) << "the gun at rest reaches up towards the dummy";
    EXPECT_GE(reloadTop, 0) << "the gun stays in view while lowered";
    EXPECT_LT(reloadTop, restTop - 60) << "rest top " << restTop << ", reload top " << reloadTop;
    EXPECT_LT(countIn(*reload, 820, 0, 200, 240, dark), countIn(*rest, 820, 0, 200, 240, dark) / 2)
        << "less of the gun shows";
    EXPECT_GT(countIn(*reload, 1090, 50, 140, 140, red), 15000) << "the fire button stays";
}

}  // namespace
