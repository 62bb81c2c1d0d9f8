#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

#include "tests/game/GameRun.h"

namespace {

// The shipped game, headless: the first screen loads the menu hub, and a tap on its battle button goes
// through the loading screen into the first level's scene. The run must end by itself with the
// script, neither crashing nor hanging on the way. (A level whose scene is missing comes back to
// the menu: the loading screen's own tests cover that.)
TEST(SceneFlowSession, ANormalStartGoesThroughTheLoadingScreenIntoTheLevel) {
    const gamerun::ScratchDir root("vortane-flow");
    // The battle button's middle on the 1280 x 720 screen (from the bottom-left: the hub lays it
    // out at (0, -330) on its 1920 x 1080 canvas), tapped once the menu is up (the first screen
    // takes about 100 frames). A fresh save starts in normal mode.
    const engine::CommandLine cl = gamerun::framesCommandLine(
        root.path(), {.frames = 600, .script = "wait 2.5\npointer down 640 140\nwait 0.05\npointer up 640 140\nwait 4\n"});
    std::vector<std::string> scenes;
    const gamerun::Run run = gamerun::run(cl, [&](engine::Application& app) {
        const std::string& name = app.world().activeScene().name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "StartScene", "LoadScene", "Level_City"}));
    EXPECT_EQ(run.count("is not in the build; back to StartScene"), 0);
}

}  // namespace
