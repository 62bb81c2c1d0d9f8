#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "engine/loop/Application.h"

namespace {

// Counts the quit notifications of a run.
class QuitProbe final : public engine::Component {
    ENGINE_COMPONENT(QuitProbe)
public:
    static inline int quits = 0;
    static inline long lastFrame = 0;

protected:
    void onUpdate() override { lastFrame = time().frameCount; }
    void onApplicationQuit() override { ++quits; }
};

// Raises `signal` in its update of frame `atFrame`, as a signal from outside would arrive; with
// `whenMade`, as the first scene makes it instead.
class SignalProbe final : public engine::Component {
    ENGINE_COMPONENT(SignalProbe)
public:
    static inline int signal = 0;
    static inline long atFrame = 5;
    static inline bool whenMade = false;

protected:
    void onCreated() override {
        if (signal != 0 && whenMade) std::raise(signal);
    }
    void onUpdate() override {
        if (signal != 0 && !whenMade && time().frameCount == atFrame) std::raise(signal);
    }
};

// Runs `body` in a child process and gives its exit code, or minus the signal that ended it.
int inChildProcess(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(body());
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1000;
}

class ApplicationTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::add<QuitProbe>();
        engine::ComponentRegistry::add<SignalProbe>();
        SignalProbe::signal = 0;
        SignalProbe::whenMade = false;
        QuitProbe::lastFrame = 0;
        root = std::filesystem::temp_directory_path() / ("vortane-app-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "content/Scenes");
        std::ofstream(root / "content/Scenes/Boot.json")
            << R"({"objects": [{"name": "Probe", "components": [{"type": "QuitProbe"}, {"type": "SignalProbe"}]}]})";
        QuitProbe::quits = 0;
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    engine::CommandLine headless() {
        engine::CommandLine cl;
        cl.headless = true;
        cl.contentDir = root / "content";
        cl.dataDir = root / "data";
        return cl;
    }
    int run(const engine::CommandLine& cl) {
        engine::Application::Options options;
        options.defaultContentDir = root / "content";
        engine::Application app(std::move(options));
        return app.run(cl);
    }
    std::filesystem::path root;
};

TEST_F(ApplicationTest, HeadlessFrameLimitRunsThatManyVirtualFramesAndQuitsThroughTheQuitPath) {
    auto cl = headless();
    cl.frames = 600;
    EXPECT_EQ(run(cl), 0);
    EXPECT_EQ(QuitProbe::lastFrame, 600);
    EXPECT_EQ(QuitProbe::quits, 1);
    EXPECT_TRUE(std::filesystem::is_directory(root / "data"));
}

// Each of these ends the run through the quit path (and its save); SIGHUP comes when the
// terminal that started the game closes.
TEST_F(ApplicationTest, QuitSignalsEndTheRunThroughTheQuitPath) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        QuitProbe::quits = 0;
        SignalProbe::signal = signal;
        auto cl = headless();
        cl.frames = 600;
        EXPECT_EQ(run(cl), 0) << strsignal(signal);
        EXPECT_EQ(QuitProbe::lastFrame, SignalProbe::atFrame) << strsignal(signal);
        EXPECT_EQ(QuitProbe::quits, 1) << strsignal(signal);
    }
    struct sigaction after {};
    sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, SIG_DFL) << "the handler is put back after the run";
}

// A signal while the program starts, with the game set up or the first scene loading, ends the run
// before its first frame through the quit path (it used to kill the process: the handlers came
// with the frame loop). Each case runs in a child process, so the fault shows as a child killed.
TEST_F(ApplicationTest, AQuitSignalDuringStartUpEndsTheRunBeforeTheFirstFrameThroughTheQuitPath) {
    for (const bool inSetup : {true, false}) {
        SCOPED_TRACE(inSetup ? "while the game is set up" : "while the first scene loads");
        const int outcome = inChildProcess([&] {
            SignalProbe::signal = SIGTERM;
            SignalProbe::whenMade = !inSetup;
            auto cl = headless();
            cl.frames = 600;
            engine::Application::Options options;
            options.defaultContentDir = root / "content";
            if (inSetup)
                options.setup = [](engine::Application&, std::string&) {
                    std::raise(SIGTERM);
                    return true;
                };
            engine::Application app(std::move(options));
            const int code = app.run(cl);
            // 0: ended normally with one quit notification and no frame run.
            return code != 0 ? 1 : QuitProbe::quits != 1 ? 2 : QuitProbe::lastFrame != 0 ? 3 : 0;
        });
        EXPECT_EQ(outcome, 0) << "1: failed, 2: no quit notification, 3: frames ran, < 0: killed by the signal";
    }
}

// Writes killed between writing the temporary and renaming it leave these behind; the next start
// sweeps them and keeps the real files.
TEST_F(ApplicationTest, StartRemovesTemporariesLeftByKilledWrites) {
    std::filesystem::create_directories(root / "data");
    const std::string gone = "999999999";  // beyond any process id the system hands out
    for (const std::string name : {"XqData", "prefs.json", "device-ids.json"}) {
        std::ofstream(root / "data" / name) << "real";
        std::ofstream(root / "data" / (name + ".tmp-" + gone)) << "half";
    }
    auto cl = headless();
    cl.frames = 1;
    EXPECT_EQ(run(cl), 0);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(root / "data")) left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"XqData", "device-ids.json", "prefs.json"}));
}

TEST_F(ApplicationTest, SecondsLimitCountsVirtualSeconds) {
    auto cl = headless();
    cl.seconds = 2.0;
    EXPECT_EQ(run(cl), 0);
    EXPECT_EQ(QuitProbe::lastFrame, 120);
}

// A window on a slow machine: every frame waits a quarter of a second.
class SlowWindow final : public engine::Frontend {
public:
    bool open(engine::World&, std::string&) override { return true; }
    bool pumpEvents(engine::World&) override { return true; }
    void present(engine::World&) override {}
    bool screenshot(const std::filesystem::path&) override { return false; }
    double waitForNextFrame(int) override { return 0.25; }
    void close(engine::World&) override {}
};

// Game seconds in a window follow the real clock; with the fixed step every frame is 1/60 s, so
// a windowed run reaches the same game moment in the same frame however slow the drawing.
TEST_F(ApplicationTest, FixedStepWindowFramesAreOneSixtiethOfASecondWhateverTheClock) {
    for (const bool fixed : {false, true}) {
        engine::CommandLine cl = headless();
        cl.headless = false;
        cl.fixedStep = fixed;
        cl.seconds = 2.0;
        engine::Application::Options options;
        options.defaultContentDir = root / "content";
        options.makeFrontend = [] { return std::make_unique<SlowWindow>(); };
        engine::Application app(std::move(options));
        EXPECT_EQ(app.run(cl), 0);
        EXPECT_FALSE(app.headless());
        EXPECT_EQ(QuitProbe::lastFrame, fixed ? 120 : 8) << (fixed ? "fixed step" : "real clock");
    }
}

TEST_F(ApplicationTest, MissingContentOrMalformedSettingsStopStartUpWithAnError) {
    auto cl = headless();
    cl.frames = 1;
    cl.contentDir = root / "nowhere";
    EXPECT_EQ(run(cl), 1);

    std::ofstream(root / "bad.json") << "{ broken";
    cl = headless();
    cl.frames = 1;
    cl.settingsFile = root / "bad.json";
    EXPECT_EQ(run(cl), 1);
    EXPECT_EQ(QuitProbe::quits, 0);
}

}  // namespace
