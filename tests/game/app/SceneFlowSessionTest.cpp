#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/core/Data.h"
#include "game/core/MyGame.h"
#include "game/core/ResourceMananger.h"

namespace {

// The shipped game, headless: the first screen loads the menu, and a tap on its Normal button goes
// through the loading screen into the first level's scene. The run must end by itself with the
// script, neither crashing nor hanging on the way. (A level whose scene is missing comes back to
// the menu: the loading screen's own tests cover that.)
TEST(SceneFlowSession, ANormalStartGoesThroughTheLoadingScreenIntoTheLevel) {
    const auto root = std::filesystem::temp_directory_path() / ("vortane-flow-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    ResourceMananger::Reset();
    // The Normal button's middle on the 1280 x 720 screen (from the bottom-left), tapped once the
    // menu is up (the first screen takes about 100 frames).
    std::ofstream(root / "session.txt") << "wait 2.5\npointer down 320 253\nwait 0.05\npointer up 320 253\nwait 4\n";
    engine::CommandLine cl;
    cl.headless = true;
    cl.dataDir = root / "data";
    cl.script = root / "session.txt";
    cl.frames = 600;
    engine::Application::Options options;
    options.defaultContentDir = VORTANE_CONTENT_DIR;
    options.setup = registerGame;
    std::vector<std::string> scenes;
    options.afterFrame = [&](engine::Application& app) {
        const std::string& name = app.world().activeScene().name();
        if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
    };
    engine::LogCapture log;
    engine::Application app(std::move(options));
    EXPECT_EQ(app.run(cl), 0);
    EXPECT_EQ(scenes, (std::vector<std::string>{"Boot", "StartScene", "LoadScene", "Level_City"}));
    EXPECT_EQ(log.count("is not in the build; back to StartScene"), 0);

    std::filesystem::remove_all(root);
    ResourceMananger::Reset();
    Data::Clear();
    MyGame::GameDB.reset();
    MyGame::Language.clear();
}

}  // namespace
