/*
 * Checks how text is broken into lines, aligned, truncated and decoded, using made-up glyph
 * metrics so that each expected position can be worked out by hand. Most tests build a text block,
 * lay it out and either read the lines back from the glyph baselines or compare pens and sizes
 * directly. One test splits the layout into its two stages, shaping and placing, and requires the
 * same result as doing both at once. Y grows upwards, so the first line of a block has the highest
 * baseline.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "engine/render/TextLayout.h"

namespace {

using engine::TextAlign;
using engine::TextBlock;

// Every Latin character is 10 px wide, every CJK one 20; lines are 30 px with the baseline 24 px
// below the top, at any size (size 48 doubles everything, to check mixed-size lines).
class FakeMetrics final : public engine::GlyphMetrics {
public:
    float advance(char32_t c, int size) override { return (engine::isCjkBreakable(c) ? 20.0f : 10.0f) * scale(size); }
    float ascent(int size) override { return 24.0f * scale(size); }
    float lineHeight(int size) override { return 30.0f * scale(size); }

private:
    static float scale(int size) { return size == 48 ? 2.0f : 1.0f; }
};

// The text of each laid-out line, recovered from the glyphs' baselines (spaces are not glyphs).
std::vector<std::string> lines(const engine::TextLayoutResult& layout) {
    std::vector<std::string> out;
    // No glyph in these tests has this baseline, so the first one opens the first line.
    float baseline = 1e9f;
    for (const auto& g : layout.glyphs) {
        // Comparing floats exactly works because the glyphs of one line share a baseline. A line
        // without glyphs leaves no entry in the result.
        if (g.pen.y != baseline) {
            out.emplace_back();
            baseline = g.pen.y;
        }
        // Any character outside ASCII becomes a single "#", which keeps the expected strings plain
        // while still counting characters.
        if (g.codepoint < 0x80) out.back().push_back(static_cast<char>(g.codepoint));
        else out.back() += "#";
    }
    return out;
}

TextBlock block(std::string text, float width, TextAlign align = TextAlign::UpperLeft) {
    return TextBlock{{{std::move(text), engine::Color::white(), 24}}, {0, 0, width, 200}, align};
}

// One text laid out at a given width. The expected lines are in the form `lines` returns: no
// spaces, and "#" for each Chinese character.
struct WrapCase {
    friend void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    std::string text;
    float width;
    std::vector<std::string> expected;
};

class TextWrapTest : public testing::TestWithParam<WrapCase> {};

TEST_P(TextWrapTest, BreaksLinesWhereTheyShould) {
    FakeMetrics metrics;
    EXPECT_EQ(lines(engine::layoutText(block(GetParam().text, GetParam().width), metrics)), GetParam().expected);
}

// With 10 px characters "aaa bbb" takes 70 of 75 px and " ccc" would make 110, so the line breaks
// there. In the mixed case "ab" and one Chinese character take 40 of 50 px, and the next would
// make 60.
INSTANTIATE_TEST_SUITE_P(
    TextLayout, TextWrapTest,
    testing::Values(WrapCase{"FitsOnOneLine", "ab cd", 100, {"abcd"}},
                    WrapCase{"BreaksAtTheLastSpaceThatFits", "aaa bbb ccc", 75, {"aaabbb", "ccc"}},
                    WrapCase{"NewlineAlwaysBreaks", "ab\ncd", 500, {"ab", "cd"}},
                    WrapCase{"LongWordIsCutBetweenCharacters", "abcdefghij", 40, {"abcd", "efgh", "ij"}},
                    WrapCase{"ChineseBreaksBetweenAnyTwoCharacters", "僵尸来了", 45, {"##", "##"}},
                    WrapCase{"MixedLatinAndChinese", "ab僵尸cd", 50, {"ab#", "#cd"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextLayout, AlignmentPlacesLinesInsideTheRectangle) {
    FakeMetrics metrics;
    struct Case {
        TextAlign align;
        float firstX;    // pen of the first glyph
        float baseline;  // of the only line
    };
    // "abcd" is 40 wide and 30 tall in a 100 x 200 rectangle at the origin.
    const Case cases[] = {
        {TextAlign::UpperLeft, 0, 200 - 24},    {TextAlign::UpperCenter, 30, 200 - 24},
        {TextAlign::UpperRight, 60, 200 - 24},  {TextAlign::MiddleLeft, 0, 115 - 24},
        {TextAlign::LowerRight, 60, 30 - 24},
    };
    // Centring leaves (100 - 40) / 2 = 30 px on the left, and right alignment starts at 100 - 40 =
    // 60. In the middle, the top of the 30 px line is at (200 + 30) / 2 = 115, and the baseline is
    // 24 below it.
    for (const Case& c : cases) {
        auto layout = engine::layoutText(block("abcd", 100, c.align), metrics);
        ASSERT_EQ(layout.glyphs.size(), 4u);
        EXPECT_FLOAT_EQ(layout.glyphs[0].pen.x, c.firstX) << static_cast<int>(c.align);
        EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, c.baseline) << static_cast<int>(c.align);
    }
}

TEST(TextLayout, RunsKeepTheirColourAndTheTallestSizeSetsTheLine) {
    FakeMetrics metrics;
    // Size 48 doubles the metrics: "ab" takes 20 px and "cd" 40, giving a width of 60, while the
    // line becomes 60 high with its baseline 48 below the top.
    TextBlock b{{{"ab", engine::Color::white(), 24}, {"cd", engine::Color::red(), 48}}, {0, 0, 500, 200}};
    auto layout = engine::layoutText(b, metrics);
    ASSERT_EQ(layout.glyphs.size(), 4u);
    EXPECT_EQ(layout.glyphs[1].color, engine::Color::white());
    EXPECT_EQ(layout.glyphs[2].color, engine::Color::red());
    EXPECT_EQ(layout.glyphs[2].size, 48);
    EXPECT_FLOAT_EQ(layout.glyphs[2].pen.x, 20);
    EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, 200 - 48) << "one shared baseline under the tallest ascent";
    EXPECT_FLOAT_EQ(layout.height, 60);
    EXPECT_FLOAT_EQ(layout.width, 60);
}

// Lines are 30 px: a 65 px box holds two whole lines, a 20 px box none (the first still shows).
TEST(TextLayout, TruncateDropsTheLinesThatPassTheBottomAndCentresWhatIsLeft) {
    FakeMetrics metrics;
    struct Case {
        float height;
        std::vector<std::string> expected;
    };
    // The four lines need 120 px. A box of exactly 90 keeps three, so a line that just touches the
    // bottom is not dropped.
    const Case cases[] = {{65, {"aa", "bb"}}, {90, {"aa", "bb", "cc"}}, {20, {"aa"}}};
    for (const Case& c : cases) {
        TextBlock b{{{"aa\nbb\ncc\ndd", engine::Color::white(), 24}}, {0, 0, 100, c.height}, TextAlign::MiddleLeft};
        b.truncate = true;
        const auto layout = engine::layoutText(b, metrics);
        EXPECT_EQ(lines(layout), c.expected) << c.height;
        EXPECT_FLOAT_EQ(layout.height, 30.0f * static_cast<float>(c.expected.size())) << c.height;
        // The kept lines are centred, not the full text: two lines in 65 px put the top at (65 +
        // 60) / 2 = 62.5 and the baseline at 38.5. The single line in the 20 px box sticks out by
        // 5 px at both ends.
        EXPECT_FLOAT_EQ(layout.glyphs[0].pen.y, (c.height + layout.height) * 0.5f - 24) << c.height;
    }
    TextBlock overflow{{{"aa\nbb\ncc\ndd", engine::Color::white(), 24}}, {0, 0, 100, 65}};
    EXPECT_EQ(lines(engine::layoutText(overflow, metrics)).size(), 4u) << "without truncate every line is laid out";
}

// A shape kept from one layout and placed at other rectangles (moved by fractions of a pixel,
// as a floating number moves) gives the pens a fresh layout there gives, to the bit: the sums are
// made in the same order. Advances of a tenth of a pixel make every addition round.
TEST(TextLayout, AKeptShapePlacedAgainMatchesAFreshLayoutToTheBit) {
    class TenthMetrics final : public engine::GlyphMetrics {
    public:
        float advance(char32_t c, int size) override { return 7.1f + 0.1f * static_cast<float>(c % 7) + 0.3f * static_cast<float>(size % 5); }
        float ascent(int size) override { return 0.83f * static_cast<float>(size); }
        float lineHeight(int size) override { return 1.17f * static_cast<float>(size); }
    } metrics;
    const TextAlign aligns[] = {TextAlign::UpperLeft, TextAlign::MiddleCenter, TextAlign::LowerRight, TextAlign::UpperCenter};
    for (const bool wrap : {false, true}) {
        // The eight characters of the first run are at least 8 px wide each, 64 in all, so at 61.3
        // px the wrap setting changes the result. The newline starts a second line of another size
        // in either case.
        TextBlock b{{{"- 1234 x", engine::Color::white(), 23}, {"\nhit 56", engine::Color::red(), 31}},
                    {0.0f, 0.0f, 61.3f, 47.9f}};
        b.wrap = wrap;
        b.truncate = true;
        engine::TextShape shape;
        // Shaped once per wrap setting, before the position and alignment are varied, so the kept
        // shape may not depend on either.
        engine::shapeText(b, metrics, shape);
        for (const TextAlign align : aligns) {
            for (int step = 0; step < 40; ++step) {
                b.alignment = align;
                // Only the position moves; width and height stay as they were when the shape was
                // made, because wrapping and truncation depend on them.
                b.rect.x = 311.7f + 0.37f * static_cast<float>(step);
                b.rect.y = 97.03f - 0.61f * static_cast<float>(step);
                engine::TextLayoutResult placed;
                engine::placeShape(shape, b.rect, align, placed);
                const engine::TextLayoutResult fresh = engine::layoutText(b, metrics);
                ASSERT_EQ(placed.glyphs.size(), fresh.glyphs.size());
                // Without glyphs the loop below would compare nothing and pass.
                ASSERT_FALSE(fresh.glyphs.empty());
                for (std::size_t i = 0; i < fresh.glyphs.size(); ++i) {
                    EXPECT_EQ(placed.glyphs[i].codepoint, fresh.glyphs[i].codepoint);
                    // EXPECT_EQ is deliberate, since EXPECT_FLOAT_EQ would accept values a few
                    // rounding steps apart.
                    EXPECT_EQ(placed.glyphs[i].pen.x, fresh.glyphs[i].pen.x) << "step " << step << " glyph " << i;
                    EXPECT_EQ(placed.glyphs[i].pen.y, fresh.glyphs[i].pen.y) << "step " << step << " glyph " << i;
                }
                EXPECT_EQ(placed.width, fresh.width);
                EXPECT_EQ(placed.height, fresh.height);
                EXPECT_EQ(placed.lines, fresh.lines);
            }
        }
    }
}

TEST(TextLayout, Utf8DecodingSurvivesBrokenBytes) {
    // The literal is split before "b" because a hex escape takes every hex digit that follows it,
    // and "b" is one.
    EXPECT_EQ(engine::decodeUtf8("a\xE5\x83\xB5" "b"), std::u32string(U"a\u50F5b"));
    // Each byte of the unfinished sequence gives its own replacement character, hence two.
    EXPECT_EQ(engine::decodeUtf8("a\xE5\x83"), std::u32string(U"a\uFFFD\uFFFD"));  // cut short
    EXPECT_EQ(engine::decodeUtf8("\xFF" "z"), std::u32string(U"\uFFFDz"));
    EXPECT_TRUE(engine::layoutText(block("", 100), *std::make_unique<FakeMetrics>()).glyphs.empty());
}

}  // namespace
