// The menu hub in a window at 1280 x 720 (the game program under Xvfb, fixed 1/60 s steps), at
// level 12 with 12345 gold: the header's gold in its short form, the five tabs, the chapter title
// "CHAPTER 2" with its digit, 11 stage nodes of which only the current one has its ring, the
// chapter card in the middle of the strip and Normal in the middle of the mode carousel. And a
// click on the battle button, found from its rectangle, goes to the loading screen. Skipped where
// xvfb-run is missing.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "game/core/save/SaveManangr.h"
#include "game/menu/carousel/CenterOnChild_byDoTween.h"
#include "game/menu/hub/UiMainPanel.h"
#include "tests/support/WindowedRun.h"

namespace {

using engine::RgbaPixel;
using engine::UiRect;

constexpr const char* kShotVariable = "VORTANE_HUB_SHOT";
constexpr const char* kClickVariable = "VORTANE_HUB_CLICK_SHOT";

// Level 12 and 12345 gold, written into the save as the first screen comes up (before the menu
// reads it).
void prepareSave(engine::Application& app, bool& done) {
    if (done) return;
    if (::SaveManangr* store = ::SaveManangr::Get()) {
        store->PlayerInfo().wave = 12;
        store->PlayerInfo().gold = 12345;
        done = true;
    }
    (void)app;
}

// The inner run of the picture: the hub 1.5 s after it came up, its widgets' places noted.
int showTheHub(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    vortane::test::WindowedGame game = vortane::test::windowedGame(shotPath, 900);
    bool prepared = false, written = false;
    game.options.afterFrame = [&](engine::Application& app) {
        prepareSave(app, prepared);
        UiMainPanel* hub = app.world().findObjectOfType<UiMainPanel>();
        if (!hub || written || app.world().time().timeSinceLevelLoad() < 1.5) return;
        std::ofstream notes(root / "notes.txt");
        vortane::test::writeRect(notes, "gold", hub->gold.get());
        vortane::test::writeRect(notes, "tabs", hub->ToggleHome.get() ? hub->ToggleHome.get()->object().parent() : nullptr);
        vortane::test::writeRect(notes, "home", hub->ToggleHome.get());
        vortane::test::writeRect(notes, "store", hub->ToggleStore.get());
        vortane::test::writeRect(notes, "title", hub->text_Stage.get());
        vortane::test::writeRect(notes, "digit", hub->ji1.get());
        vortane::test::writeRect(notes, "battle", hub->SlierButton.get());
        vortane::test::writeRect(notes, "normal", hub->startGame.get());
        for (int i = 0; i < StageMap::kNodes; ++i) {
            const auto& n = hub->map().node(i);
            vortane::test::writeRect(notes, "node" + std::to_string(i), n.icon.get());
        }
        notes << "title_text " << hub->text_Stage->text() << "\n";
        notes << "gold_text " << hub->gold->text() << "\n";
        if (auto* strip = hub->object().getComponentInChildren<CenterOnChild_byDoTween>(true))
            vortane::test::writeRect(notes, "card", strip->currentItem());
        written = true;
        app.quitAfterFrames(1);
    };
    const int code = game.run();
    return written ? code : 3;
}

// The inner run of the click: a script presses the battle button at the middle of its rectangle
// (read from the hub once it is up) and the run notes the loading screen.
int clickTheBattleButton(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    vortane::test::WindowedGame game = vortane::test::windowedGame(shotPath, 600);
    bool pressed = false, clicked = false, loading = false;
    float x = 0.0f, y = 0.0f;
    game.options.afterFrame = [&](engine::Application& app) {
        UiMainPanel* hub = app.world().findObjectOfType<UiMainPanel>();
        auto* input = app.world().findService<engine::Input>();
        if (pressed && !clicked) {  // released a frame after the press, as a click is
            input->pointerUp(x, y);
            clicked = true;
        } else if (hub && !pressed && app.world().time().timeSinceLevelLoad() > 1.0) {
            const UiRect r = engine::UiSpace::screenRect(*engine::RectTransform::of(*hub->SlierButton.get()));
            x = r.x + r.width * 0.5f;
            y = r.y + r.height * 0.5f;
            input->pointerDown(x, y);
            pressed = true;
        }
        if (clicked && app.world().activeScene().name() == "LoadScene" && !loading) {
            loading = true;
            std::ofstream(root / "notes.txt") << "reached LoadScene\n";
            app.quitAfterFrames(1);
        }
    };
    const int code = game.run();
    return loading ? code : 4;
}

bool gold(RgbaPixel p) { return p.r > 190 && p.g > 130 && p.g < 190 && p.b < 90; }
bool tabFace(RgbaPixel p) { return p.r < 80 && p.g < 110 && p.b > 50 && p.b < 140 && p.b > p.r + 10; }
bool light(RgbaPixel p) { return p.r > 140 && p.g > 150 && p.b > 160; }
bool greenFace(RgbaPixel p) { return p.g > 150 && p.r < 100 && p.b < 110; }
bool picture(RgbaPixel p) { return std::abs(p.r - 0x14) + std::abs(p.g - 0x1A) + std::abs(p.b - 0x22) > 40; }

// The band just above a node's icon, where only the current node's turning ring is drawn.
UiRect ringBand(const UiRect& icon) { return {icon.x - 4.0f, icon.y + icon.height + 4.0f, icon.width + 8.0f, 12.0f}; }

TEST(HubScreenshot, AtLevel12TheHubShowsItsHeaderTabsChapterNodesStripAndModes) {
    if (const char* shot = std::getenv(kShotVariable)) {
        ASSERT_EQ(showTheHub(shot), 0);
        return;
    }
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = vortane::test::freshScratchDir("hub-shot");
    const vortane::test::WindowedShot run = vortane::test::rerunUnderXvfb(
        kShotVariable, dir + "/hub.png", "HubScreenshot.AtLevel12TheHubShowsItsHeaderTabsChapterNodesStripAndModes");
    ASSERT_EQ(run.status, 0) << run.log;
    ASSERT_TRUE(run.image) << run.log;
    const engine::RgbaImage& image = *run.image;
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    const vortane::test::Notes notes = vortane::test::readNotes(std::filesystem::path(dir) / "notes.txt");
    EXPECT_EQ(notes.value("gold_text"), "12.35K");
    EXPECT_EQ(notes.value("title_text"), "CHAPTER 2");
    for (const char* name : {"gold", "tabs", "home", "store", "title", "digit", "battle", "normal", "card", "node0", "node10"})
        ASSERT_TRUE(notes.rects.count(name)) << "no rectangle for " << name;
    const auto& rect = [&](const char* name) { return notes.rects.at(name); };
    EXPECT_GT(vortane::test::countIn(image, rect("gold"), gold), 60) << "the gold amount in the header";
    EXPECT_GT(vortane::test::countIn(image, rect("tabs"), tabFace), 40000) << "the tab bar";
    EXPECT_GT(vortane::test::countIn(image, rect("title"), light), 150) << "the chapter's name";
    EXPECT_GT(vortane::test::countIn(image, rect("digit"), gold), 300) << "the chapter's digit";
    EXPECT_GT(vortane::test::countIn(image, rect("normal"), greenFace), 6000) << "Normal in the middle";
    EXPECT_GT(vortane::test::countIn(image, rect("card"), picture), static_cast<int>(rect("card").width * rect("card").height * 0.8f))
        << "the chapter card in the middle of the strip";
    // The middle card sits in the middle of the screen.
    EXPECT_NEAR(rect("card").x + rect("card").width * 0.5f, 640.0f, 2.0f);
    int rings = 0;
    for (int i = 0; i < StageMap::kNodes; ++i) {
        const std::string name = "node" + std::to_string(i);
        ASSERT_TRUE(notes.rects.count(name)) << name;
        if (vortane::test::countIn(image, ringBand(notes.rects.at(name)), gold) > 20) ++rings;
    }
    EXPECT_EQ(rings, 1) << "only the current node has its ring";
    EXPECT_GT(vortane::test::countIn(image, ringBand(rect("node0")), gold), 20) << "the ring is on level 12's node";
    if (!HasFailure()) std::filesystem::remove_all(dir);
    else std::printf("picture kept in %s\n", dir.c_str());
}

TEST(HubScreenshot, AClickOnTheBattleButtonGoesToTheLoadingScreen) {
    if (const char* shot = std::getenv(kClickVariable)) {
        ASSERT_EQ(clickTheBattleButton(shot), 0);
        return;
    }
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed";
    const std::string dir = vortane::test::freshScratchDir("hub-click");
    const vortane::test::WindowedShot run = vortane::test::rerunUnderXvfb(
        kClickVariable, dir + "/click.png", "HubScreenshot.AClickOnTheBattleButtonGoesToTheLoadingScreen");
    ASSERT_EQ(run.status, 0) << run.log;
    const vortane::test::Notes notes = vortane::test::readNotes(std::filesystem::path(dir) / "notes.txt");
    EXPECT_EQ(notes.value("reached"), "LoadScene");
    if (!HasFailure()) std::filesystem::remove_all(dir);
}

}  // namespace
