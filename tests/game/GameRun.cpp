/*
 * Gives the session tests two ways to play the whole game: inside the test program through
 * engine::Application, or as a child process whose output comes back over a pipe. Both start from
 * a settings file written into the test's folder and keep the save under its data subfolder, which
 * the save functions here decode and encode with the shipped cipher. An in-process run is
 * bracketed by a reset of the global state and returns its captured log. A child's output is
 * gathered into lines only while a waiting call reads the pipe, so searches and counts see what
 * those calls have read so far.
 */
#include "tests/game/GameRun.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <thread>

#include "engine/core/FileIO.h"
#include "engine/core/Settings.h"
#include "game/GameSetup.h"
#include "tests/game/AwaitedPanels.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/data/Data.h"
#include "game/core/MyGame.h"
#include "game/core/data/RecordFields.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/StringEncryption.h"

#include "tests/game/debug/GameChatter.h"

namespace gamerun {

namespace {

// The process-wide state a run of the game leaves behind, cleared as a fresh process has it.
void resetGameState() {
    ResourceMananger::Reset();
    MobileTouchInput::Reset();
    Data::Clear();
    MyGame::GameDB.reset();
    MyGame::Language.clear();
    Skill::SkillMananger::Clear();
}

}  // namespace

SaveCipher shippedCipher() {
    engine::Settings settings;
    std::string error;
    // EXPECT rather than ASSERT, since ASSERT returns without a value and this function has to
    // return one; the failure is recorded and the code goes on.
    EXPECT_TRUE(settings.mergeFile(std::filesystem::path(VORTANE_CONTENT_DIR) / "settings.json", error)) << error;
    std::optional<SaveCipher> cipher = SaveCipher::FromSettings(settings, error);
    EXPECT_TRUE(cipher) << error;
    return cipher.value_or(SaveCipher{});
}

std::optional<PlayerInfo> readSave(const std::filesystem::path& dataDir) {
    const SaveCipher cipher = shippedCipher();
    const std::optional<std::string> text = engine::fileio::readAll(dataDir / "XqData");
    if (!text) return std::nullopt;
    const std::optional<std::string> json = StringEncryption::TryDecryptDES(*text, cipher.key, cipher.iv);
    if (!json) return std::nullopt;
    return recordFromJsonText<PlayerInfo>(*json, "test save");
}

void writeSave(const std::filesystem::path& dataDir, const PlayerInfo& record) {
    const SaveCipher cipher = shippedCipher();
    std::filesystem::create_directories(dataDir);
    // The stream is a temporary, so the file is flushed and closed when this statement ends,
    // before a game started next reads it.
    std::ofstream(dataDir / "XqData", std::ios::binary)
        << StringEncryption::EncryptDES(recordToJsonText(record), cipher.key, cipher.iv);
}

ScratchDir::ScratchDir(std::string_view prefix, Naming naming) {
    std::string name = std::string(prefix) + "-" + std::to_string(::getpid());
    if (naming == Naming::ProcessAndTest) {
        // current_test_info() is null outside a running test, so this naming can't be used for a
        // static or a suite-wide folder.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        name += "-" + test;
    }
    path_ = std::filesystem::temp_directory_path() / name;
    // Clears what an earlier process with the same pid left. Two live objects with the same name
    // in one program would share the folder, the second emptying the first's.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchDir::~ScratchDir() {
    std::error_code ec;
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

std::string autoplaySettings(bool autoplay) {
    // The raw string leaves both objects open and the tail closes them: true gives {"debug":
    // {"autoplay": true}}.
    return std::string(R"({"debug": {"autoplay": )") + (autoplay ? "true" : "false") + "}}";
}

std::optional<engine::CommandLine> headlessCommandLine(const std::filesystem::path& dir, const std::string& settings,
                                                       double seconds) {
    std::ofstream(dir / "settings.json") << settings;
    const std::string settingsArg = (dir / "settings.json").string();
    const std::string dataArg = (dir / "data").string();
    const std::string secondsArg = std::to_string(seconds);
    std::vector<std::string> args{"vortane", "--headless", "--settings", settingsArg, "--data-dir", dataArg,
                                  "--seconds", secondsArg};
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not grow or change after this loop.
    for (std::string& a : args) argv.push_back(a.data());
    std::string error;
    std::optional<engine::CommandLine> cl = engine::CommandLine::parse(static_cast<int>(argv.size()), argv.data(), error);
    EXPECT_TRUE(cl) << error;
    return cl;
}

engine::CommandLine framesCommandLine(const std::filesystem::path& dir, const Frames& run) {
    engine::CommandLine cl;
    cl.headless = true;
    cl.dataDir = dir / "data";
    cl.frames = run.frames;
    if (!run.settings.empty()) {
        std::ofstream(dir / "settings.json") << run.settings;
        cl.settingsFile = dir / "settings.json";
    }
    if (!run.script.empty()) {
        std::ofstream(dir / "session.txt") << run.script;
        cl.script = dir / "session.txt";
    }
    return cl;
}

std::vector<std::string> Run::errors() const {
    std::vector<std::string> found;
    // Walks by index because a template miss can only be judged together with the line after it;
    // as the last line of the log it counts as an error.
    for (std::size_t i = 0; i < log.size(); ++i) {
        const engine::LogCapture::Line& line = log[i];
        if (line.level != engine::LogLevel::Error || autoplaytest::isGameChatter(line.text)) continue;
        if (isAwaitedPanelMiss(line.text)) continue;
        // The template lookup's miss names no key: it is the awaited one when the panel manager's
        // miss of an awaited panel follows it.
        if (line.text == kTemplateMiss && i + 1 < log.size() && isAwaitedPanelMiss(log[i + 1].text)) continue;
        found.push_back(line.text);
    }
    return found;
}

int Run::count(std::string_view fragment) const {
    // Counts lines, not occurrences: a line holding the fragment twice adds one.
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const engine::LogCapture::Line& line) {
        return line.text.find(fragment) != std::string::npos;
    }));
}

