#pragma once
// The windowed screenshot tests: a test program that runs itself again under a virtual X display
// (xvfb-run, Mesa's software renderer, 1280 x 720 x 24, sound to SDL's dummy driver). The outer
// run (no environment variable set) starts the inner one with `rerunUnderXvfb`; the inner run
// (the variable names the picture to write) plays the shipped game in a window on fixed 1/60 s
// steps, built by `windowedGame`, writes the picture and a notes file beside it and quits; the
// outer run then reads both and checks them. Tests skip when xvfb-run is not installed.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/loop/Application.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/UiRect.h"

namespace engine {
class Component;
class Object;
}  // namespace engine

namespace vortane::test {

bool xvfbAvailable();

// The shell command that runs `program` (a path) with `arguments` under the virtual display,
// its standard error joined to its standard output. Leak checking is off for the child: the GL
// driver keeps allocations to process exit.
std::string underXvfb(const std::string& program, const std::string& arguments);

// A program's exit code (-1 when it did not exit normally) and its output.
struct ProgramRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};
// Runs a shell `command` and collects what it writes to standard output.
ProgramRun runCommand(const std::string& command);
// The game program (vortane) with `arguments` under the virtual display with --fixed-step: each
// frame is 1/60 s of game time, so --frames N lands on the same moment however slow the machine.
ProgramRun runGameInWindow(const std::string& arguments);

// A fresh, empty folder under the system temp folder, "vortane-<name>-<process id>".
std::string freshScratchDir(const std::string& name);

// What the inner run left: its exit status (0 when the shell command and the inner test passed),
// its output, and the picture when it could be read.
struct WindowedShot {
    int status = -1;
    std::string log;
    std::optional<engine::RgbaImage> image;
};

// The outer run: this test program again under the virtual display, only the tests matching
// `gtestFilter`, with `shotVariable` set to `shotPath` and `environment` ("NAME=value ...", may
// be empty) added. Its output goes to `logPath` (default: run.log beside the picture).
WindowedShot rerunUnderXvfb(const std::string& shotVariable, const std::string& shotPath, const std::string& gtestFilter,
                            const std::string& environment = "", const std::string& logPath = "");

// A windowed screenshot test's whole preamble, called first in the test's body with a short
// `name` for its scratch folder and picture and its `inDisplay` body:
//
//   const vortane::test::WindowedTest run = vortane::test::windowedTest("hero-pick", playIntoThePick);
//   if (!run) return;  // the inner run, a skip, or a failure already reported
//   ... checks of run.image and of what the body wrote into run.dir ...
//
// In the inner run (this test alone, run again under the virtual display) it calls `inDisplay`
// with the picture's path and fails the test unless that returns 0. In the outer run it skips the
// test when xvfb-run is missing; otherwise it makes a fresh scratch folder (freshScratchDir), runs
// this test again under the virtual display and fails the test, with that run's output, unless
// the run passed and left its picture. When the WindowedTest goes out of scope the folder is
// removed if the test has not failed, and kept (and its path printed) if it has.
struct WindowedTest {
    WindowedTest(std::string dir, std::string log, std::optional<engine::RgbaImage> image);
    WindowedTest(const WindowedTest&) = delete;
    WindowedTest& operator=(const WindowedTest&) = delete;
    ~WindowedTest();

    // True only in the outer run with the inner run's picture: the test goes on to its checks.
    explicit operator bool() const { return image.has_value(); }

    std::string dir;  // the scratch folder: the picture, what the body wrote beside it, run.log
    std::string log;  // the inner run's output
    std::optional<engine::RgbaImage> image;
};
WindowedTest windowedTest(const std::string& name, const std::function<int(const std::string& shotPath)>& inDisplay);

// The inner run's game: the shipped content and game set-up in an SDL window on fixed 1/60 s
// steps for at most `frames` frames, the picture written to `shotPath` when the run ends, the
// save and preferences in `dataDir` (default: data/ beside the picture). A non-empty `script`
// (input-script text) is written to session.txt beside the picture and replayed. The caller adds
// its `options.afterFrame` and runs it with `run`.
struct WindowedGame {
    engine::CommandLine commandLine;
    engine::Application::Options options;
    // Runs the game to its end and returns the application's exit code.
    int run();
};
WindowedGame windowedGame(const std::string& shotPath, int frames, const std::string& script = "",
                          const std::filesystem::path& dataDir = {});

// The notes file the inner run writes beside its picture: one `KEY words...` a line. A widget's
// place on screen is `rect NAME X Y WIDTH HEIGHT`, in pixels from the bottom-left corner.
// Writes the rect line of `widget`'s RectTransform; nothing when there is no widget or no rect.
void writeRect(std::ostream& out, std::string_view name, const engine::Object* widget);
void writeRect(std::ostream& out, std::string_view name, const engine::Component* widget);

struct Notes {
    std::map<std::string, engine::UiRect> rects;
    // Every other line: its key, then the rest of the line after one space, in file order.
    std::multimap<std::string, std::string> lines;

    // The rest of the first line with `key`; empty when there is none.
    std::string value(const std::string& key) const;
    std::vector<std::string> values(const std::string& key) const;
};
// An unreadable file gives empty notes (the outer run's checks then say what is missing).
Notes readNotes(const std::filesystem::path& file);

// The pixels of `image` inside `box` (screen pixels from the bottom-left, clipped to the picture)
// that `match` accepts.
int countIn(const engine::RgbaImage& image, const engine::UiRect& box, bool (*match)(engine::RgbaPixel));

}  // namespace vortane::test
