#pragma once
// Application: the program around the world. It reads the command line and settings, finds the
// content and data folders, builds the world with its services, loads the first scene and runs
// frames until the game quits, a frame or time limit is reached, the window closes or a signal
// arrives; every way out goes through the world's quit notification, so quit-time saves run.
// The quit signals (SIGINT, SIGTERM, SIGHUP) are caught for the whole of run(), start-up included:
// one that arrives before the first frame ends the run there, through the quit path.
//
// Headless runs use a virtual clock: each frame is exactly 1/60 s, run back to back (with
// --realtime, paced to the real clock). Window frames follow the real clock, or with --fixed-step
// take the virtual clock's exact 1/60 s steps too.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/CommandLine.h"
#include "engine/core/ConsoleLog.h"
#include "engine/loop/AppContext.h"
#include "engine/loop/Frontend.h"
#include "engine/scene/World.h"

namespace engine {

class Application {
public:
    struct Options {
        std::filesystem::path defaultContentDir;  // used when --content is not given
        std::string programName = "vortane";
        // Registers the game's component types and services; runs before the first scene loads.
        // False (with the message in `error`) stops start-up: the program exits non-zero.
        std::function<bool(Application&, std::string& error)> setup;
        // Makes the window back end; null builds have none (everything runs headless).
        std::function<std::unique_ptr<Frontend>()> makeFrontend;
        // Runs once a frame after the world stepped (the script player uses it to end the run).
        std::function<void(Application&)> afterFrame;
        // The program's own log set-up (ConsoleLog): every line to kLogFileName in the data
        // folder, the terminal filtered unless --verbose. Off for tests, which read the log
        // through their own sink.
        bool consoleLog = false;
    };
    static constexpr const char* kLogFileName = "vortane.log";

    explicit Application(Options options);
    ~Application();

    // Parses argv and runs; returns the process exit code (0 on a normal quit).
    int run(int argc, char** argv);
    // Runs with an already parsed command line (tests).
    int run(const CommandLine& commandLine);

    World& world() { return *world_; }
    AppContext& context() { return *context_; }
    bool headless() const { return headless_; }
    // The window back end while one is open (null headless); tests take pictures and draw extra
    // frames with it.
    Frontend* frontend() const { return frontend_.get(); }
    // Ends the run after the current frame, through the quit path.
    void quit() { quitRequested_ = true; }
    // Ends the run after `frames` more frames (an input script's last events still land).
    void quitAfterFrames(int frames) { quitCountdown_ = frames < 1 ? 1 : frames; }

    static constexpr int kTargetFps = 60;

private:
    bool prepare(const CommandLine& commandLine, std::string& error);
    bool loadFirstScene(std::string& error);
    int loop();

    Options options_;
    std::unique_ptr<ConsoleLog> consoleLog_;  // made before the world, gone after it
    std::unique_ptr<World> world_;
    AppContext* context_ = nullptr;
    std::unique_ptr<Frontend> frontend_;
    bool headless_ = true;
    bool quitRequested_ = false;
    int quitCountdown_ = 0;
};

}  // namespace engine