Run run(const engine::CommandLine& commandLine, const FrameWatch& afterFrame, const std::function<void()>& beforeSetup) {
    resetGameState();
    engine::Application::Options options;
    options.defaultContentDir = VORTANE_CONTENT_DIR;
    options.setup = registerGame;
    if (beforeSetup)
        options.setup = [beforeSetup](engine::Application& app, std::string& error) {
            beforeSetup();
            return registerGame(app, error);
        };
    options.afterFrame = afterFrame;
    Run result;
    engine::LogCapture log;
    {
        // The inner block destroys the application before the log is taken and the state reset, so
        // lines logged during its teardown still belong to the run.
        engine::Application app(std::move(options));
        result.exitCode = app.run(commandLine);
    }
    // Taken before the closing reset, so nothing the reset logs shows up in the result.
    result.log = std::move(log.lines);
    log.clear();
    resetGameState();
    return result;
}

Run runHeadless(const std::filesystem::path& dir, const std::string& settings, double seconds,
                const FrameWatch& afterFrame) {
    const std::optional<engine::CommandLine> cl = headlessCommandLine(dir, settings, seconds);
    if (!cl) return {};
    return run(*cl, afterFrame);
}

GameProcess::GameProcess(const std::filesystem::path& dir, const std::string& settings, double seconds) {
    std::ofstream(dir / "settings.json") << settings;
    const std::string program = VORTANE_BINARY_DIR "/vortane";
    std::vector<std::string> args{program,     "--headless", "--settings", (dir / "settings.json").string(),
                                  "--data-dir", (dir / "data").string(), "--seconds", std::to_string(seconds),
                                  // Info lines on the terminal too: the tests read the run's progress there.
                                  "--verbose"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    const std::string asan = "ASAN_OPTIONS=";
    // Any inherited ASAN_OPTIONS is left out of the copy and joined into one entry below: a value
    // of halt_on_error=1 becomes ASAN_OPTIONS=halt_on_error=1:detect_leaks=0. Our option stands
    // last because a later one overrides an earlier one.
    for (char** e = environ; *e != nullptr; ++e)
        if (std::string_view(*e).rfind(asan, 0) != 0) environment.emplace_back(*e);
    const char* asanNow = std::getenv("ASAN_OPTIONS");
    environment.push_back(asan + (asanNow && *asanNow ? std::string(asanNow) + ":" : std::string()) +
                          "detect_leaks=0");
    std::vector<char*> envp;
    // Pointers are taken only once the list is complete, as a growing vector would move its
    // strings and leave them dangling.
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    // Close-on-exec keeps both original ends out of the child, while the copies dup2 makes as its
    // stdout and stderr stay open. A stray write end in another process would hold back the end of
    // file that readSome relies on.
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe for the game's output";
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns the error number itself instead of setting errno, hence strerror(failed)
    // below.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    // The parent's write end is closed next, whether or not the spawn worked: while it stayed
    // open, the pipe would never report its end.
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    if (failed != 0) {
        ::close(pipeEnds[0]);
        ADD_FAILURE() << "can't start " << program << ": " << std::strerror(failed);
        return;
    }
    pid_ = pid;
    output_ = pipeEnds[0];
}

GameProcess::~GameProcess() {
    // Once exit_ is set the process has been reaped and its pid may belong to another one, so it
    // must not be signalled again.
    if (pid_ > 0 && !exit_) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    if (output_ >= 0) ::close(output_);
}

namespace {

std::chrono::steady_clock::time_point deadlineIn(double seconds) {
    // The cast is needed because a time point counted in the clock's whole ticks takes no
    // fractional seconds implicitly.
    return std::chrono::steady_clock::now() +
           std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(seconds));
}

}  // namespace

