// The settings panel in a window (the game program under Xvfb, fixed 1/60 s steps) over a level's
// ground and cover at 1280 x 720: the dialog sits in the middle with its green OK button, the
// gold slider fill at the saved sensitivity, and both switches showing ON (green). Skipped where
// xvfb-run is missing.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"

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
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vortane-settings-shot-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir);
    std::ofstream(dir + "/preview.json") << R"({"game": {"first_scene": "SettingPanelPreview"}})";
    const std::string png = dir + "/settings.png";
    const int serverNumber = 150 + static_cast<int>((getpid() + 311) % 700);
    const std::string command =
        "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
        std::to_string(serverNumber) + " -s '-screen 0 1280x720x24' '" VORTANE_BINARY_DIR "/vortane' --settings '" + dir +
        "/preview.json' --data-dir '" + dir + "/data' --fixed-step --frames 20 --screenshot '" + png + "' 2>&1";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    for (std::size_t n = 0; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;

    const std::optional<RgbaImage> shot = engine::imagefile::load(png);
    ASSERT_TRUE(shot) << output;
    ASSERT_EQ(shot->width, 1280);
    ASSERT_EQ(shot->height, 720);
    // The 720 x 600 window in the middle (x 280..1000, y 60..660 from the bottom).
    EXPECT_GT(countIn(*shot, 300, 80, 680, 560, window), 150000) << "the dialog's window";
    EXPECT_GT(countIn(*shot, 0, 0, 250, 200, sand), 20000) << "the level shows beside it";
    EXPECT_GT(countIn(*shot, 650, 80, 300, 84, green), 15000) << "the OK button";
    EXPECT_GT(countIn(*shot, 870, 385, 60, 155, green), 5000) << "both switches ON";
    EXPECT_GT(countIn(*shot, 450, 236, 180, 16, gold), 2000) << "the slider's fill up to the middle";
    EXPECT_LT(countIn(*shot, 660, 236, 170, 16, gold), 200) << "and no further";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
