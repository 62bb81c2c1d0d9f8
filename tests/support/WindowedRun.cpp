/*
 * Lets a test run itself again under xvfb-run and brings the results back. An environment variable
 * tells the two runs apart: windowedTest() finds it unset in the outer run and starts the same
 * test with it set to a picture path; the inner run finds it set and calls the test's body
 * instead. windowedGame() prepares the game for that body. The processes share only files: the
 * picture, the log, and notes whose rect lines writeRect() writes and readNotes() parses, giving
 * countIn() its boxes.
 */
#include "tests/support/WindowedRun.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/core/FileIO.h"
#include "engine/render/ImageFile.h"
#include "engine/render/SdlFrontend.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSpace.h"
#include "game/GameSetup.h"

namespace vortane::test {

bool xvfbAvailable() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

// Test programs run side by side under ctest: each display search starts at its own number so
// two xvfb-run calls do not race for the same one.
std::string underXvfb(const std::string& program, const std::string& arguments) {
    // Gives 100 to 899: process 4321 starts at 100 + 321 = 421. Two ids can still meet on one
    // number, and -a then makes xvfb-run try further ones.
    const int serverNumber = 100 + static_cast<int>(getpid() % 800);
    // `program` is quoted but `arguments` goes to the shell as it is, so it may hold several words
    // or a redirection. The closing 2>&1 comes after it, so standard error follows such a
    // redirection too.
    return "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
           std::to_string(serverNumber) + " -s '-screen 0 1280x720x24' '" + program + "' " + arguments + " 2>&1";
}

// Reads to end of file before pclose, since a program writing to a full pipe would otherwise
// block. If the shell can't be started, the result keeps its exit code of -1 and empty output.
ProgramRun runCommand(const std::string& command) {
    ProgramRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

ProgramRun runGameInWindow(const std::string& arguments) {
    // Fixed 1/60 s steps: a run of N frames shows the same game moment on a loaded machine (many
    // tests side by side, sanitizers, software drawing) as on an idle one.
    return runCommand(underXvfb(VORTANE_BINARY_DIR "/vortane", "--fixed-step " + arguments));
}

std::string freshScratchDir(const std::string& name) {
    // The process id keeps programs running side by side apart. A folder left by an earlier
    // process with the same id is removed first; failing to remove it is ignored, but failing to
    // create the new one throws.
    const auto dir = std::filesystem::temp_directory_path() / ("vortane-" + name + "-" + std::to_string(getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir);
    return dir.string();
}

WindowedShot rerunUnderXvfb(const std::string& shotVariable, const std::string& shotPath, const std::string& gtestFilter,
                            const std::string& environment, const std::string& logPath) {
    const std::string log =
        logPath.empty() ? (std::filesystem::path(shotPath).parent_path() / "run.log").string() : logPath;
    // Resolved here because inside the shell command /proc/self would mean another process.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    // Builds NAME='picture' followed by the extra variables and those of underXvfb, all as
    // assignments before the one xvfb-run command, so the inner program inherits them without this
    // process's own environment changing.
    const std::string command = shotVariable + "='" + shotPath + "' " + (environment.empty() ? "" : environment + " ") +
                                underXvfb(self, "--gtest_filter=" + gtestFilter + " > '" + log + "'");
    WindowedShot shot;
    // This is the raw wait status, not the exit code: an inner run that exits with 1 gives 256.
    // Only comparing it with 0 is meaningful.
    shot.status = std::system(command.c_str());
    shot.log = engine::fileio::readAll(log).value_or("");
    // Loaded only after a passing run, so a picture from a failed one is not taken for a result.
    if (shot.status == 0) shot.image = engine::imagefile::load(shotPath);
    return shot;
}

namespace {

// Set, in the inner run of a windowedTest, to the path of the picture to write.
constexpr const char* kWindowedShotVariable = "VORTANE_WINDOWED_SHOT";

// GTEST_SKIP returns from the function it is written in, so it sits in one of its own.
void skipWithoutXvfb() { GTEST_SKIP() << "xvfb-run is not installed"; }

}  // namespace

WindowedTest::WindowedTest(std::string dir, std::string log, std::optional<engine::RgbaImage> image)
    : dir(std::move(dir)), log(std::move(log)), image(std::move(image)) {}

WindowedTest::~WindowedTest() {
    // The inner run and a skipped test carry no folder. The inner run must not remove it, because
    // the outer run has yet to read the picture and notes there.
    if (dir.empty()) return;
    // Covers the checks the test made after windowedTest() returned, as this runs when the test's
    // body ends.
    if (testing::Test::HasFailure()) {
        std::printf("picture kept in %s\n", dir.c_str());
        return;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

WindowedTest windowedTest(const std::string& name, const std::function<int(const std::string& shotPath)>& inDisplay) {
    // Tested first, or the inner run would start another run of itself.
    if (const char* shot = std::getenv(kWindowedShotVariable)) {
        EXPECT_EQ(inDisplay(shot), 0) << "the run inside the virtual display";
        return WindowedTest("", "", std::nullopt);
    }
    if (!xvfbAvailable()) {
        skipWithoutXvfb();
        return WindowedTest("", "", std::nullopt);
    }
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    const std::string dir = freshScratchDir(name);
    // The filter is the full "Suite.Name" of the current test, so the inner run executes this one
    // test and arrives back in this function.
    WindowedShot run = rerunUnderXvfb(kWindowedShotVariable, dir + "/" + name + ".png",
                                      std::string(test->test_suite_name()) + "." + test->name());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function must return
    // one. The picture is checked only after a passing run, so one failure is not reported twice.
    EXPECT_EQ(run.status, 0) << run.log;
    if (run.status == 0) {
        EXPECT_TRUE(run.image) << "no picture\n" << run.log;
    }
    // Built directly in the caller's variable. A temporary copy would remove the folder in its
    // destructor before the test could read it.
    return WindowedTest(dir, std::move(run.log), std::move(run.image));
}

WindowedGame windowedGame(const std::string& shotPath, int frames, const std::string& script,
                          const std::filesystem::path& dataDir) {
    const auto root = std::filesystem::path(shotPath).parent_path();
    WindowedGame game;
    engine::CommandLine& cl = game.commandLine;
    cl.fixedStep = true;
    cl.dataDir = dataDir.empty() ? root / "data" : dataDir;
    if (!script.empty()) {
        // The unnamed stream is closed at the end of this statement, so the script is fully on
        // disk before the game opens it.
        std::ofstream(root / "session.txt") << script;
        cl.script = root / "session.txt";
    }
    cl.frames = frames;
    cl.screenshot = shotPath;
    game.options.defaultContentDir = VORTANE_CONTENT_DIR;
    game.options.setup = registerGame;
    game.options.makeFrontend = [] { return engine::makeSdlFrontend(); };
    return game;
}

int WindowedGame::run() {
    // The options are moved out, so set afterFrame before this call and run each WindowedGame
    // once.
    engine::Application app(std::move(options));
    return app.run(commandLine);
}

void writeRect(std::ostream& out, std::string_view name, const engine::Object* widget) {
    const auto* rect = widget ? engine::RectTransform::of(*widget) : nullptr;
    if (!rect) return;
    const engine::UiRect r = engine::UiSpace::screenRect(*rect);
    // `name` must be a single word: readNotes() splits the line at whitespace and would take a
    // second word for X.
    out << "rect " << name << ' ' << r.x << ' ' << r.y << ' ' << r.width << ' ' << r.height << '\n';
}

void writeRect(std::ostream& out, std::string_view name, const engine::Component* widget) {
    writeRect(out, name, widget ? &widget->object() : nullptr);
}

std::string Notes::value(const std::string& key) const {
    const auto found = lines.find(key);
    return found == lines.end() ? std::string() : found->second;
}

std::vector<std::string> Notes::values(const std::string& key) const {
    std::vector<std::string> all;
    // A multimap keeps equal keys in insertion order, so the values come out in file order.
    for (auto [at, end] = lines.equal_range(key); at != end; ++at) all.push_back(at->second);
    return all;
}

Notes readNotes(const std::filesystem::path& file) {
    Notes notes;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string key;
        // Blank lines have no key and are skipped.
        if (!(words >> key)) continue;
        if (key == "rect") {
            std::string name;
            engine::UiRect r;
            // A rect line with a missing or malformed number is dropped; a later line for the same
            // name replaces the earlier one.
            if (words >> name >> r.x >> r.y >> r.width >> r.height) notes.rects[name] = r;
            continue;
        }
        // Looks for the space after the key, past any indentation. For "score 12 of 30" the key
        // ends at 5, the space is at 5, and the value is "12 of 30". A key alone gets an empty
        // value.
        const std::size_t space = line.find(' ', line.find(key) + key.size());
        notes.lines.emplace(key, space == std::string::npos ? std::string() : line.substr(space + 1));
    }
    return notes;
}

int countIn(const engine::RgbaImage& image, const engine::UiRect& box, bool (*match)(engine::RgbaPixel)) {
    int n = 0;
    // Edges are cut to whole pixels and the upper one is left out: x 10.6 to xMax 15.6 covers
    // columns 10 to 14. Boxes that share an edge therefore don't count a pixel twice. The bounds
    // test precedes the pixel read, so a box may reach outside the picture.
    for (int y = static_cast<int>(box.y); y < static_cast<int>(box.yMax()); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.xMax()); ++x)
            if (x >= 0 && y >= 0 && x < image.width && y < image.height && match(image.atFromBottom(x, y))) ++n;
    return n;
}

}  // namespace vortane::test
