#pragma once

// What the tests that run the whole shipped game headless share: the game's save read and
// written with the shipped key, a scratch folder per test, and one run of the program from its
// command line with the game's process-wide state reset around it. Each test keeps only what it
// watches frame by frame and what it asserts. Linked into the game test programs that play whole
// sessions (tests/CMakeLists.txt, vortane_game_run).

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveCipher.h"

namespace gamerun {

// The save key and vector of the shipped content/settings.json; a test failure (and an empty
// cipher) when they are missing or malformed.
SaveCipher shippedCipher();

// The save in `dataDir` (its XqData file) as the game reads it; nothing when the file is missing,
// does not decrypt or does not hold a record.
std::optional<PlayerInfo> readSave(const std::filesystem::path& dataDir);

// Writes `record` as the save in `dataDir` (made when missing), with the game's codec and key.
void writeSave(const std::filesystem::path& dataDir, const PlayerInfo& record);

// A folder of its own under the temp directory, `<prefix>-<pid>`, or `<prefix>-<pid>-<test>` with
// the running test's name (a parameterised test's `/` made a `-`, so the folder stays one level
// deep). Emptied when made, removed with the object.
class ScratchDir {
public:
    enum class Naming { Process, ProcessAndTest };
    explicit ScratchDir(std::string_view prefix, Naming naming = Naming::Process);
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The settings text that turns the autoplay driver on or off and changes nothing else.
std::string autoplaySettings(bool autoplay);

// The command line `vortane --headless --settings <dir>/settings.json --data-dir <dir>/data
// --seconds <seconds>`, parsed as the program parses its own; `settings` is written to
// <dir>/settings.json first. A parse error fails the test and gives nothing.
std::optional<engine::CommandLine> headlessCommandLine(const std::filesystem::path& dir, const std::string& settings,
                                                       double seconds);

// A headless command line that ends after `frames` frames, with the save in <dir>/data, as
// `vortane --headless --frames N [--settings ...] [--script ...]`: a non-empty `settings` is
// written to <dir>/settings.json and merged over the shipped settings, a non-empty `script` is
// written to <dir>/session.txt and replayed.
struct Frames {
    long frames = 0;
    std::string settings = {};
    std::string script = {};
};
engine::CommandLine framesCommandLine(const std::filesystem::path& dir, const Frames& run);

// What one run left: the program's exit code and every line it logged meanwhile.
struct Run {
    int exitCode = -1;  // -1 when nothing ran (the command line did not parse)
    std::vector<engine::LogCapture::Line> log;

    // The error lines other than the game's own chatter (tests/game/debug/GameChatter.h).
    std::vector<std::string> errors() const;
    // Lines of any level that hold `fragment`.
    int count(std::string_view fragment) const;
};

using FrameWatch = std::function<void(engine::Application&)>;

// Runs the shipped game (content from the source tree, the game's own setup) with `commandLine`;
// `afterFrame` sees every frame after the world stepped. The game's process-wide state (resource
// cache, touch input, data tables, database, language, Hero skills) is reset before and after,
// so runs in one test program start as a fresh process would. The log is captured, not printed.
// `beforeSetup` runs first thing in the program's set-up (a test's signal while the game starts).
Run run(const engine::CommandLine& commandLine, const FrameWatch& afterFrame = {},
        const std::function<void()>& beforeSetup = {});

// headlessCommandLine, then run; nothing runs when the command line does not parse.
Run runHeadless(const std::filesystem::path& dir, const std::string& settings, double seconds,
                const FrameWatch& afterFrame = {});

// The built program (VORTANE_BINARY_DIR/vortane) as a process of its own, for the tests of what
// a second process finds in the data folder after the first ended by a signal: `vortane
// --headless --settings <dir>/settings.json --data-dir <dir>/data --seconds <seconds>`, with
// `settings` written to <dir>/settings.json first and leak checking off (a killed process can't
// report, and the in-process runs check leaks). Its standard output and error are read line by
// line as they come. Destroying the object kills a process still running and reaps it.
class GameProcess {
public:
    GameProcess(const std::filesystem::path& dir, const std::string& settings, double seconds);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads lines until one not looked at by an earlier call holds `fragment` (true), or the
    // process closes its output or `timeoutSeconds` of real time pass (false).
    bool waitForLine(std::string_view fragment, double timeoutSeconds);
    // Sends `signal` to the process.
    void signal(int signal);
    // Reads the rest of the output and reaps the process, killing it after `timeoutSeconds`. The
    // exit code, or minus the signal's number when a signal ended it (-9 after SIGKILL).
    int wait(double timeoutSeconds);
    // Every line read so far, and those that hold `fragment`.
    const std::vector<std::string>& lines() const { return lines_; }
    int count(std::string_view fragment) const;
    // The lines as one text, for a failure message.
    std::string output() const;

private:
    // Reads what is there, or waits for it until `deadline`; false once the output is closed.
    bool readSome(std::chrono::steady_clock::time_point deadline);

    int pid_ = -1;
    int output_ = -1;  // the read end of the pipe both streams write to
    std::string partial_;
    std::vector<std::string> lines_;
    std::size_t scanned_ = 0;  // lines waitForLine has looked at
    std::optional<int> exit_;
};

}  // namespace gamerun
