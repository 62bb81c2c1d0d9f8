/*
 * Checks the nesting limit of parseJson, and that Settings, SceneDocument and Preferences report a
 * file beyond it. The first test probes the limit with strings in memory; the second writes one
 * deep text to disk and hands it to the readers in turn.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Settings.h"
#include "engine/scene/SceneDocument.h"
#include "tests/engine/core/TempFolder.h"

namespace {

// Wraps inner in depth pairs of brackets: nested(2) gives [[1]]. The result is valid JSON whenever
// inner is, which leaves depth as the only ground for refusal.
std::string nested(int depth, std::string_view inner = "1") {
    return std::string(static_cast<std::size_t>(depth), '[') + std::string(inner) +
           std::string(static_cast<std::size_t>(depth), ']');
}

TEST(JsonTest, NestingPastTheLimitIsRefusedBeforeParsing) {
    struct Case {
        std::string name;
        std::string text;
        bool parses;
    };
    // ObjectsCountToo reaches 40 + 1 + 24 = 65 levels, one too many only if the object is counted.
    // The string case puts an escaped quote between its runs, so the scan must also know that such
    // a quote doesn't end the string.
    const std::vector<Case> cases = {
        {"AtTheLimit", nested(64), true},
        {"OnePast", nested(65), false},
        {"ObjectsCountToo", std::string(40, '[') + "{\"a\":" + nested(24) + "}" + std::string(40, ']'), false},
        {"BracketsInStringsDontCount", "[\"" + std::string(500, '[') + "\\\"" + std::string(500, '{') + "\"]", true},
        {"FortyKilobytesUnderAKeyNothingReads", "{\"unused\":" + nested(20'000) + "}", false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto parsed = engine::parseJson(c.text, &error);
        EXPECT_EQ(parsed.has_value(), c.parses) << c.name;
        if (!c.parses) {
            EXPECT_EQ(error, "nested deeper than 64 levels") << c.name;
        }
    }
}

// Every reader of outside JSON refuses a too-deep file with its own one line and carries on.
TEST(JsonTest, ReadersOfOutsideFilesRefuseTooDeepInputWithOneLine) {
    vortane::test::TempFolder folder;
    const std::string deep = "{\"name\":\"x\",\"unused\":" + nested(20'000) + "}";
    std::ofstream(folder / "deep.json") << deep;

    engine::Settings settings;
    std::string error;
    EXPECT_FALSE(settings.mergeFile(folder / "deep.json", error));
    EXPECT_NE(error.find("nested deeper than 64 levels"), std::string::npos) << error;

    engine::log::setMinimumLevel(engine::LogLevel::Info);
    {
        engine::LogCapture capture;
        EXPECT_FALSE(engine::SceneDocument::read(folder / "deep.json"));
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_NE(capture.lines[0].text.find("nested deeper"), std::string::npos) << capture.lines[0].text;
    }
    {
        std::ofstream(folder / "prefs.json") << deep;
        // The capture has to exist before prefs does, because the file is loaded, and the refusal
        // logged, in the constructor.
        engine::LogCapture capture;
        engine::Preferences prefs(folder / "prefs.json");
        EXPECT_EQ(capture.count("nested deeper"), 1);
    }
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
}

}  // namespace
