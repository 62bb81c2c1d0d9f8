// The gun switch list in a window (the game program under Xvfb, fixed 1/60 s steps) over a level's
// ground and cover at 1280 x 720, for a save that owns five guns: five rows with their icons, the
// main gun's row marked with its green switch button. Skipped where xvfb-run is missing.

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
bool row(RgbaPixel p) { return p.r < 70 && p.g < 80 && p.b < 90 && p.b > p.r; }  // the dark blue-grey rows
// An icon's coloured face, brighter than the rows (each gun's icon has its own colour).
bool icon(RgbaPixel p) { return p.r + p.g + p.b > 270; }

TEST(CutGunPanelScreenshotTest, TheListShowsEveryOwnedGunWithTheMainOneMarked) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir =
        (std::filesystem::temp_directory_path() / ("vortane-gunlist-shot-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/preview.json") << R"({"game": {"first_scene": "GunListPreview"}})";
    // A plain-text save (the store reads a save that does not decipher as JSON): five owned guns,
    // the AK47 (id 4) carried as the main gun.
    std::ofstream(dir + "/data/XqData") << R"({"HandA": 4, "HandB": 13, "weaponDatas": [
        {"id": 1, "lv": 12, "count": 0, "grade": 1}, {"id": 4, "lv": 30, "count": 0, "grade": 2},
        {"id": 10, "lv": 7, "count": 0, "grade": 2}, {"id": 13, "lv": 1, "count": 0, "grade": 1},
        {"id": 16, "lv": 55, "count": 0, "grade": 3}]})";
    const std::string png = dir + "/gunlist.png";
    const int serverNumber = 150 + static_cast<int>((getpid() + 523) % 700);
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
