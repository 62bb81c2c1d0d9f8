// The desktop controls close what they open, in a window over level 1: Tab shows the gun list and
// Tab again hides it; a click on a row's name (not its icon) selects the row; Escape opens the
// settings panel (the game pauses) and Escape again closes it (the game runs on); held Space and
// R show the fire and reload buttons pressed. The test program runs itself again under xvfb-run
// (Mesa's software renderer): that run plays the shipped game from its first screen on fixed
// 1/60 s steps, presses the keys through the input model (as the window's events do) at set
// frames, keeps a picture at each step and notes what the screen showed; the last picture is
// taken with Space and R held. The outer run checks the notes and the pictures. Skipped where
// xvfb-run is missing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/loop/Frontend.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSpace.h"
#include "game/battle/screen/CutGunPanel.h"
#include "game/battle/screen/UICon.h"
#include "game/core/panels/UISettingPanel.h"
#include "tests/support/WindowedRun.h"

namespace {

// The inner run: into level 1, then one step every half second (30 frames).
int pressTheKeys(const std::string& shotPath) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    vortane::test::WindowedGame game =
        vortane::test::windowedGame(shotPath, 3000, "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 90\n");
    std::ofstream notes(root / "notes.txt");
    int levelFrames = 0;
    bool done = false;
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        UICon* screen = UICon::instance;
        engine::Input* input = world.findService<engine::Input>();
        if (!screen || !screen->listening() || !input) return;
        ++levelFrames;
        if (levelFrames < 120 || levelFrames % 30 != 0) return;
        const int step = (levelFrames - 120) / 30;
        auto shot = [&](const std::string& name) {
            if (engine::Frontend* window = app.frontend()) window->screenshot(root / (name + ".png"));
        };
        auto tap = [&](const std::string& key) {
            input->keyDown(key);
            input->keyUp(key);
        };
        const engine::Object* list = screen->_CutGunPanrl.get();
        auto listShown = [&] { return list && list->activeInHierarchy(); };
        const UISettingPanel* settings = world.findObjectOfType<UISettingPanel>();
        auto settingsShown = [&] { return settings && settings->object().activeInHierarchy(); };
        switch (step) {
            case 0: tap("Tab"); break;
            case 1: {
                notes << "list-after-tab " << listShown() << '\n';
                shot("list-open");
                // A click on the second row's name, away from its icon.
                const CutGunPanel* panel = list ? list->getComponent<CutGunPanel>() : nullptr;
                if (panel && panel->items().size() >= 2) {
                    const CutWeaponItem& row = *panel->items()[1];
                    const auto* name = row.Name.get() ? engine::RectTransform::of(row.Name->object()) : nullptr;
                    if (name) {
                        const engine::UiRect r = engine::UiSpace::screenRect(*name);
                        input->pointerDown(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
                        input->pointerUp(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
                    }
                }
                break;
            }
            case 2: {
                const CutGunPanel* panel = list ? list->getComponent<CutGunPanel>() : nullptr;
                notes << "second-row-selected "
                      << (panel && panel->items().size() >= 2 && panel->items()[1]->selected() &&
                          panel->current() == panel->items()[1].get())
                      << '\n';
                tap("Tab");
                break;
            }
            case 3:
                notes << "list-after-second-tab " << listShown() << '\n';
                shot("list-closed");
                tap("Escape");
                break;
            case 4:
                notes << "settings-after-escape " << settingsShown() << " scale " << world.time().timeScale << '\n';
                shot("settings-open");
                tap("Escape");
                break;
            case 5:
                notes << "settings-after-second-escape " << settingsShown() << " scale " << world.time().timeScale << '\n';
                shot("settings-closed");
                input->keyDown("Space");
                input->keyDown("R");
                break;
            case 6: {
                const engine::Object* fireObject = screen->_ShotButton.get();
                const engine::Object* reloadObject = screen->btn_Huandan.get();
                const auto* fire = fireObject ? fireObject->getComponent<engine::Image>() : nullptr;
                const auto* reload = reloadObject ? reloadObject->getComponent<engine::Image>() : nullptr;
                notes << "fire-tint " << (fire ? fire->tint().r : -1.0f) << " reload-tint " << (reload ? reload->tint().r : -1.0f)
                      << '\n';
                vortane::test::writeRect(notes, "fire", fire);
                vortane::test::writeRect(notes, "reload", reload);
                done = true;
                app.quit();  // the last picture: both held
                break;
            }
            default: break;
        }
    };
    const int code = game.run();
    return done ? code : 3;
}

// The mean of the red, green and blue of the pixels of `box`.
double meanBrightness(const engine::RgbaImage& image, const engine::UiRect& box) {
    double sum = 0.0;
    int n = 0;
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x) {
            const engine::RgbaPixel p = image.atFromBottom(x, y);
            sum += (p.r + p.g + p.b) / 3.0;
            ++n;
        }
    return n ? sum / n : 0.0;
}

