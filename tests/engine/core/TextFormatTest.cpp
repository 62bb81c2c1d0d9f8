/*
 * Checks how numbers and placeholder patterns turn into text by running tables of cases and
 * comparing the resulting strings. Number rows call formatNumber with a value and a code; pattern
 * rows call formatText with a fixed list of arguments. Both kinds hold a LogCapture during the
 * call, so a row also proves whether something was logged: good input must log nothing, while a
 * bad pattern must log one line and leave its bad part in the result. The single tests at the end
 * cover the fallback to the plain number, the limit on precision and exact reading back through
 * strtod and strtof.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"

namespace {

using engine::FormatArg;
using engine::formatNumber;
using engine::formatText;

// One row: formatNumber(value, code) must give text. The name becomes the suffix of the test's
// name, so it must be unique in the table and hold only letters, digits and underscores, as
// GoogleTest demands.
struct NumberCase {
    const char* name;
    FormatArg value;
    const char* code;
    const char* text;
    // GoogleTest finds this through argument-dependent lookup and shows a failing row by its name;
    // without it the row would be printed as raw bytes.
    friend void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }
};

class TextFormatNumberTest : public testing::TestWithParam<NumberCase> {};

// The capture has to exist before the call, or a warning from formatNumber would not land in its
// lines. Comparing the line count with 0 catches a code that gives the right text but is still
// reported as bad.
TEST_P(TextFormatNumberTest, WritesTheExpectedText) {
    const NumberCase& c = GetParam();
    engine::LogCapture log;
    EXPECT_EQ(formatNumber(c.value, c.code), c.text);
    EXPECT_EQ(log.lines.size(), 0u) << "a valid code must not warn";
}

// The C++ type of a value is part of the case, so keep the f suffixes: 0.1f + 0.2f must read "0.3"
// while 0.1 + 0.2 must read "0.30000000000000004". Rounding works on the stored binary value:
// 1.005 is stored slightly low and gives 1.00, 2.345 slightly high and gives 2.35, and 0.125 is
// exact, so its half goes away from zero to 0.13. Without a code, a double switches to an exponent
// at 1E+15 and a float already at 1E+07.
INSTANTIATE_TEST_SUITE_P(TextFormat, TextFormatNumberTest, testing::Values(
    // Clocks: at least two digits, more when needed, sign before the padding.
    NumberCase{"D2Pads", 7, "D2", "07"},
    NumberCase{"D2LowerCase", 4, "d2", "04"},
    NumberCase{"D2KeepsLongerNumbers", 125, "D2", "125"},
    NumberCase{"D2NegativePadsAfterSign", -7, "D2", "-07"},
    NumberCase{"DWithoutPrecision", -42, "D", "-42"},
    NumberCase{"DInt64Minimum", std::numeric_limits<std::int64_t>::min(), "D", "-9223372036854775808"},
    NumberCase{"DUnsignedMaximum", std::numeric_limits<std::uint64_t>::max(), "D", "18446744073709551615"},
    NumberCase{"CustomZerosPad", 5, "00", "05"},
    NumberCase{"CustomZerosLonger", 60, "00", "60"},
    NumberCase{"CustomZerosNegative", -5, "00", "-05"},
    NumberCase{"CustomZerosRoundAReal", 4.6, "00", "05"},
    // No decimals: the nearest whole number, halves away from zero.
    NumberCase{"F0RoundsDown", 12.4, "F0", "12"},
    NumberCase{"F0HalfAwayFromZero", 2.5, "F0", "3"},
    NumberCase{"F0NegativeHalfAwayFromZero", -2.5, "F0", "-3"},
    NumberCase{"F0HalfOfOdd", 3.5, "F0", "4"},
    NumberCase{"F0LowerCase", 99.5f, "f0", "100"},
    NumberCase{"F0NegativeZeroLosesSign", -0.4, "F0", "0"},
    NumberCase{"F0Integer", 1234, "F0", "1234"},
    NumberCase{"F0Huge", 1e21, "F0", "1000000000000000000000"},
    // Two decimals, from the exact stored value.
    NumberCase{"F2Pads", 2.5, "F2", "2.50"},
    NumberCase{"F2ExactHalfRoundsUp", 0.125, "F2", "0.13"},
    NumberCase{"F2StoredBelowHalf", 1.005, "F2", "1.00"},
    NumberCase{"F2StoredAboveHalf", 2.345, "F2", "2.35"},
    NumberCase{"F2CarryIntoWhole", 9.995f, "F2", "9.99"},  // the float 9.995 is 9.99499...
    NumberCase{"F2CarryAllNines", 99.9951, "F2", "100.00"},
    NumberCase{"F2Integer", 3, "F2", "3.00"},
    NumberCase{"F2MoneyThousands", 999999 * 0.001, "F2", "1000.00"},
    NumberCase{"FDefaultsToTwo", 1.0, "F", "1.00"},
    NumberCase{"F2FloatUsesFloatValue", 0.1f, "F2", "0.10"},
    // Groups of three.
    NumberCase{"N0Groups", 1234567, "N0", "1,234,567"},
    NumberCase{"N0Small", 999, "N0", "999"},
    NumberCase{"N0NegativeReal", -1234.5, "N0", "-1,235"},
    NumberCase{"N2", 1234.5, "N2", "1,234.50"},
    NumberCase{"CustomGroupsAndDecimals", 1234567.891, "#,##0.0#", "1,234,567.89"},
    NumberCase{"CustomOptionalDecimals", 2.5, "0.##", "2.5"},
    NumberCase{"CustomOptionalDecimalsWhole", 2.0, "0.##", "2"},
    NumberCase{"CustomLiterals", 45, "x00 'pts'", "x45 pts"},
    NumberCase{"CustomOnlyLiterals", 45, "MAX", "MAX"},
    NumberCase{"CustomQuotedDigitMarks", 7, "'#'0", "#7"},
    // Shortest round trip: a float reads back as a float, a double as a double.
    NumberCase{"ShortestFloat", 62.5f, "", "62.5"},
    NumberCase{"ShortestFloatNotDoubleDigits", 0.1f, "", "0.1"},
    NumberCase{"ShortestFloatSum", 0.1f + 0.2f, "", "0.3"},
    NumberCase{"ShortestDoubleSum", 0.1 + 0.2, "", "0.30000000000000004"},
    NumberCase{"ShortestWholeReal", 60.0, "", "60"},
    NumberCase{"ShortestNegative", -2.25, "R", "-2.25"},
    NumberCase{"ShortestZero", 0.0, "G", "0"},
    NumberCase{"ShortestNegativeZero", -0.0, "", "0"},
    NumberCase{"ShortestSmall", 0.0001, "", "0.0001"},
    NumberCase{"ShortestTiny", 0.00001, "", "1E-05"},
    NumberCase{"ShortestLargeDouble", 1e15, "", "1E+15"},
    NumberCase{"ShortestBelowExponentDouble", 123456789012345.0, "", "123456789012345"},
    NumberCase{"ShortestLargeFloat", 1e7f, "", "1E+07"},
    NumberCase{"ShortestFloatBelowExponent", 1234567.0f, "", "1234567"},
    NumberCase{"Infinity", std::numeric_limits<double>::infinity(), "F2", "Infinity"},
    NumberCase{"NegativeInfinity", -std::numeric_limits<float>::infinity(), "", "-Infinity"},
    NumberCase{"NaN", std::numeric_limits<double>::quiet_NaN(), "", "NaN"},
    NumberCase{"PlainInteger", -17, "", "-17"},
    // Less common codes.
    NumberCase{"G3", 1234.5678, "G3", "1.23E+03"},
    NumberCase{"G6", 1234.5678, "G6", "1234.57"},
    NumberCase{"E2", 1234.5, "E2", "1.23E+003"},
    NumberCase{"HexUpper", 255, "X4", "00FF"},
    NumberCase{"HexLowerNegative", -1, "x", "ffffffff"},
    // Text and flags ignore the code.
    NumberCase{"TextIgnoresCode", "abc", "F2", "abc"},
    NumberCase{"Bool", true, "", "True"}),
    [](const auto& info) { return std::string(info.param.name); });

// A row shared by the good and the bad table. It holds no arguments, because each TEST_P passes
// its own fixed list; a row is only meaningful together with the test that runs it.
struct PatternCase {
    const char* name;
    const char* pattern;
    std::string text;
};

class TextFormatPatternTest : public testing::TestWithParam<PatternCase> {};

// A pattern may skip or repeat the five arguments, and unused ones must not be logged as an error.
// Doubled braces are read from the left: "{{{0}}}" is an escaped brace, the placeholder and
// another escaped brace, which gives "{4}". The code applies before the width: {0,4:D2} turns 4
// into "04" and then pads it to "  04"; a negative width pads on the right.
TEST_P(TextFormatPatternTest, FillsThePlaceholders) {
    const PatternCase& c = GetParam();
    engine::LogCapture log;
    EXPECT_EQ(formatText(c.pattern, 4, 7, 62.5f, "Gold", -3), c.text);
    EXPECT_EQ(log.lines.size(), 0u);
}

// Arguments: {0} = 4, {1} = 7, {2} = 62.5f, {3} = "Gold", {4} = -3.
INSTANTIATE_TEST_SUITE_P(TextFormat, TextFormatPatternTest, testing::Values(
    PatternCase{"Clock", "({0:D2}:{1:D2})", "(04:07)"},
    PatternCase{"ClockCustomCode", "({0:00}:{1:00}:{4:00})", "(04:07:-03)"},
    PatternCase{"Plain", "Lv:{0}", "Lv:4"},
    PatternCase{"Percent", "+{2}%", "+62.5%"},
    PatternCase{"ReorderedAndRepeated", "{3} {1}/{1} {0}", "Gold 7/7 4"},
    PatternCase{"Decimals", "{0} + {2:F2}%", "4 + 62.50%"},
    PatternCase{"EscapedBraces", "{{{0}}} }}{{", "{4} }{"},
    PatternCase{"RightAligned", "[{1,3}]", "[  7]"},
    PatternCase{"LeftAligned", "[{3,-6}]", "[Gold  ]"},
    PatternCase{"AlignedWithCode", "[{0,4:D2}]", "[  04]"},
    PatternCase{"NoPlaceholders", "nothing here", "nothing here"},
    PatternCase{"Utf8Untouched", "金币 {0}", "金币 4"}),
    [](const auto& info) { return std::string(info.param.name); });

// A suite of its own, since these rows need another argument list and the opposite expectation
// about the log.
class TextFormatBadPatternTest : public testing::TestWithParam<PatternCase> {};

// Only two arguments are passed, so index 2 is already out of range. The count is per call and not
// per placeholder: "{5}{6}{0}" has two bad parts and still logs once.
TEST_P(TextFormatBadPatternTest, LogsOnceAndShowsTheBadPartAsWritten) {
    const PatternCase& c = GetParam();
    engine::LogCapture log;
    EXPECT_EQ(formatText(c.pattern, "a", "b"), c.text);
    EXPECT_EQ(log.count("Text format"), 1);
}

// A bad part must not stop the good ones around it: "{0} {2} {1}" gives "a {2} b". A placeholder
// that is never closed is copied up to the end of the pattern, so "{0} {1" gives "a {1".
INSTANTIATE_TEST_SUITE_P(TextFormat, TextFormatBadPatternTest, testing::Values(
    PatternCase{"IndexPastArguments", "{0} {2} {1}", "a {2} b"},
    PatternCase{"TwoBadPlaceholdersOneLine", "{5}{6}{0}", "{5}{6}a"},
    PatternCase{"Unclosed", "{0} {1", "a {1"},
    PatternCase{"LoneClose", "{0}}", "a}"},
    PatternCase{"NotANumber", "{x}{1}", "{x}b"},
    PatternCase{"Empty", "{}", "{}"},
    PatternCase{"NegativeIndex", "{-1}", "{-1}"}),
    [](const auto& info) { return std::string(info.param.name); });

// An empty argument list must not become a shortcut that returns the pattern untouched, or the
// doubled braces would reach the screen.
TEST(TextFormat, PatternWithNoArgumentsStillUnescapes) {
    EXPECT_EQ(formatText("{{x}}"), "{x}");
}

// D takes whole numbers only. The value is not rounded to fit, unlike with "00", where 4.6 becomes
// "05"; it falls back to its shortest text and the log names the code.
TEST(TextFormat, WholeNumberCodeOnARealWarnsAndWritesThePlainNumber) {
    engine::LogCapture log;
    EXPECT_EQ(formatNumber(2.5, "D2"), "2.5");
    EXPECT_TRUE(log.contains("D2"));
}

TEST(TextFormat, UnknownCodeLetterWarnsAndWritesThePlainNumber) {
    engine::LogCapture log;
    EXPECT_EQ(formatNumber(12, "Q3"), "12");
    EXPECT_TRUE(log.contains("Q3"));
}

// The size is one whole digit, the point and 100 decimals: the requested 99999999 decimals are cut
// to 100, so a mistyped code cannot ask for a string of some hundred million characters.
TEST(TextFormat, HugePrecisionIsClampedNotAllocated) {
    EXPECT_EQ(formatNumber(1.5, "F99999999").size(), 1u + 1u + 100u);
}

// Every value written with "R" parses back to exactly the same float / double.
TEST(TextFormat, ShortestTextReadsBackExactly) {
    // The values sit where a digit too few shows: thirds that never end in binary, the smallest
    // subnormal 5e-324 and the largest finite double. The comparison is exact, since a
    // neighbouring double would already be a failure.
    const double doubles[] = {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e-7, 123456.789e10, 5e-324, 1.7976931348623157e308};
    for (double d : doubles) EXPECT_EQ(std::strtod(formatNumber(d, "R").c_str(), nullptr), d) << formatNumber(d, "R");
    // 16777217 is 2^24 + 1, which a float cannot hold, so the array stores 16777216 and that is
    // what must come back. The text is parsed with strtof because the shortest digits only
    // identify a float among floats: strtod("0.1") is not equal to 0.1f.
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777217.0f, 3.4028235e38f, 1e-45f};
    for (float f : floats) EXPECT_EQ(std::strtof(formatNumber(f, "R").c_str(), nullptr), f) << formatNumber(f, "R");
}

}  // namespace
