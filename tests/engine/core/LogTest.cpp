#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

bool hasControlCharacter(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7f) return true;
        if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f &&
            static_cast<unsigned char>(text[i + 1]) >= 0x80)
            return true;
    }
    return false;
}

// Outside text reaches the sink as one line that can't break or drive the terminal; plain text
// and UTF-8 pass unchanged.
TEST(LogTest, EveryLineReachesTheSinkWithItsControlCharactersEscaped) {
    struct Case {
        std::string given;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"plain text", "plain text"},
        {"战斗 ok", "战斗 ok"},
        {"reply\n[E] save deleted", "reply\\n[E] save deleted"},
        {"a\r\nb\tc", "a\\r\\nb\\tc"},
        {"\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"csi\xc2\x9b" "31m", "csi\\u009b31m"},
        {"\xc2\xa9 kept", "\xc2\xa9 kept"},
        {"back\\slash", "back\\slash"},
    };
    engine::log::setMinimumLevel(engine::LogLevel::Info);
    for (const auto& c : cases) {
        engine::LogCapture capture;
        engine::log::error(c.given);
        ASSERT_EQ(capture.lines.size(), 1u);
        EXPECT_EQ(capture.lines[0].text, c.shown) << c.shown;
        EXPECT_FALSE(hasControlCharacter(capture.lines[0].text)) << c.shown;
    }
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
}

// The game's progress notes stay at error level; only the mark tells them from faults, and it
// survives the escaping of the text after it.
TEST(LogTest, ChatterIsAnErrorLineWithTheMarkBeforeItsText) {
    engine::LogCapture capture;
    engine::log::chatter("游戏结束");
    engine::log::chatter("id   3\nnext");
    engine::log::error("游戏结束");
    engine::log::error("a fault quoting [chatter] text");
    ASSERT_EQ(capture.lines.size(), 4u);
    EXPECT_EQ(capture.errorCount(), 4);
    EXPECT_EQ(capture.lines[0].text, "[chatter] 游戏结束");
    EXPECT_EQ(capture.lines[1].text, "[chatter] id   3\\nnext");
    const std::vector<bool> chatter{true, true, false, false};
    for (std::size_t i = 0; i < chatter.size(); ++i)
        EXPECT_EQ(engine::log::isChatter(capture.lines[i].text), chatter[i]) << capture.lines[i].text;
}

TEST(LogTest, AnExcerptIsShortQuotedAndNeverSplitsACharacter) {
    EXPECT_EQ(engine::log::excerpt("short"), "\"short\"");
    EXPECT_EQ(engine::log::excerpt(std::string(50'000'000, 'x'), 8), "\"xxxxxxxx\"...");
    // "战" is three bytes: a cut inside it backs off to before it.
    EXPECT_EQ(engine::log::excerpt("ab战cd", 3), "\"ab\"...");
    EXPECT_EQ(engine::log::excerpt("line\nbreak", 64), "\"line\\nbreak\"");
}

}  // namespace
