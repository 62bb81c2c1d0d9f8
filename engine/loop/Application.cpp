#include "engine/loop/Application.h"

#include <signal.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/StaleTemporaries.h"
#include "engine/scene/SceneDocument.h"

namespace engine {
namespace {

volatile std::sig_atomic_t signalled = 0;

extern "C" void onSignal(int) { signalled = 1; }

// SIGINT, SIGTERM and SIGHUP (the terminal that started the game closed) raise `signalled` from
// the start of a run to its end, the previous handlers put back after. Made before the settings
// are read, so a signal while the content loads ends the run at its first frame through the quit
// path like one that comes later, and one during the quit path cannot cut its save short. A
// window installs its own handlers over these while it is open (its event pump turns a signal
// into a quit) and puts these back when it closes.
class QuitSignalHandlers {
public:
    QuitSignalHandlers() {
        signalled = 0;
        struct sigaction action {};
        action.sa_handler = onSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &previous_[i]);
    }
    ~QuitSignalHandlers() {
        for (std::size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    QuitSignalHandlers(const QuitSignalHandlers&) = delete;
    QuitSignalHandlers& operator=(const QuitSignalHandlers&) = delete;

private:
    static constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};
    std::array<struct sigaction, 3> previous_{};
};

}  // namespace

Application::Application(Options options) : options_(std::move(options)) {}

Application::~Application() = default;

int Application::run(int argc, char** argv) {
    std::string error;
    auto commandLine = CommandLine::parse(argc, argv, error);
    if (!commandLine) {
        std::fprintf(stderr, "%s: %s\n\n%s", options_.programName.c_str(), error.c_str(), CommandLine::usage().c_str());
        return 2;
    }
    return run(*commandLine);
}

int Application::run(const CommandLine& commandLine) {
    if (commandLine.help) {
        std::printf("%s", CommandLine::usage().c_str());
        return 0;
    }
    const QuitSignalHandlers signals;
    std::string error;
    if (!prepare(commandLine, error) || !loadFirstScene(error)) {
        std::fprintf(stderr, "%s: %s\n", options_.programName.c_str(), error.c_str());
        frontend_.reset();  // its signal handlers go before the ones made here are put back
        return 1;
    }
    return loop();
}

bool Application::prepare(const CommandLine& commandLine, std::string& error) {
    Paths paths;
    paths.contentDir = commandLine.contentDir.value_or(options_.defaultContentDir);
    std::error_code ec;
    if (!std::filesystem::is_directory(paths.scenesDir(), ec)) {
        error = "content folder \"" + paths.contentDir.string() + "\" not found (it must hold Scenes/); use --content DIR";
        return false;
    }
    paths.dataDir = commandLine.dataDir.value_or(Paths::defaultDataDir());
    std::filesystem::create_directories(paths.dataDir, ec);
    if (!std::filesystem::is_directory(paths.dataDir, ec)) {
        error = "can't create the data folder \"" + paths.dataDir.string() + "\"";
        return false;
    }
    if (options_.consoleLog)
        consoleLog_ = std::make_unique<ConsoleLog>(paths.dataDir / kLogFileName, commandLine.verbose);
    // Before anything reads or writes there: what a killed write left behind goes.
    fileio::removeStaleTemporaries(paths.dataDir);

    Settings settings;
    const auto contentSettings = paths.contentDir / "settings.json";
    if (std::filesystem::exists(contentSettings, ec) && !settings.mergeFile(contentSettings, error)) return false;
    if (commandLine.settingsFile && !settings.mergeFile(*commandLine.settingsFile, error)) return false;

    world_ = std::make_unique<World>();
    context_ = &world_->addService<AppContext>(commandLine, std::move(settings), paths);
    world_->setScenesFolder(paths.scenesDir());
    world_->setAssetResolver(&context_->assets);

    headless_ = true;
    if (!commandLine.headless) {
        if (options_.makeFrontend) {
            frontend_ = options_.makeFrontend();
            std::string windowError;
            if (frontend_ && frontend_->open(*world_, windowError)) {
                headless_ = false;
            } else {
                std::fprintf(stderr, "%s: no display found (%s); running headless\n", options_.programName.c_str(),
                             windowError.c_str());
                frontend_.reset();
            }
        } else {
            std::fprintf(stderr, "%s: built without a window; running headless\n", options_.programName.c_str());
        }
    }
    if (options_.setup && !options_.setup(*this, error)) return false;
    return true;
}

bool Application::loadFirstScene(std::string& error) {
    const std::string first = context_->settings.getString("game.first_scene", "Boot");
    const auto path = context_->paths.scenesDir() / (first + ".json");
    auto doc = SceneDocument::read(path);
    if (!doc) {
        error = "first scene \"" + first + "\" missing or malformed at " + path.string();
        return false;
    }
    doc->name = first;
    world_->replaceScene(*doc);
    return true;
}

int Application::loop() {
    const CommandLine& cl = context_->commandLine;
    const double frameSeconds = 1.0 / kTargetFps;
    // A run that asked for a window but fell back to headless is paced like one: a player who
    // started the game should not get a busy loop.
    const bool paced = !headless_ || cl.realtime || !cl.headless;
    auto last = std::chrono::steady_clock::now();
    long frames = 0;
    for (;;) {
        if (signalled || quitRequested_ || world_->quitRequested()) break;
        if (cl.frames && frames >= *cl.frames) break;
        if (cl.seconds && world_->time().unscaledTime + 1e-9 >= *cl.seconds) break;

        double dt = frameSeconds;
        if (frontend_) {
            if (!frontend_->pumpEvents(*world_)) break;
            if (!cl.fixedStep) dt = frontend_->waitForNextFrame(kTargetFps);
        } else if (paced) {
            const auto due = last + std::chrono::duration<double>(frameSeconds);
            std::this_thread::sleep_until(due);
            const auto now = std::chrono::steady_clock::now();
            dt = std::chrono::duration<double>(now - last).count();
            last = now;
        }
        world_->step(dt);
        ++frames;
        if (frontend_) frontend_->present(*world_);
        if (options_.afterFrame) options_.afterFrame(*this);
        if (quitCountdown_ > 0 && --quitCountdown_ == 0) break;
    }

    // A run the game ended with a failure (bad content found at start-up) skips the quit hooks:
    // they would save state that was never properly loaded.
    int code = world_->exitCode();
    if (code == 0) world_->applicationQuit();
    if (cl.screenshot) {
        if (!frontend_) {
            std::fprintf(stderr, "%s: --screenshot needs a window; none was written\n", options_.programName.c_str());
            code = 1;
        } else if (!frontend_->screenshot(*cl.screenshot)) {
            std::fprintf(stderr, "%s: can't write screenshot %s\n", options_.programName.c_str(),
                         cl.screenshot->string().c_str());
            code = 1;
        }
    }
    if (frontend_) frontend_->close(*world_);
    log::info(log::concat("quit after ", frames, " frames"));
    return code;
}

}  // namespace engine
