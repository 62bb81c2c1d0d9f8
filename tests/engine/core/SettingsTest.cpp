/*
 * Checks how Settings looks up dotted keys, merges a later file over defaults and creates paths in
 * set. A missing key gives the caller's fallback silently, while a value of the wrong type gives
 * the fallback and a log line naming the key. A file that can't be used leaves the settings as
 * they were and fills the error string instead.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tests/engine/core/TempFolder.h"

namespace {

using engine::Json;
using engine::Settings;

// Besides being the starting point, this text is parsed again by SettingsBadFileTest to prove that
// a failed merge changed nothing.
const char* kDefaults = R"({
  "save": {"cipher_key": "base-key", "slot": 1, "autosave": true},
  "servers": {"event": "http://event", "rank": "http://rank"},
  "languages": ["en", "zh"],
  "volume": 0.5
})";

// Parses anew on each call, so a test can change its settings without touching another's.
Settings defaults() { return Settings(Json::parse(kDefaults)); }

TEST(Settings, LaterFileMergesKeyByKeyIntoNestedObjects) {
    vortane::test::TempFolder folder;
    std::ofstream(folder / "mine.json") << R"({"save": {"slot": 2}, "servers": {"event": "http://local"},
        "languages": ["en"], "volume": {"music": 1}, "extra": null})";
    Settings settings = defaults();
    std::string error;
    ASSERT_TRUE(settings.mergeFile(folder / "mine.json", error)) << error;

    EXPECT_EQ(settings.getString("save.cipher_key"), "base-key");  // untouched sibling kept
    EXPECT_EQ(settings.getInt("save.slot"), 2);
    EXPECT_EQ(settings.getString("servers.event"), "http://local");
    EXPECT_EQ(settings.getString("servers.rank"), "http://rank");
    EXPECT_EQ(*settings.find("languages"), Json::array({"en"}));  // arrays are replaced, not merged
    EXPECT_EQ(settings.getInt("volume.music"), 1);                // a value may become an object
    // The key exists although its value is null: has asks for presence, not for a usable value.
    EXPECT_TRUE(settings.has("extra"));
}

struct LookupCase {
    std::string key;
    std::string getter;  // "string", "int", "double" or "bool"
    std::string expected;
    bool warns;
    friend void PrintTo(const LookupCase& c, std::ostream* os) { *os << c.key << " as " << c.getter; }
};

class SettingsLookupTest : public testing::TestWithParam<LookupCase> {};

TEST_P(SettingsLookupTest, GivesTheValueOrTheFallbackAndWarnsOnlyForTheWrongType) {
    Settings settings = defaults();
    settings.set("limits.max_frames", 120);
    // 1LL << 40 is 1099511627776, too large for a 32-bit int. The table expects the fallback and a
    // warning for it, not a truncated number.
    settings.set("limits.huge", 1LL << 40);
    const LookupCase& c = GetParam();
    engine::LogCapture log;
    std::string got;
    // Turning each result into text lets one table cover four getters. to_string prints a double
    // with six decimals, so 0.5 is expected as 0.500000 and the fallback -1.0 as -1.000000.
    if (c.getter == "string") got = settings.getString(c.key, "fallback");
    if (c.getter == "int") got = std::to_string(settings.getInt(c.key, -1));
    if (c.getter == "double") got = std::to_string(settings.getDouble(c.key, -1.0));
    if (c.getter == "bool") got = settings.getBool(c.key, false) ? "true" : "false";
    EXPECT_EQ(got, c.expected);
    // Checks both directions: a wrong type must name the key in the log, and a plain hit or miss
    // must not.
    EXPECT_EQ(log.contains(c.key), c.warns) << (log.lines.empty() ? "" : log.lines[0].text);
}

// A whole number may be read as a double (slot 1 gives 1.000000), but 0.5 is refused as an int. In
// save..slot the empty middle part is simply a key that save lacks, so it counts as missing and
// stays silent.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsLookupTest, testing::Values(
    LookupCase{"save.cipher_key", "string", "base-key", false},
    LookupCase{"save.slot", "int", "1", false},
    LookupCase{"limits.max_frames", "int", "120", false},
    LookupCase{"volume", "double", "0.500000", false},
    LookupCase{"save.slot", "double", "1.000000", false},
    LookupCase{"save.autosave", "bool", "true", false},
    LookupCase{"save.missing", "string", "fallback", false},
    LookupCase{"nothing.at.all", "int", "-1", false},
    // A value where the path wants a section: the default, and a line naming the key.
    LookupCase{"save.slot.deeper", "int", "-1", true},
    LookupCase{"save..slot", "int", "-1", false},
    LookupCase{"save.slot", "string", "fallback", true},
    LookupCase{"save.cipher_key", "int", "-1", true},
    LookupCase{"volume", "int", "-1", true},
    LookupCase{"limits.huge", "int", "-1", true},
    LookupCase{"save", "bool", "false", true},
    LookupCase{"servers.event", "double", "-1.000000", true}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores here, so save.slot read as int
        // becomes save_slot_as_int. The getter is included because one key appears with several
        // getters and names must be unique.
        std::string name = info.param.key + "_as_" + info.param.getter;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

struct BadFileCase {
    std::string name;
    std::optional<std::string> content;  // nothing: the file does not exist
    // A fragment to find in the error, not its whole text.
    std::string reason;
    friend void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }
};

class SettingsBadFileTest : public testing::TestWithParam<BadFileCase> {};

TEST_P(SettingsBadFileTest, FailsNamingTheFileAndMergesNothing) {
    vortane::test::TempFolder folder;
    const auto file = folder / "bad-settings.json";
    // The FIFO is chosen by case name because it has no content to write. Missing takes neither
    // branch, so no file exists when the merge runs.
    if (GetParam().name == "Fifo")
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);  // opening it for reading would wait for a writer
    else if (GetParam().content)
        std::ofstream(file) << *GetParam().content;
    Settings settings = defaults();
    std::string error;
    EXPECT_FALSE(settings.mergeFile(file, error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Compares the whole tree, so a merge that stopped halfway would show.
    EXPECT_EQ(settings.root(), Json::parse(kDefaults));
}

// NotAnObject is valid JSON, so its refusal has to come from a check of the top-level type and not
// from the parser.
INSTANTIATE_TEST_SUITE_P(Settings, SettingsBadFileTest, testing::Values(
    BadFileCase{"Missing", std::nullopt, "cannot be read"},
    BadFileCase{"Fifo", std::nullopt, "cannot be read (not a regular file (a FIFO))"},
    BadFileCase{"Truncated", R"({"save": {"slot": 2)", "parse error"},
    BadFileCase{"TrailingComma", R"({"save": 1,})", "line 1"},
    BadFileCase{"NotAnObject", R"(["save"])", "object"}),
    [](const auto& info) { return info.param.name; });

// A settings file giving a section as something else ({"debug": true}) used to drop the whole
// section without a word, every key of it then read as its default.
TEST(Settings, ASectionGivenAsAnotherTypeIsKeptWithALineNamingIt) {
    // Replacement goes one way: the merge test above lets the number volume become an object, but
    // an object is not given up for another type. That holds for null too, even though null is
    // stored under a new key.
    for (const char* given : {"true", "5", "\"text\"", "[1, 2]", "null"}) {
        SCOPED_TRACE(given);
        Settings settings = defaults();
        engine::LogCapture log;
        settings.merge(Json::parse(std::string(R"({"servers": )") + given + R"(, "save": {"slot": 3}})"));
        EXPECT_EQ(settings.getString("servers.event"), "http://event");
        EXPECT_EQ(settings.getInt("save.slot"), 3) << "the rest of the file is merged";
        EXPECT_EQ(log.count("settings: 'servers' should be an object"), 1);
        // One line in all, so merging the sound save section logs nothing.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST(Settings, AKeyUnderASectionOfAnotherTypeWarnsNamingTheKey) {
    // There are no defaults here for a merge to hold on to, so the wrong types stay in the tree
    // and it falls to each typed lookup to report them.
    Settings settings(Json::parse(R"({"debug": 5, "net": "fast"})"));
    engine::LogCapture log;
    EXPECT_FALSE(settings.getBool("debug.autoplay", false));
    EXPECT_EQ(settings.getInt("net.timeout_seconds", 15), 15);
    EXPECT_EQ(log.count("settings: 'debug' should be an object holding 'debug.autoplay' but is 5"), 1);
    EXPECT_EQ(log.count("settings: 'net' should be an object holding 'net.timeout_seconds'"), 1);
    EXPECT_FALSE(settings.has("debug.autoplay")) << "the plain lookups stay silent";
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(Settings, SetCreatesTheObjectsOnItsPath) {
    Settings settings = defaults();
    settings.set("servers.event", "http://other");
    settings.set("new.nested.key", true);
    settings.set("volume.music", 0.25);  // replaces the number on the way
    EXPECT_EQ(settings.getString("servers.event"), "http://other");
    EXPECT_EQ(settings.getString("servers.rank"), "http://rank");
    EXPECT_TRUE(settings.getBool("new.nested.key"));
    EXPECT_EQ(settings.getDouble("volume.music"), 0.25);
}

}  // namespace
