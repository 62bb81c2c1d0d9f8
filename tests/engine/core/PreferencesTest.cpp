/*
 * Exercises Preferences against real files: values written through one instance are read back
 * through another, and missing, damaged or odd files are loaded and then replaced. Each change is
 * written at once, so a second instance opened on the same path shows what is on disk even while
 * the first one lives. A write hook shared by the process imitates a kill in the middle of a
 * write.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "tests/engine/core/TempFolder.h"

namespace {

using engine::Preferences;

// The stream is a temporary, so the text is flushed and closed before the function returns.
void writeText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

// Writes half of the bytes and reports the process gone, as a kill during the write would leave it.
bool killedMidWrite(const std::filesystem::path& temporary, std::string_view bytes) {
    std::ofstream(temporary, std::ios::binary) << bytes.substr(0, bytes.size() / 2);
    return false;
}

class PreferencesTest : public testing::Test {
protected:
    // Runs even when an ASSERT leaves the test body early, so a hook still set can't spoil the
    // next test's writes.
    void TearDown() override { engine::fileio::setWriteHookForTests(nullptr); }
    vortane::test::TempFolder folder_;
    // Built from folder_, which therefore has to be declared first.
    std::filesystem::path file_ = folder_ / "prefs.json";
};

TEST_F(PreferencesTest, ValuesAndTheirKindsSurviveReopening) {
    {
        Preferences prefs(file_);
        prefs.setInt("Rank", 3);
        prefs.setInt("Rnak", -7);
        prefs.setFloat("Volume", 0.1f);
        prefs.setFloat("Whole", 2.0f);
        prefs.setString("Name", "玩家 \"one\"");
        prefs.setString("Gone", "x");
        prefs.deleteKey("Gone");
    }
    const Preferences prefs(file_);
    EXPECT_EQ(prefs.getInt("Rank"), 3);
    EXPECT_EQ(prefs.getInt("Rnak"), -7);
    EXPECT_EQ(prefs.getFloat("Volume"), 0.1f);
    EXPECT_EQ(prefs.getFloat("Whole"), 2.0f);
    EXPECT_EQ(prefs.getInt("Whole", -1), -1);  // a float stays a float, even a whole one
    EXPECT_EQ(prefs.getFloat("Rank", -1.0f), -1.0f);
    EXPECT_EQ(prefs.getString("Name"), "玩家 \"one\"");
    EXPECT_FALSE(prefs.hasKey("Gone"));
    EXPECT_EQ(prefs.getString("Gone", "fallback"), "fallback");
}

TEST_F(PreferencesTest, DeleteAllEmptiesTheFileToo) {
    // Each instance lives for one statement, so the three share state only through the file.
    Preferences(file_).setInt("Rank", 1);
    Preferences(file_).deleteAll();
    EXPECT_FALSE(Preferences(file_).hasKey("Rank"));
}

TEST_F(PreferencesTest, KillDuringAWriteLeavesThePreviousFileWhole) {
    Preferences prefs(file_);
    prefs.setInt("Rank", 1);
    prefs.setString("Name", "before");

    // Set only after two good writes, so there is a whole file to preserve. Each of the two
    // changes below then fails and logs one error.
    engine::fileio::setWriteHookForTests(killedMidWrite);
    engine::LogCapture log;
    prefs.setInt("Rank", 2);
    prefs.setString("Name", "after, and much longer than before so the torn half would differ");
    EXPECT_EQ(log.errorCount(), 2);
    EXPECT_EQ(prefs.getInt("Rank"), 2);  // the running game keeps the value it was given
    engine::fileio::setWriteHookForTests(nullptr);

    const Preferences reopened(file_);
    EXPECT_EQ(reopened.getInt("Rank"), 1);
    EXPECT_EQ(reopened.getString("Name"), "before");
    EXPECT_EQ(folder_.entries(), std::vector<std::string>{"prefs.json"});  // no temporary left over
}

struct BadFileCase {
    std::string name;
    std::string content;
    int warnings;
    int keptRank;  // the value of "Rank" after loading, 0 when nothing was kept
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

// Adds the parameter through WithParamInterface because TestWithParam would bring in testing::Test
// a second time beside the fixture's.
class PreferencesBadFileTest : public PreferencesTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(PreferencesBadFileTest, IsLoggedAndLoadsWhatCanBeTrusted) {
    writeText(file_, GetParam().content);
    engine::LogCapture log;
    Preferences prefs(file_);
    EXPECT_EQ(log.count("preferences:"), GetParam().warnings);
    EXPECT_EQ(prefs.getInt("Rank"), GetParam().keptRank);

    // The next change writes a sound file in place of the bad one.
    prefs.setInt("Other", 5);
    EXPECT_EQ(Preferences(file_).getInt("Other"), 5);
}

// A file that doesn't parse costs one warning and keeps nothing: Truncated has a readable "Rank":
// 4 before the break, yet the rank reads 0. UnsupportedEntries does parse, so Rank stays 4 and the
// other three entries are warned of one by one: a bool, a list, and 99999999999, which is beyond a
// 32-bit int's 2147483647.
INSTANTIATE_TEST_SUITE_P(Preferences, PreferencesBadFileTest, testing::Values(
    BadFileCase{"Truncated", "{\"Rank\": 4, \"Na", 1, 0},
    BadFileCase{"Empty", "", 1, 0},
    BadFileCase{"NotAnObject", "[1, 2]", 1, 0},
    BadFileCase{"UnsupportedEntries", "{\"Rank\": 4, \"Flag\": true, \"Big\": 99999999999, \"List\": []}", 3, 4}),
    [](const auto& info) { return info.param.name; });

TEST_F(PreferencesTest, MissingFileStartsEmptySilentlyAndIsNotCreatedUntilAChange) {
    engine::LogCapture log;
    Preferences prefs(folder_ / "new" / "prefs.json");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(folder_.entries().empty());
    prefs.setInt("Rank", 1);  // the folder is made on the first write
    EXPECT_EQ(Preferences(folder_ / "new" / "prefs.json").getInt("Rank"), 1);
}

TEST_F(PreferencesTest, FifoInPlaceOfTheFileStartsEmptyAndIsReplacedOnTheNextChange) {
    ASSERT_EQ(::mkfifo(file_.c_str(), 0644), 0);
    engine::LogCapture log;
    Preferences prefs(file_);  // would wait for a writer forever if it opened the FIFO
    EXPECT_EQ(log.count("preferences:"), 1);
    EXPECT_TRUE(log.contains("a FIFO"));
    prefs.setInt("Rank", 2);
    // Reading 2 back works only if the change put a regular file where the FIFO was.
    EXPECT_EQ(Preferences(file_).getInt("Rank"), 2);
}

}  // namespace
