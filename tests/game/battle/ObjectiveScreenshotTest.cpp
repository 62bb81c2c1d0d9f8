// The objective of a heal and of a defuse level on the battle screen, in a window. The test
// program runs itself again under xvfb-run (Mesa's software renderer): that run starts the
// shipped game on fixed 1/60 s steps and, once the menu is up, starts level 5 (heal) or level 11
// (defuse) in normal mode as the menu would, closes the level's briefing, lets a few seconds of
// the level run (an enemy's blow landing on the objective) and writes the picture with the
// objective's widgets. The outer run checks the icon, the bar and, on the defuse level, the clock
// counting down from the level's minutes. Skipped where xvfb-run is missing.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/popups/UISceneDesPanel.h"
#include "game/battle/waves/DefuseAndHealObjective.h"
#include "game/core/GameMananger.h"
#include "tests/support/WindowedRun.h"

namespace {

constexpr int kHealLevel = 5, kDefuseLevel = 11;

// The inner run: the menu hub, then level `level` from its loading screen, 5 s of it.
int playTheLevel(const std::string& shotPath, int level) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    vortane::test::WindowedGame game = vortane::test::windowedGame(shotPath, 3000);
    bool started = false, written = false;
    int levelFrames = 0, menuFrames = 0;
    std::vector<std::string> clock;  // each text the clock showed
    game.options.afterFrame = [&](engine::Application& app) {
        engine::World& world = app.world();
        GameMananger* manager = GameMananger::Instance;
        // Half a second into the menu: the hub's own start-up (which picks its level) is over.
        if (!started && world.activeScene().name() == "StartScene" && manager && ++menuFrames > 30) {
            manager->GetGameType(ClassEnum::GameType::Start);
            manager->GetSceneIndex(level);
            world.loadScene("LoadScene");
            started = true;
            return;
        }
        SpecificWaveMananger* objective = SpecificWaveMananger::_instance;
        if (!objective || !PlayerMove::playerMove) return;
        if (UISceneDesPanel* briefing = world.findObjectOfType<UISceneDesPanel>();
            briefing && briefing->object().activeInHierarchy())
            briefing->M_Close();  // the player's "yes" on the briefing
        ++levelFrames;
        if (const engine::Text* t = objective->_time_Text.get(); t && (clock.empty() || clock.back() != t->text()))
            clock.push_back(t->text());
        if (levelFrames == 240) objective->Damage(objective->_Maxhp * 0.25f);  // a blow lands on it
        if (levelFrames < 300) return;
        std::ofstream out(root / "widgets.txt");
        using vortane::test::writeRect;
        writeRect(out, "panel", &objective->object());
        writeRect(out, "icon", objective->_icon.get());
        writeRect(out, "bar", objective->_slider.get());
        const engine::Text* t = objective->_time_Text.get();
        writeRect(out, "clock", t && t->object().activeInHierarchy() ? t : nullptr);
        out << "shown " << objective->object().activeInHierarchy() << '\n';
        out << "fill " << (objective->_slider.get() ? objective->_slider->fillAmount() : -1.0f) << '\n';
        out << "icon-sprite " << (objective->_icon.get() && objective->_icon->sprite() ? objective->_icon->sprite()->name() : "")
            << '\n';
        for (const std::string& c : clock) out << "clock-text " << c << '\n';
        written = true;
        app.quit();
    };
    const int code = game.run();
    return written ? code : 3;
}

bool green(engine::RgbaPixel p) { return p.g > 130 && p.g > p.r + 40 && p.g > p.b + 40; }
bool amber(engine::RgbaPixel p) { return p.r > 200 && p.g > 170 && p.b < 120; }
bool lit(engine::RgbaPixel p) { return p.r + p.g + p.b > 300; }

TEST(ObjectiveScreenshot, AHealLevelShowsTheWoundedMansIconAndBar) {
    const vortane::test::WindowedTest run =
        vortane::test::windowedTest("objective-heal", [](const std::string& shot) { return playTheLevel(shot, kHealLevel); });
    if (!run) return;
    const vortane::test::Notes notes = vortane::test::readNotes(run.dir + "/widgets.txt");
    EXPECT_EQ(notes.value("shown"), "1");
    EXPECT_EQ(notes.value("icon-sprite"), "Sprites/Popups/Heal");
    EXPECT_FLOAT_EQ(std::stof(notes.value("fill")), 0.75f) << "the bar lost the blow's quarter";
    ASSERT_TRUE(notes.rects.contains("icon") && notes.rects.contains("bar")) << run.log;
    EXPECT_FALSE(notes.rects.contains("clock")) << "a heal level has no clock";
    const engine::UiRect bar = notes.rects.at("bar"), icon = notes.rects.at("icon");
    const engine::UiRect filled{bar.x, bar.y, bar.width * 0.7f, bar.height};
    EXPECT_GT(vortane::test::countIn(*run.image, filled, green), static_cast<int>(filled.width * filled.height * 0.8f));
    const engine::UiRect emptied{bar.x + bar.width * 0.8f, bar.y, bar.width * 0.2f, bar.height};
    EXPECT_LT(vortane::test::countIn(*run.image, emptied, green), static_cast<int>(emptied.width * emptied.height * 0.1f));
    EXPECT_GT(vortane::test::countIn(*run.image, icon, lit), static_cast<int>(icon.width * icon.height * 0.2f)) << "the icon";
}

TEST(ObjectiveScreenshot, ADefuseLevelsClockCountsDownFromItsMinutes) {
    const vortane::test::WindowedTest run =
        vortane::test::windowedTest("objective-defuse", [](const std::string& shot) { return playTheLevel(shot, kDefuseLevel); });
    if (!run) return;
    const vortane::test::Notes notes = vortane::test::readNotes(run.dir + "/widgets.txt");
    EXPECT_EQ(notes.value("shown"), "1");
    EXPECT_EQ(notes.value("icon-sprite"), "Sprites/Popups/Defuse");
    const std::vector<std::string> clock = notes.values("clock-text");
    ASSERT_GE(clock.size(), 4u) << "the clock did not count";
    // From the level's three minutes down, a second at a time: 03:00, 02:59, 02:58, ...
    const std::vector<std::string> first(clock.begin(), clock.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "03:00"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "02:59"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "02:57"), first.end());
    ASSERT_TRUE(notes.rects.contains("clock")) << run.log;
    const engine::UiRect clockBox = notes.rects.at("clock");
    EXPECT_GT(vortane::test::countIn(*run.image, clockBox, amber), 80) << "the clock's digits";
}

}  // namespace