// The panels' green buttons (#33B24D).
bool green(engine::RgbaPixel p) { return p.g > 150 && p.r < 90 && p.b < 110; }

TEST(DesktopControlsScreenshot, TabAndEscapeCloseWhatTheyOpenAClickOnARowPicksItAndHeldKeysLookPressed) {
    const vortane::test::WindowedTest run = vortane::test::windowedTest("desktop-controls", pressTheKeys);
    if (!run) return;
    const vortane::test::Notes notes = vortane::test::readNotes(run.dir + "/notes.txt");
    EXPECT_EQ(notes.value("list-after-tab"), "1");
    EXPECT_EQ(notes.value("second-row-selected"), "1") << "a click on the row's name selects it";
    EXPECT_EQ(notes.value("list-after-second-tab"), "0") << "Tab again hides the list";
    EXPECT_EQ(notes.value("settings-after-escape"), "1 scale 0") << "Escape opens the settings, pausing the game";
    EXPECT_EQ(notes.value("settings-after-second-escape"), "0 scale 1") << "Escape again closes them";

    const auto picture = [&](const char* name) { return engine::imagefile::load(run.dir + "/" + name + ".png"); };
    const auto listOpen = picture("list-open"), listClosed = picture("list-closed");
    const auto settingsOpen = picture("settings-open"), settingsClosed = picture("settings-closed");
    ASSERT_TRUE(listOpen && listClosed && settingsOpen && settingsClosed) << run.log;
    // The list's green EQUIP button on its marked row, and the settings' green OK button: there
    // while each is open, gone once it is closed (the level there has no green).
    const engine::UiRect equip{770, 540, 130, 50}, ok{660, 90, 280, 70};
    const int equipArea = static_cast<int>(equip.width * equip.height), okArea = static_cast<int>(ok.width * ok.height);
    EXPECT_GT(vortane::test::countIn(*listOpen, equip, green), equipArea / 2) << "the gun list over the level";
    EXPECT_LT(vortane::test::countIn(*listClosed, equip, green), equipArea / 20) << "the list is gone";
    EXPECT_GT(vortane::test::countIn(*settingsOpen, ok, green), okArea / 2) << "the settings over the level";
    EXPECT_LT(vortane::test::countIn(*settingsClosed, ok, green), okArea / 20) << "the settings are gone";

    // Held, both buttons are drawn at the toolkit's pressed tint: darker than a moment before, when
    // they were let be (the level behind them shows a little through their colour).
    std::ostringstream tint;
    tint << engine::Selectable::kPressedTint.r << " reload-tint " << engine::Selectable::kPressedTint.r;
    EXPECT_EQ(notes.value("fire-tint"), tint.str());
    ASSERT_TRUE(notes.rects.contains("fire") && notes.rects.contains("reload")) << run.log;
    for (const char* name : {"fire", "reload"}) {
        SCOPED_TRACE(name);
        const engine::UiRect r = notes.rects.at(name);
        const engine::UiRect face{r.x + 6, r.y + 6, 24, r.height - 12};  // beside the caption
        const double held = meanBrightness(*run.image, face), free = meanBrightness(*settingsClosed, face);
        EXPECT_LT(held, free * 0.85) << "held " << held << ", let be " << free;
        EXPECT_GT(held, free * 0.5) << "held " << held << ", let be " << free;
    }
}

}  // namespace
