/*
 * Checks DateTime as text, as a count of milliseconds and as a calendar. Text cases go through
 * format and parse and must return to the same tick, while malformed text must give nothing. The
 * calendar is compared day by day with simple counters, and the remaining tests cover differences,
 * parts out of range and rounding. Parsing is strict where fromParts is lenient: a 29 February in
 * 2023 is refused as text but carried over to 1 March as parts.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/DateTime.h"

namespace {

using engine::DateTime;

struct TextCase {
    std::string name;
    std::string pattern;
    DateTime date;
    std::string text;
    friend void PrintTo(const TextCase& c, std::ostream* os) { *os << c.name; }
};

class DateTimeTextTest : public testing::TestWithParam<TextCase> {};

// The round trip can be exact because each pattern writes out the parts in which its date differs
// from the first day of year one. Parts the pattern leaves out take that day's values, so "07:05"
// parses to 0001/01/01 07:05.
TEST_P(DateTimeTextTest, WritesTheExpectedTextAndParsesItBackToTheSameMoment) {
    const TextCase& c = GetParam();
    EXPECT_EQ(c.date.format(c.pattern), c.text);
    const auto parsed = DateTime::parse(c.text, c.pattern);
    ASSERT_TRUE(parsed.has_value()) << c.text;
    EXPECT_EQ(parsed->ticks(), c.date.ticks());
}

INSTANTIATE_TEST_SUITE_P(DateTime, DateTimeTextTest, testing::Values(
    TextCase{"LeapDay", std::string(DateTime::kTextFormat), DateTime::fromParts(2024, 2, 29, 23, 59, 59), "2024/02/29 23:59:59"},
    TextCase{"EndOfYear", std::string(DateTime::kTextFormat), DateTime::fromParts(1999, 12, 31, 23, 59, 59), "1999/12/31 23:59:59"},
    TextCase{"Midnight", std::string(DateTime::kTextFormat), DateTime::fromParts(2025, 1, 1), "2025/01/01 00:00:00"},
    TextCase{"FirstDay", std::string(DateTime::kTextFormat), DateTime(), "0001/01/01 00:00:00"},
    TextCase{"DayKeyOfLeapDay", "yyyy:MM:dd", DateTime::fromParts(2024, 2, 29), "2024:02:29"},
    TextCase{"Milliseconds", "yyyy-MM-ddTHH:mm:ss.fff", DateTime::fromParts(9999, 12, 31, 23, 59, 59, 999), "9999-12-31T23:59:59.999"},
    TextCase{"TimeOnly", "HH:mm", DateTime::fromParts(1, 1, 1, 7, 5), "07:05"}),
    [](const auto& info) { return info.param.name; });

// Rounding 45.999 seconds would give 46; the text must cut it to 45.
TEST(DateTime, TextFormatDropsMillisecondsAndKeepsTheSecond) {
    const DateTime moment = DateTime::fromParts(2024, 6, 1, 12, 30, 45, 999);
    EXPECT_EQ(DateTime::parse(moment.toText()), DateTime::fromParts(2024, 6, 1, 12, 30, 45));
}

class DateTimeBadTextTest : public testing::TestWithParam<const char*> {};

TEST_P(DateTimeBadTextTest, GivesNothing) { EXPECT_FALSE(DateTime::parse(GetParam()).has_value()) << GetParam(); }

// Year 0 is refused here although tick arithmetic can reach it. "+024" fills four characters, but
// a sign is not a digit, so a general number parser would be too generous.
INSTANTIATE_TEST_SUITE_P(DateTime, DateTimeBadTextTest, testing::Values(
    "2023/02/29 10:00:00",   // not a leap year
    "1900/02/29 10:00:00",   // a century that is not a leap year
    "2024/04/31 10:00:00",
    "2024/13/01 10:00:00",
    "2024/00/10 10:00:00",
    "2024/01/00 10:00:00",
    "0000/01/01 00:00:00",
    "2024/01/01 24:00:00",
    "2024/01/01 12:60:00",
    "2024/01/01 12:00:60",
    "2024/1/01 10:00:00",    // every token takes its full width
    "2024/01/01 10:00:00 ",  // the whole text must be used
    "2024/01/01",
    "2024-01-01 10:00:00",
    "+024/01/01 10:00:00",
    "abcd/ef/gh ij:kl:mn",
    ""));

TEST(DateTime, PatternNamingAPartTwiceNeedsTheSameValue) {
    EXPECT_TRUE(DateTime::parse("2024 2024", "yyyy yyyy").has_value());
    EXPECT_FALSE(DateTime::parse("2024 2025", "yyyy yyyy").has_value());
}

// The product is 62135596800000, far beyond 32 bits, hence the 64-bit literals.
TEST(DateTime, TicksCountMillisecondsFromTheFirstDayOfYearOne) {
    // 719162 days lie between 0001/01/01 and 1970/01/01.
    EXPECT_EQ(DateTime::fromParts(1970, 1, 1).ticks(), 719162LL * 86400000LL);
    EXPECT_EQ(DateTime::fromTicks(1).millisecond(), 1);
}

// Walks every day of eight centuries (four leap-year rules' worth) and checks that each day is the
// successor of the one before in year, month, day, day of the year and day of the week.
TEST(DateTime, ConsecutiveDaysFollowTheGregorianCalendar) {
    // The walk passes 1700, 1800, 1900, 2100, 2200 and 2300, which have no leap day, and 2000,
    // which has one.
    DateTime d = DateTime::fromParts(1600, 1, 1);
    EXPECT_EQ(d.dayOfWeek(), 6);  // 1600/01/01 was a Saturday
    // These counters move forward by plain counting and take just the month lengths from DateTime.
    // Days of the week run from 0 for Sunday to 6 for Saturday.
    int y = 1600, m = 1, day = 1, doy = 1, dow = 6;
    while (y < 2400) {
        d = d.addDays(1);
        dow = (dow + 1) % 7;
        ++doy;
        // Carries from day to month to year: after 1600/02/29 the counter reaches 30, more than
        // 29, and becomes 1 March. The day of the year restarts only with a new year.
        if (++day > DateTime::daysInMonth(y, m)) {
            day = 1;
            if (++m > 12) {
                m = 1;
                ++y;
                doy = 1;
            }
        }
        // Asserting stops at the first wrong day; otherwise one slip could repeat through some
        // 292000 days.
        ASSERT_EQ(d.year(), y);
        ASSERT_EQ(d.month(), m) << y;
        ASSERT_EQ(d.day(), day) << y << "/" << m;
        ASSERT_EQ(d.dayOfYear(), doy) << y << "/" << m << "/" << day;
        ASSERT_EQ(d.dayOfWeek(), dow) << y << "/" << m << "/" << day;
    }
}

struct DayOfYearCase {
    int year, month, day, expected;
};

// 1 March is day 31 + 29 + 1 = 61 in a leap year and 60 in others. The time of 23:59 shows that a
// late hour does not push the count to the next day.
TEST(DateTime, DayOfYearCountsTheLeapDayOnlyInLeapYears) {
    const DayOfYearCase cases[] = {
        {2024, 1, 1, 1},   {2024, 3, 1, 61},  {2023, 3, 1, 60},   {2000, 3, 1, 61},
        {1900, 3, 1, 60},  {2024, 12, 31, 366}, {2023, 12, 31, 365}, {2100, 12, 31, 365},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DateTime::fromParts(c.year, c.month, c.day, 23, 59).dayOfYear(), c.expected)
            << c.year << "/" << c.month << "/" << c.day;
}

TEST(DateTime, DifferenceAcrossNewYearIsTheElapsedTime) {
    const auto before = DateTime::parse("2024/12/31 23:59:00");
    const auto after = DateTime::parse("2025/01/01 00:01:30");
    ASSERT_TRUE(before && after);
    // One minute before midnight plus a minute and a half after it is 150 seconds, or 2.5 minutes.
    // Swapping the operands flips the sign.
    EXPECT_DOUBLE_EQ((*after - *before).totalMinutes(), 2.5);
    EXPECT_DOUBLE_EQ((*before - *after).totalSeconds(), -150.0);
    EXPECT_EQ(before->addHours(12).toText(), "2025/01/01 11:59:00");
    EXPECT_LT(after->dayOfYear(), before->dayOfYear());  // why a day test must also compare years
}

// Carrying works in both directions: month 13 is January of the next year, month 0 is December of
// the year before, and hour 24 is the next midnight.
TEST(DateTime, OutOfRangePartsCarryOver) {
    EXPECT_EQ(DateTime::fromParts(2023, 2, 29), DateTime::fromParts(2023, 3, 1));
    EXPECT_EQ(DateTime::fromParts(2024, 13, 1), DateTime::fromParts(2025, 1, 1));
    EXPECT_EQ(DateTime::fromParts(2024, 0, 1), DateTime::fromParts(2023, 12, 1));
    EXPECT_EQ(DateTime::fromParts(2024, 12, 31, 24), DateTime::fromParts(2025, 1, 1));
}

TEST(DateTime, FractionalSecondsRoundToTheNearestMillisecond) {
    // The double nearest to 1.005 lies just below it, so cutting off the product with 1000 would
    // give 4 milliseconds instead of 5.
    EXPECT_EQ(DateTime().addSeconds(1.005).millisecond(), 5);
    EXPECT_EQ(DateTime().addMinutes(-0.5), DateTime::fromTicks(-30000));
    // One tick before the start is 23:59:59.999 on the last day of year 0. Division that rounds
    // toward zero would land on the wrong day and hour.
    EXPECT_EQ(DateTime::fromTicks(-1).year(), 0);  // before year one still lands on a real day
    EXPECT_EQ(DateTime::fromTicks(-1).hour(), 23);
}

}  // namespace
