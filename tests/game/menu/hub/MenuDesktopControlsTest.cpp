// The menu hub's desktop keys and wheel in the shipped game: the arrows step chapters only while
// shown, Escape opens the settings and closes them again, keys wait while a panel is open, Enter
// starts the battle; and a script's wheel notch over the chapter cards moves exactly one chapter.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "game/core/panels/UISettingPanel.h"
#include "game/core/panels/UiMananger.h"
#include "game/menu/hub/UiMainPanel.h"
#include "tests/game/menu/MenuRun.h"

namespace {

using menutest::MenuRun;

// One key press (down now, up at the next step) and what to check 0.3 s later, before the next.
struct KeyStep {
    const char* key;
    std::function<void(UiMainPanel&)> then;
};

class MenuKeysRun : public MenuRun {
protected:
    std::vector<std::string> pressKeys(const PlayerInfo& record, const std::vector<KeyStep>& steps) {
        std::vector<std::string> scenes;
        std::size_t next = 0;
        double at = -1.0;  // real time of the next press (the settings panel pauses game time)
        bool down = false;
        play(record, 10.0 + 0.3 * static_cast<double>(steps.size()), [&](engine::Application& app) {
            const std::string name = scene(app);
            if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
            UiMainPanel* h = hub(app);
            auto* input = app.world().findService<engine::Input>();
            if (!h || !input || next >= steps.size()) return;
            const double now = app.world().time().unscaledTime;
            if (at < 0.0) at = now + 0.6;
            if (down) {
                input->keyUp(steps[next].key);
                down = false;
                at = now + 0.3;
                ++next;
                return;
            }
            if (now < at) return;
            if (next > 0 && steps[next - 1].then) {
                SCOPED_TRACE(std::string("after ") + steps[next - 1].key);
                steps[next - 1].then(*h);
            }
            input->keyDown(steps[next].key);
            down = true;
        });
        EXPECT_GE(next + 1, steps.size()) << "the run ended before the last key went down";
        return scenes;
    }
};

bool settingsOpen() {
    UiMananger* panels = UiMananger::Live();
    return panels && dynamic_cast<UISettingPanel*>(panels->TopPanel()) != nullptr;
}

TEST_F(MenuKeysRun, ArrowsEscapeAndEnterGoThroughTheirControls) {
    PlayerInfo record = freshSave();
    record.wave = 23;  // chapter 3 of 3
    const std::vector<std::string> scenes = pressKeys(record, {
        {"Right", [](UiMainPanel& h) { EXPECT_EQ(h.section(), 3) << "the right arrow is hidden at the last chapter"; }},
        {"Left", [](UiMainPanel& h) { EXPECT_EQ(h.section(), 2); }},
        {"Escape", [](UiMainPanel&) { EXPECT_TRUE(settingsOpen()) << "Escape with nothing open: the settings"; }},
        {"Left", [](UiMainPanel& h) { EXPECT_EQ(h.section(), 2) << "keys wait while a panel is open"; }},
        {"Escape", [](UiMainPanel&) { EXPECT_FALSE(settingsOpen()) << "Escape closes the panel in front"; }},
        {"Return", nullptr},
    });
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "LoadScene"), scenes.end()) << "Enter: the battle button";
}

// The strip's middle on the 1280 x 720 screen: the canvas's (0, 300) at two thirds.
TEST_F(MenuRun, AWheelNotchOverTheCardsMovesExactlyOneChapter) {
    for (const auto& [notch, expected] : {std::pair{1, 2}, std::pair{-1, 3}}) {
        SCOPED_TRACE(notch);
        PlayerInfo record = freshSave();
        record.wave = 23;  // chapter 3 of 3: up goes back one, down springs back
        gamerun::writeSave(dir() / "data", record);
        int section = 0;
        const engine::CommandLine cl = gamerun::framesCommandLine(
            dir(), {.frames = 420,
                    .settings = gamerun::autoplaySettings(false),
                    .script = "wait 3\npointer move 640 560\nwait 0.1\nscroll 0 " + std::to_string(notch) + "\nwait 1.5\n"});
        gamerun::run(cl, [&](engine::Application& app) {
            if (UiMainPanel* h = hub(app)) section = h->section();
        });
        EXPECT_EQ(section, expected);
    }
}

}  // namespace
