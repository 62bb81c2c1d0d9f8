// The battle screen in windows of other sizes than the 1280 x 720 it is laid out for: a
// 1920 x 1080 window, a window resized to 4:3, and a fullscreen one. The window's size and its
// fullscreen state come from the stored preferences, as a player's last run left them. The test
// program runs itself again under xvfb-run on a screen of the case's size: that run plays the
// shipped game from its first screen into level 1 on fixed 1/60 s steps and writes the picture
// with the places of the screen's widgets. The outer run checks the picture has the window's
// size, every widget lies inside it at the canvas's scale, and the buttons show their colours
// there. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Preferences.h"
#include "engine/platform/WindowPreferences.h"
#include "engine/scene/World.h"
#include "engine/visual/Screen.h"
#include "game/battle/screen/UICon.h"
#include "tests/support/WindowedRun.h"

namespace {

struct SizeCase {
    const char* name;
    const char* screen;  // the virtual display
    int width, height;   // the stored window size
    bool fullscreen;     // the stored fullscreen state
    int shownWidth, shownHeight;  // the picture's size
};

const SizeCase kCases[] = {
    {"FullHd", "1920x1080x24", 1920, 1080, false, 1920, 1080},
    {"ResizedToFourByThree", "1280x720x24", 960, 720, false, 960, 720},
    {"Fullscreen", "1600x900x24", 1280, 720, true, 1600, 900},
};

// The inner run: the stored window, a tap on the hub's battle button (at its place for this size), three
// seconds of level 1, then the picture and the widgets' places.
int playInto(const std::string& shotPath, const SizeCase& c) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    {
        engine::Preferences prefs(root / "data" / "prefs.json");
        prefs.setInt(engine::windowprefs::kWidthKey, c.width);
        prefs.setInt(engine::windowprefs::kHeightKey, c.height);
        prefs.setInt(engine::windowprefs::kFullscreenKey, c.fullscreen ? 1 : 0);
    }
    // The hub's battle button: 330 reference units above the middle of the 1920 x 1080 canvas,
    // which scales by the geometric mean of the width and height ratios.
    const double scale = std::sqrt((c.shownWidth / 1920.0) * (c.shownHeight / 1080.0));
    const int x = c.shownWidth / 2, y = static_cast<int>(std::lround(c.shownHeight / 2.0 - 330.0 * scale));
    const std::string tap = "wait 2.5\npointer down " + std::to_string(x) + " " + std::to_string(y) +
                            "\nwait 0.05\npointer up " + std::to_string(x) + " " + std::to_string(y) + "\nwait 60\n";
    vortane::test::WindowedGame game = vortane::test::windowedGame(shotPath, 1500, tap);
    int levelFrames = 0;
    bool written = false;
    game.options.afterFrame = [&](engine::Application& app) {
        UICon* screen = UICon::instance;
        if (!screen || !screen->listening()) return;
        if (++levelFrames < 180) return;
        std::ofstream out(root / "widgets.txt");
        using vortane::test::writeRect;
        writeRect(out, "fire", screen->_ShotButton.get());
        writeRect(out, "reload", screen->btn_Huandan.get());
        writeRect(out, "swap", screen->btn_SwappedGuns.get());
        writeRect(out, "settings", screen->setting.get());
        writeRect(out, "health", screen->playerHpSlider.get() ? screen->playerHpSlider->object().parent()->parent() : nullptr);
        writeRect(out, "canvas", screen->rect.get());
        const engine::Screen& s = engine::Screen::of(app.world());
        out << "screen " << s.width() << ' ' << s.height() << '\n';
        written = true;
        app.quit();
    };
    const int code = game.run();
    return written ? code : 3;
}

bool fireRed(engine::RgbaPixel p) { return p.r > 110 && p.g < 90 && p.b < 80; }
bool reloadBlue(engine::RgbaPixel p) { return p.b > 130 && p.r < 90 && p.g > 70; }

class BattleScreenWindowSize : public testing::TestWithParam<SizeCase> {};

TEST_P(BattleScreenWindowSize, TheScreenFillsTheWindowAtTheCanvasScale) {
    const SizeCase& c = GetParam();
    const vortane::test::WindowedTest run = vortane::test::windowedTest(
        std::string("window-") + c.name, [&c](const std::string& shot) { return playInto(shot, c); }, c.screen);
    if (!run) return;
    const engine::RgbaImage& image = *run.image;
    EXPECT_EQ(image.width, c.shownWidth);
    EXPECT_EQ(image.height, c.shownHeight);
    const vortane::test::Notes notes = vortane::test::readNotes(run.dir + "/widgets.txt");
    EXPECT_EQ(notes.value("screen"), std::to_string(c.shownWidth) + " " + std::to_string(c.shownHeight));
    for (const char* name : {"fire", "reload", "swap", "settings", "health", "canvas"})
        ASSERT_TRUE(notes.rects.contains(name)) << name << "\n" << run.log;
    const engine::UiRect canvas = notes.rects.at("canvas");
    EXPECT_NEAR(canvas.width, c.shownWidth, 1.0f);
    EXPECT_NEAR(canvas.height, c.shownHeight, 1.0f);
    // The canvas scales its 1280 x 720 layout by the mean of the two ratios (width and height
    // weighed alike, in log space).
    const float scale = std::sqrt((c.shownWidth / 1280.0f) * (c.shownHeight / 720.0f));
    const engine::UiRect fire = notes.rects.at("fire");
    EXPECT_NEAR(fire.width, 160.0f * scale, 2.0f);
    for (const char* name : {"fire", "reload", "swap", "settings", "health"}) {
        const engine::UiRect r = notes.rects.at(name);
        SCOPED_TRACE(name);
        EXPECT_GE(r.x, 0.0f);
        EXPECT_GE(r.y, 0.0f);
        EXPECT_LE(r.xMax(), c.shownWidth + 0.5f);
        EXPECT_LE(r.yMax(), c.shownHeight + 0.5f);
    }
    // The right-hand column keeps its margin to the window's right edge at every size.
    EXPECT_NEAR(c.shownWidth - fire.xMax(), 40.0f * scale, 2.0f);
    const engine::UiRect reload = notes.rects.at("reload");
    EXPECT_GT(reload.y, fire.yMax()) << "reload over fire";
    EXPECT_GT(vortane::test::countIn(image, fire, fireRed), static_cast<int>(fire.width * fire.height * 0.4f));
    EXPECT_GT(vortane::test::countIn(image, reload, reloadBlue), static_cast<int>(reload.width * reload.height * 0.4f));
}

INSTANTIATE_TEST_SUITE_P(Sizes, BattleScreenWindowSize, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
