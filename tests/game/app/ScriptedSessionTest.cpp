/*
 * Runs the game headless on a scratch content folder and checks what a replayed pointer script and
 * a settings file do to it. The fixture writes a one-button Boot scene before each test, and its
 * run helper saves a script beside that scene, starts an application with the game's own setup and
 * returns the exit code. Clicks come back through a static counter, since the component that
 * receives them is created from the scene inside the application. The settings test starts its own
 * application because it needs a per-frame hook.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loop/Application.h"
#include "engine/net/Http.h"
#include "engine/ui/PointerHandlers.h"
#include "game/GameSetup.h"

namespace {

// Counts the clicks that reach its object.
class ClickCounter final : public engine::Component, public engine::PointerClickHandler {
    ENGINE_COMPONENT(ClickCounter)
public:
    static inline int clicks = 0;
    void onPointerClick(engine::PointerEvent&) override { ++clicks; }
};

class ScriptedSessionTest : public testing::Test {
protected:
    void SetUp() override {
        // The scene below names this type as a string, so it has to be registered before the scene
        // is loaded.
        engine::ComponentRegistry::add<ClickCounter>();
        // The count is static and would otherwise carry over from an earlier test in the same
        // process.
        ClickCounter::clicks = 0;
        // The process id keeps test programs running at the same time out of each other's folders.
        root = std::filesystem::temp_directory_path() / ("vortane-script-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "content/Scenes");
        // A 1280x720 screen with a 200x100 button in the middle: screen x 540..740, y 310..410.
        std::ofstream(root / "content/Scenes/Boot.json") << R"({"objects": [
            {"name": "Canvas", "tag": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}],
             "children": [{"name": "Button", "components": [
                {"type": "RectTransform", "fields": {"sizeDelta": [200, 100]}},
                {"type": "Image"}, {"type": "Button"}, {"type": "ClickCounter"}]}]}]})";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    int run(const std::string& script) {
        // The temporary stream closes at the end of this statement, so the whole script is on disk
        // before the application opens it.
        std::ofstream(root / "session.txt") << script;
        engine::CommandLine cl;
        cl.headless = true;
        cl.contentDir = root / "content";
        cl.dataDir = root / "data";
        cl.script = root / "session.txt";
        engine::Application::Options options;
        options.setup = registerGame;
        engine::Application app(std::move(options));
        return app.run(cl);
    }
    std::filesystem::path root;
};

TEST_F(ScriptedSessionTest, ReplayedPointerEventsClickTheButtonAndTheRunEndsWithTheScript) {
    EXPECT_EQ(run("# two taps on the button, one beside it\n"
                  "wait 0.1\npointer down 640 360\nwait 0.05\npointer up 640 360\n"
                  "wait 0.1\npointer down 100 100\npointer up 100 100\n"
                  "wait 0.1\npointer down 700 380\npointer up 700 380\n"),
              0);
    // (640, 360) and (700, 380) fall within x 540..740 and y 310..410, while (100, 100) doesn't,
    // so three taps give two clicks.
    EXPECT_EQ(ClickCounter::clicks, 2);
}

TEST_F(ScriptedSessionTest, MalformedScriptStopsStartUpWithTheLineNumber) {
    testing::internal::CaptureStderr();
    EXPECT_NE(run("wait 0.1\npointer sideways 1 2\n"), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    // The bad command is on the script's second line, hence 2.
    EXPECT_NE(err.find(":2:"), std::string::npos) << err;
    EXPECT_EQ(ClickCounter::clicks, 0);
}

// The game's HTTP client takes its reply cap and time limits from the settings' net.* keys.
TEST_F(ScriptedSessionTest, TheHttpClientTakesItsLimitsFromTheSettings) {
    std::ofstream(root / "content/settings.json")
        << R"({"net": {"max_reply_bytes": 2048, "timeout_seconds": 3, "connect_timeout_seconds": 0.5}})";
    engine::CommandLine cl;
    cl.headless = true;
    cl.contentDir = root / "content";
    cl.dataDir = root / "data";
    // With no script to end the run, the frame count does; one frame is enough for the hook to
    // fire.
    cl.frames = 1;
    engine::HttpLimits seen;
    engine::Application::Options options;
    options.setup = registerGame;
    // Copies the limits out while the world is running, so the checks below don't depend on the
    // service.
    options.afterFrame = [&](engine::Application& app) { seen = app.world().findService<engine::Http>()->limits(); };
    engine::Application app(std::move(options));
    EXPECT_EQ(app.run(cl), 0);
    EXPECT_EQ(seen.maxReplyBytes, 2048u);
    EXPECT_DOUBLE_EQ(seen.timeoutSeconds, 3.0);
    EXPECT_DOUBLE_EQ(seen.connectTimeoutSeconds, 0.5);
}

}  // namespace
