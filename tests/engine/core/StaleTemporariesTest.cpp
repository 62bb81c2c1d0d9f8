/*
 * Checks which files removeStaleTemporaries deletes, going by the process id after ".tmp-" in the
 * name. A temporary goes if its process has ended or is the caller itself, or if it is old even
 * though its process still runs. Names that don't fit the pattern, directories and symlinks stay.
 * Both tests let Info lines through while they capture the log, then put the level back to
 * Warning.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StaleTemporaries.h"
#include "tests/engine/core/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The id of a process that has ended: a child that exits at once and is reaped.
long deadPid() {
    const pid_t child = ::fork();
    // _exit skips the exit handlers and stream flushing that the child inherited from the test
    // process.
    if (child == 0) ::_exit(0);
    // Reaping has to come before the return: until then the ended child is a zombie that still
    // holds its id and would look alive to a probe.
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

TEST(StaleTemporaries, OnlyLeftoversOfWritersThatAreGoneAreRemoved) {
    vortane::test::TempFolder folder;
    const std::string dead = std::to_string(deadPid());
    const std::string own = std::to_string(::getpid());
    const std::string alive = std::to_string(::getppid());  // the test runner's parent: running
    struct Case {
        std::string name;
        bool removed;
        bool old = false;
    };
    // Three cases are removable: the dead writer's, this process's own and the old one of a live
    // process. The near misses have no number after the mark, letters mixed into it, or nothing
    // before it.
    const std::vector<Case> cases = {
        {"XqData", false},
        {"prefs.json", false},
        {"device-ids.json", false},
        {"XqData.tmp-" + dead, true},
        {"prefs.json.tmp-" + own, true},
        {"device-ids.json.tmp-" + alive, false},        // a write under way in another process
        {"prefs.json.tmp-" + alive, true, true},          // ... unless it is long over
        {"XqData.tmp-", false},
        {"XqData.tmp-12ab", false},
        {".tmp-" + dead, false},
        {"XqData.bad-20261227-101010", false},
    };
    for (const auto& c : cases) {
        std::ofstream(folder / c.name) << "x";
        if (c.old) fs::last_write_time(folder / c.name, fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    // These match by name but are not regular files. The links point at "outside", whose survival
    // shows that no link was followed to its target.
    fs::create_directory(folder / ("folder.tmp-" + dead));
    std::ofstream(folder / "outside") << "keep";
    fs::create_directory(folder / "sub");
    fs::create_symlink(folder / "outside", folder / "sub" / ("link.tmp-" + dead));
    fs::create_symlink(folder / "outside", folder / ("link.tmp-" + dead));

    engine::log::setMinimumLevel(engine::LogLevel::Info);
    engine::LogCapture capture;
    const std::size_t removed = engine::fileio::removeStaleTemporaries(folder.path());
    engine::log::setMinimumLevel(engine::LogLevel::Warning);

    // Counted from the table, whereas the log text checked below spells out 3, so a further
    // removable case means changing that text as well.
    int expected = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
        expected += c.removed ? 1 : 0;
    }
    EXPECT_EQ(removed, static_cast<std::size_t>(expected));
    EXPECT_TRUE(fs::is_directory(folder / ("folder.tmp-" + dead)));
    EXPECT_TRUE(fs::is_symlink(folder / ("link.tmp-" + dead)));
    EXPECT_TRUE(fs::is_symlink(folder / "sub" / ("link.tmp-" + dead))) << "only the folder itself is swept";
    EXPECT_TRUE(fs::exists(folder / "outside"));
    EXPECT_EQ(capture.lines.size(), 1u);
    EXPECT_TRUE(capture.contains("removed 3 temporary file(s)")) << capture.lines.at(0).text;
}

TEST(StaleTemporaries, AMissingFolderOrNothingToRemoveSaysNothing) {
    vortane::test::TempFolder folder;
    std::ofstream(folder / "XqData") << "x";
    engine::log::setMinimumLevel(engine::LogLevel::Info);
    engine::LogCapture capture;
    EXPECT_EQ(engine::fileio::removeStaleTemporaries(folder.path()), 0u);
    EXPECT_EQ(engine::fileio::removeStaleTemporaries(folder / "missing"), 0u);
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
    EXPECT_TRUE(capture.lines.empty());
}

}  // namespace
