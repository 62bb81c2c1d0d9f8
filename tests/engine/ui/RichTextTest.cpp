/*
 * Describes how markup becomes styled runs and how a Text component keeps those runs in step with
 * its text and colour. The table test parses each markup string with a white base colour and size
 * 14, then compares every run in order. Malformed or unknown tags are expected to survive as
 * visible text. The remaining tests cover parsing switched off, fading, and updates on a live
 * component.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Color;

// The part of a parsed run that the table compares. Line counts from 0 and includes blank lines.
struct Run {
    std::string text;
    Color color;
    int size;
    int line;
};

struct RichCase {
    std::string name;
    std::string markup;
    std::vector<Run> runs;  // base colour white, base size 14
};

const Color kWhite = Color::white();
const Color kYellow{1, 1, 0, 1};
const Color kRed{1, 0, 0, 1};

class RichTextParse : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, SplitsTextIntoStyledRunsPerLine) {
    const auto parsed = engine::RichText::parse(GetParam().markup, kWhite, 14);
    const auto& want = GetParam().runs;
    // Stops the test on a wrong count, since the loop indexes both lists by the same i.
    ASSERT_EQ(parsed.runs().size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        const auto& r = parsed.runs()[i];
        EXPECT_EQ(r.text, want[i].text) << i;
        EXPECT_EQ(r.color, want[i].color) << i;
        EXPECT_EQ(r.fontSize, want[i].size) << i;
        EXPECT_EQ(r.line, want[i].line) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(RichText, RichTextParse, testing::Values(
    RichCase{"Plain", "Wave 3", {{"Wave 3", kWhite, 14, 0}}},
    RichCase{"ColourWithSpaceBeforeTheBracket", "Get <color=#FFFF00 >500</color> gold",
             {{"Get ", kWhite, 14, 0}, {"500", kYellow, 14, 0}, {" gold", kWhite, 14, 0}}},
    RichCase{"SizeAndNamedColourNest", "<color=red>a<size=30>b</size>c</color>",
             {{"a", kRed, 14, 0}, {"b", kRed, 30, 0}, {"c", kRed, 14, 0}}},
    RichCase{"QuotedValueAndColourWithAlpha", "<color=\"#FF000080\">x</color>",
             {{"x", Color{1, 0, 0, 128.0f / 255.0f}, 14, 0}}},
    RichCase{"LineBreaksSplitRunsAndKeepTheStyle", "<size=20>one\ntwo</size>\n\nfour",
             {{"one", kWhite, 20, 0}, {"two", kWhite, 20, 1}, {"four", kWhite, 14, 3}}},
    RichCase{"BadColourIsShownAsText", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kWhite, 14, 0}}},
    RichCase{"ClosingWithoutOpeningIsShownAsText", "a</size>b", {{"a</size>b", kWhite, 14, 0}}},
    RichCase{"UnknownTagAndBareBracketAreText", "<u>hp < 5</u>", {{"<u>hp < 5</u>", kWhite, 14, 0}}},
    RichCase{"UnclosedTagRunsToTheEnd", "<size=9>tiny", {{"tiny", kWhite, 9, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST(RichText, OffShowsTagsAndTextAlphaFadesColouredRuns) {
    const auto off = engine::RichText::parse("<b>x</b>", kWhite, 14, false);
    ASSERT_EQ(off.runs().size(), 1u);
    EXPECT_EQ(off.runs()[0].text, "<b>x</b>");
    const auto faded = engine::RichText::parse("<color=#FFFF00>x</color>y<b>z</b>", Color{1, 1, 1, 0.5f}, 14);
    ASSERT_EQ(faded.runs().size(), 3u);
    // The tag's colour is opaque, yet the run gets the base alpha of 0.5, so fading a label also
    // fades its coloured parts.
    EXPECT_FLOAT_EQ(faded.runs()[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(faded.runs()[1].color.a, 0.5f);
    EXPECT_TRUE(faded.runs()[2].bold);
    EXPECT_EQ(faded.plainText(), "xyz");
}

class TextTest : public uitest::UiFixture {};

TEST_F(TextTest, RunsFollowTheTextAndItsColour) {
    auto* rt = engine::RectTransform::create(world, "Label");
    auto* text = rt->object().addComponent<engine::Text>();
    text->setText("<color=#FF0000>-12</color>");
    const auto before = text->version();
    // Reading the runs here, before the fade, means that a result kept from this call would show
    // up as a wrong alpha below.
    ASSERT_EQ(text->runs().size(), 1u);
    text->setAlpha(0.25f);  // a fade tween on the text
    EXPECT_FLOAT_EQ(text->runs()[0].color.a, 0.25f);
    text->setText("MISS");
    EXPECT_EQ(text->plainText(), "MISS");
    EXPECT_GT(text->version(), before);
}

}  // namespace
