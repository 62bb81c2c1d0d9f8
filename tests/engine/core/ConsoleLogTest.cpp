// The program's log: the file keeps every line; the terminal shows warnings and errors that are
// not the game's progress notes, and everything with --verbose.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/core/ConsoleLog.h"
#include "engine/core/FileIO.h"
#include "tests/engine/core/TempFolder.h"

namespace {

std::string readStream(std::FILE* f) {
    std::string out;
    // Writing left the position at the end. Going back to the start is also what C requires
    // between writing to a stream and reading from it.
    std::rewind(f);
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) out.append(buffer, n);
    return out;
}

// One line for each kind of message. Chatter comes out at error level with a [chatter] mark, so
// the level alone can't tell it from a real error.
void sayOneOfEach() {
    engine::log::info("gun loaded");
    engine::log::warning("missing sound Clik");
    engine::log::error("save unreadable");
    engine::log::chatter("ToIdle");
}

TEST(ConsoleLogTest, TerminalShowsWarningsAndRealErrorsUnlessVerbose) {
    struct Case {
        bool verbose;
        std::vector<std::string> shown;
        std::vector<std::string> hidden;
    };
    // Without verbose the info line and the chatter are hidden from the terminal; with it nothing
    // is. The file check below is the same for both cases.
    const Case cases[] = {
        {false, {"[W] missing sound Clik", "[E] save unreadable"}, {"gun loaded", "ToIdle"}},
        {true, {"[I] gun loaded", "[W] missing sound Clik", "[E] save unreadable", "[E] [chatter] ToIdle"}, {}},
    };
    for (const Case& c : cases) {
        vortane::test::TempFolder dir;
        // A temporary file takes the place of the terminal, so what was shown can be read back.
        std::FILE* terminal = std::tmpfile();
        ASSERT_NE(terminal, nullptr);
        {
            // The log takes messages while it lives, and the block ends it before its output is
            // read. The stream stays open: the test reads and closes it afterwards.
            engine::ConsoleLog log(dir.path() / "vortane.log", c.verbose, terminal);
            sayOneOfEach();
        }
        const std::string shown = readStream(terminal);
        std::fclose(terminal);
        for (const std::string& line : c.shown) EXPECT_NE(shown.find(line), std::string::npos) << line << " in\n" << shown;
        for (const std::string& line : c.hidden) EXPECT_EQ(shown.find(line), std::string::npos) << line << " in\n" << shown;
        // A missing log file becomes empty text, so the searches below fail with a message.
        const std::string file = engine::fileio::readAll(dir.path() / "vortane.log").value_or("");
        for (const char* line : {"[I] gun loaded", "[W] missing sound Clik", "[E] save unreadable", "[E] [chatter] ToIdle"})
            EXPECT_NE(file.find(line), std::string::npos) << line << " in the file\n" << file;
    }
}

// Without a file nothing would keep the notes, so errors of every kind stay on the terminal; the
// sink before it is back once it is gone.
TEST(ConsoleLogTest, WithoutAFileErrorsStayOnTheTerminalAndTheOldSinkReturns) {
    // Must be set up before the ConsoleLog, because it plays the sink that has to come back.
    engine::LogCapture capture;
    std::FILE* terminal = std::tmpfile();
    ASSERT_NE(terminal, nullptr);
    {
        // The folder does not exist, so the log file can't be created there.
        engine::ConsoleLog log("/nonexistent-folder/vortane.log", false, terminal);
        sayOneOfEach();
    }
    engine::log::warning("after");
    const std::string shown = readStream(terminal);
    std::fclose(terminal);
    EXPECT_NE(shown.find("can't write the log file"), std::string::npos) << shown;
    EXPECT_NE(shown.find("[E] [chatter] ToIdle"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("gun loaded"), std::string::npos) << shown;
    EXPECT_TRUE(capture.contains("after"));
    // The capture got nothing while the ConsoleLog was in place, only what came after it.
    EXPECT_FALSE(capture.contains("ToIdle"));
}

}  // namespace