bool GameProcess::readSome(std::chrono::steady_clock::time_point deadline) {
    if (output_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd watch{output_, POLLIN, 0};
    // A negative timeout would make poll wait forever, so a passed deadline becomes 0. Running out
    // of time also returns true, which means only that the output is still open; callers check the
    // clock themselves.
    if (::poll(&watch, 1, static_cast<int>(std::max<std::int64_t>(0, left.count()))) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(output_, buffer, sizeof buffer);
    if (n <= 0) {
        ::close(output_);
        output_ = -1;
        // The last text may end without a newline, as when the process is killed mid-line; it is
        // kept as a line of its own.
        if (!partial_.empty()) lines_.push_back(std::move(partial_));
        partial_.clear();
        return false;
    }
    partial_.append(buffer, static_cast<std::size_t>(n));
    // A read can end anywhere in a line: with "ab" held over, reading "c\nde\nf" adds the lines
    // "abc" and "de" and keeps "f" for the next read.
    for (std::size_t end; (end = partial_.find('\n')) != std::string::npos;) {
        lines_.push_back(partial_.substr(0, end));
        partial_.erase(0, end + 1);
    }
    return true;
}

bool GameProcess::waitForLine(std::string_view fragment, double timeoutSeconds) {
    const auto deadline = deadlineIn(timeoutSeconds);
    for (;;) {
        // Lines already read are searched before any waiting. The position moves past the match
        // too, so successive calls must ask for lines in the order they are logged.
        while (scanned_ < lines_.size())
            if (lines_[scanned_++].find(fragment) != std::string::npos) return true;
        if (std::chrono::steady_clock::now() >= deadline || !readSome(deadline)) break;
    }
    // The final read may have added lines, including an unfinished last one, just before the loop
    // ended, so they are searched once more.
    while (scanned_ < lines_.size())
        if (lines_[scanned_++].find(fragment) != std::string::npos) return true;
    return false;
}

void GameProcess::signal(int signal) {
    if (pid_ > 0 && !exit_) ::kill(pid_, signal);
}

int GameProcess::wait(double timeoutSeconds) {
    // A later call gives the stored result, since a process can be reaped only once.
    if (exit_) return *exit_;
    if (pid_ <= 0) return -1;
    const auto deadline = deadlineIn(timeoutSeconds);
    // Draining the pipe also lets the child finish: with a full pipe its writes would block and it
    // would never exit.
    while (std::chrono::steady_clock::now() < deadline && readSome(deadline)) {
    }
    // The output closes as the process ends, a moment before it can be reaped.
    int status = 0;
    pid_t reaped = 0;
    // WNOHANG returns 0 while the child still runs, so this polls every 10 ms up to the same
    // deadline; waitpid is tried at least once even when the drain used up the time.
    while ((reaped = ::waitpid(pid_, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (reaped == 0) {
        ADD_FAILURE() << "the game did not end within " << timeoutSeconds << " s; killed";
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
    }
    // Exit code 3 gives 3 and an end by SIGTERM gives -15, so a signal can't be mistaken for an
    // exit code.
    exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? -WTERMSIG(status) : -1;
    return *exit_;
}

int GameProcess::count(std::string_view fragment) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return line.find(fragment) != std::string::npos;
    }));
}

std::string GameProcess::output() const {
    std::string all;
    for (const std::string& line : lines_) all += line + "\n";
    return all;
}

}  // namespace gamerun
