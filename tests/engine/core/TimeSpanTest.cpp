/*
 * Checks how a TimeSpan splits into clock parts and how subtracting two DateTime values yields
 * one. Each table row compares the part getters and the total in minutes, then rebuilds the span
 * with fromParts, so splitting and joining must agree. A negative span carries its sign in the
 * parts themselves: -90 s reads as -1 minute and -30 seconds.
 */
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/TimeSpan.h"

namespace {

using engine::TimeSpan;

// The parts are what is left below the next larger unit, while totalMinutes covers the whole span:
// 25.5 hours are 1 day, 1 hour and 30 minutes, but 1530 total minutes.
struct PartsCase {
    const char* name;
    TimeSpan span;
    long long days;
    int hours, minutes, seconds, ms;
    double totalMinutes;
};

class TimeSpanPartsTest : public testing::TestWithParam<PartsCase> {};

TEST_P(TimeSpanPartsTest, SplitsIntoClockPartsAndTotals) {
    const PartsCase& c = GetParam();
    EXPECT_EQ(c.span.days(), c.days);
    EXPECT_EQ(c.span.hours(), c.hours);
    EXPECT_EQ(c.span.minutes(), c.minutes);
    EXPECT_EQ(c.span.seconds(), c.seconds);
    EXPECT_EQ(c.span.millisecondPart(), c.ms);
    EXPECT_DOUBLE_EQ(c.span.totalMinutes(), c.totalMinutes);
    // The parts add back up to the span.
    EXPECT_EQ(TimeSpan::fromParts(c.days, c.hours, c.minutes, c.seconds, c.ms), c.span);
}

INSTANTIATE_TEST_SUITE_P(TimeSpan, TimeSpanPartsTest, testing::Values(
    PartsCase{"Zero", {0}, 0, 0, 0, 0, 0, 0.0},
    PartsCase{"CountdownOf247Seconds", TimeSpan::fromSeconds(247), 0, 0, 4, 7, 0, 247.0 / 60.0},
    PartsCase{"NinetyMinutesCarry", TimeSpan::fromMinutes(90), 0, 1, 30, 0, 0, 90.0},
    PartsCase{"ExactHour", TimeSpan::fromHours(1), 0, 1, 0, 0, 0, 60.0},
    PartsCase{"JustUnderAnHour", TimeSpan::fromParts(0, 0, 59, 59, 999), 0, 0, 59, 59, 999, 59.99998333333333},
    PartsCase{"DaysAndMore", TimeSpan::fromParts(2, 3, 4, 5, 6), 2, 3, 4, 5, 6, 2 * 1440 + 3 * 60 + 4 + 5.006 / 60},
    PartsCase{"OverTwentyFourHours", TimeSpan::fromHours(25.5), 1, 1, 30, 0, 0, 1530.0},
    // A clock set back: every part is negative or zero, none wraps to a large positive value.
    PartsCase{"NegativeNinetySeconds", TimeSpan::fromSeconds(-90), 0, 0, -1, -30, 0, -1.5},
    PartsCase{"NegativeHalfSecond", TimeSpan::fromSeconds(-0.5), 0, 0, 0, 0, -500, -0.5 / 60},
    PartsCase{"NegativeTwoHours", TimeSpan::fromHours(-2) - TimeSpan::fromSeconds(1), 0, -2, 0, -1, 0, -120.0 - 1.0 / 60}),
    [](const auto& info) { return std::string(info.param.name); });

// From 23:58:30 there are 90 seconds to midnight and one hour after it, hence 1:01:30. Subtracted
// the other way round the parts turn negative, and duration() gives the positive length again.
TEST(TimeSpan, DifferenceOfDatesAcrossMidnightReadsAsClockParts) {
    const auto from = engine::DateTime::fromParts(2024, 12, 31, 23, 58, 30);
    const auto to = engine::DateTime::fromParts(2025, 1, 1, 1, 0, 0);
    const TimeSpan span = to - from;
    EXPECT_EQ(span.hours(), 1);
    EXPECT_EQ(span.minutes(), 1);
    EXPECT_EQ(span.seconds(), 30);
    EXPECT_GT(span.totalHours(), 1.0);
    const TimeSpan back = from - to;
    EXPECT_EQ(back, -span);
    EXPECT_EQ(back.minutes(), -1);
    EXPECT_EQ(back.duration(), span);
}

}  // namespace
