/*
 * Checks how program arguments become a CommandLine. The parse helper builds an argv like the one
 * main receives; good cases compare the whole result with an expected object, while bad cases need
 * an empty result and a telling error text. A last test holds the usage text to one line per
 * option.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/CommandLine.h"

namespace {

using engine::CommandLine;

// Takes the arguments by value because argv needs writable characters. The program name goes in
// before any pointer is taken, since inserting can move the strings. The closing null follows the
// convention for argv and is not part of the count passed on.
std::optional<CommandLine> parse(std::vector<std::string> args, std::string& error) {
    args.insert(args.begin(), "vortane");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return CommandLine::parse(static_cast<int>(args.size()), argv.data(), error);
}

// Starts from the defaults and applies one edit, so a case spells out just the fields its options
// should change. A plain function pointer is enough because the lambdas capture nothing.
CommandLine with(void (*edit)(CommandLine&)) {
    CommandLine c;
    edit(c);
    return c;
}

struct GoodCase {
    std::string name;
    std::vector<std::string> args;
    CommandLine expected;
    friend void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLineGoodTest : public testing::TestWithParam<GoodCase> {};

// Comparing the whole object also catches an option that changes a field it should leave alone.
// The parser's own error text is shown if a good case is refused.
TEST_P(CommandLineGoodTest, Parses) {
    std::string error;
    const auto parsed = parse(GetParam().args, error);
    ASSERT_TRUE(parsed.has_value()) << error;
    EXPECT_TRUE(*parsed == GetParam().expected);
}

// Zero frames is a valid request and must be stored as given. Seconds accept both "1" and "2.5".
// When an option is repeated the later value replaces the earlier one, so 5 and then 9 gives 9.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineGoodTest, testing::Values(
    GoodCase{"Nothing", {}, CommandLine{}},
    GoodCase{"HeadlessRun", {"--headless", "--frames", "600", "--script", "runs/a.json", "--screenshot", "out.png"},
             with([](CommandLine& c) {
                 c.headless = true;
                 c.frames = 600;
                 c.script = "runs/a.json";
                 c.screenshot = "out.png";
             })},
    GoodCase{"Folders", {"--data-dir", "/tmp/d", "--settings", "s.json", "--content", "content"},
             with([](CommandLine& c) {
                 c.dataDir = "/tmp/d";
                 c.settingsFile = "s.json";
                 c.contentDir = "content";
             })},
    GoodCase{"FixedStep", {"--fixed-step", "--seconds", "1"}, with([](CommandLine& c) {
                 c.fixedStep = true;
                 c.seconds = 1.0;
             })},
    GoodCase{"ZeroAndFractions", {"--realtime", "--frames", "0", "--seconds", "2.5"},
             with([](CommandLine& c) {
                 c.realtime = true;
                 c.frames = 0;
                 c.seconds = 2.5;
             })},
    GoodCase{"LastRepeatWins", {"--frames", "5", "--frames", "9"}, with([](CommandLine& c) { c.frames = 9; })},
    GoodCase{"Help", {"--help"}, with([](CommandLine& c) { c.help = true; })}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
    std::string name;
    std::vector<std::string> args;
    // A piece the message must contain; the rest of the wording is free to change.
    std::string errorFragment;
    friend void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
};

class CommandLineBadTest : public testing::TestWithParam<BadCase> {};

// Failure has two halves: no value comes back, and the error string names what was wrong.
TEST_P(CommandLineBadTest, FailsWithAClearError) {
    std::string error;
    EXPECT_FALSE(parse(GetParam().args, error).has_value());
    EXPECT_NE(error.find(GetParam().errorFragment), std::string::npos) << error;
}

// An option in the place of a value counts as a missing value, so --script must not swallow
// --headless. "-3" also starts with a dash but must be quoted back as a bad number. Trailing text,
// a fraction of a frame and a number too large are refused too, as are "nan" and "inf", which
// common number parsers accept.
INSTANTIATE_TEST_SUITE_P(CommandLine, CommandLineBadTest, testing::Values(
    BadCase{"UnknownOption", {"--headles"}, "unknown option '--headles'"},
    BadCase{"StrayArgument", {"--headless", "level1"}, "unexpected argument 'level1'"},
    BadCase{"MissingValueAtEnd", {"--frames"}, "--frames needs a value"},
    BadCase{"ValueIsAnotherOption", {"--script", "--headless"}, "--script needs a value"},
    BadCase{"EmptyValue", {"--data-dir", ""}, "--data-dir needs a value"},
    BadCase{"NegativeFrames", {"--frames", "-3"}, "'-3'"},
    BadCase{"FramesWithText", {"--frames", "10x"}, "'10x'"},
    BadCase{"FractionalFrames", {"--frames", "1.5"}, "'1.5'"},
    BadCase{"FramesOverflow", {"--frames", "99999999999999999999999"}, "--frames"},
    BadCase{"NegativeSeconds", {"--seconds", "-0.5"}, "'-0.5'"},
    BadCase{"SecondsNotANumber", {"--seconds", "nan"}, "'nan'"},
    BadCase{"InfiniteSeconds", {"--seconds", "inf"}, "'inf'"}),
    [](const auto& info) { return info.param.name; });

TEST(CommandLine, UsageGivesEveryOptionItsOwnLine) {
    const std::string usage = CommandLine::usage();
    // Value names are part of the search text, so the usage must show "--frames N" and not merely
    // "--frames".
    for (const char* option : {"--headless", "--realtime", "--fixed-step", "--frames N", "--seconds S", "--script FILE",
                               "--screenshot FILE", "--data-dir DIR", "--settings FILE", "--content DIR", "--help"}) {
        // A fresh stream for each option, because the search below reads it to the end. A match
        // must start the line with two spaces and have a space after the option, so a mention in
        // another option's description does not count, nor does a longer name with the same
        // beginning.
        std::istringstream lines(usage);
        int found = 0;
        for (std::string line; std::getline(lines, line);)
            if (line.find(std::string("  ") + option + " ") == 0) ++found;
        EXPECT_EQ(found, 1) << option;
    }
}

}  // namespace
