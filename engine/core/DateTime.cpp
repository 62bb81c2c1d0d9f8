/*
 * Converts between a single count of milliseconds since 0001/01/01 and calendar parts, and between
 * those parts and text. Reading a part splits the count into a day number and a time of day, both
 * rounded downwards, and turns the day number into a year, month and day. fromParts goes the other
 * way and lets parts out of range carry over. format and parse share one token table, and parse
 * checks ranges itself before it calls fromParts, because nothing would be refused there.
 */
#include "engine/core/DateTime.h"

#include <array>

namespace engine {
namespace {

constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerMinute = 60 * kMsPerSecond;
constexpr std::int64_t kMsPerHour = 60 * kMsPerMinute;
constexpr std::int64_t kMsPerDay = 24 * kMsPerHour;

// Division and remainder that round towards minus infinity, so ticks before 0001/01/01 still fall
// on the right day and hour.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
// For a positive b the result is in [0, b): floorMod(-1, 12) is -1 - (-1 * 12) = 11, where -1 % 12
// is -1.
constexpr std::int64_t floorMod(std::int64_t a, std::int64_t b) { return a - floorDiv(a, b) * b; }

// Days from 1970/01/01 to the given civil date (month 1..12, day may run past the month's end);
// the era-based method, exact over the whole proleptic Gregorian calendar.
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, std::int64_t d) {
    // Years are counted from March here, so January and February belong to the year before and a
    // leap day falls at the year's very end.
    y -= m <= 2;
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yoe = y - era * 400;                                  // [0, 399]
    // 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5 = 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;  // from 1 March
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;          // [0, 146096]
    // An era of 400 years has 146097 days; 719468 is the number of days from 0000/03/01 to
    // 1970/01/01.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    int month;
    int day;
};

// The inverse of daysFromCivil, working in the same years that start in March.
Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing, so the last day of a leap year doesn't spill into
    // the next. For the era's last day, 146096 - 100 + 4 - 1 = 145999, and dividing by 365 gives
    // 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months since March: 0 is March, 10 is January and 11 is February. The last two add the year
    // back in the return below.
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (month <= 2), month, day};
}

// Works out as 306 - 719468 = -719162.
constexpr std::int64_t kDaysBeforeYearOne = daysFromCivil(1, 1, 1);  // negative: 1970 is later

std::int64_t dayNumber(std::int64_t ticks) { return floorDiv(ticks, kMsPerDay); }  // 0 = 0001/01/01
std::int64_t msOfDay(std::int64_t ticks) { return floorMod(ticks, kMsPerDay); }
Civil civilOf(std::int64_t ticks) { return civilFromDays(dayNumber(ticks) + kDaysBeforeYearOne); }

// The values are indexes into the arrays in format and parse, so the order must match theirs and
// Count must stay last.
enum class Field { Year, Month, Day, Hour, Minute, Second, Millisecond, Count };

struct Token {
    std::string_view text;
    Field field;
};

// No token is a prefix of another, so the first match at a position is the only one.
constexpr std::array<Token, 7> kTokens{{
    {"yyyy", Field::Year},
    {"MM", Field::Month},
    {"dd", Field::Day},
    {"HH", Field::Hour},
    {"mm", Field::Minute},
    {"ss", Field::Second},
    {"fff", Field::Millisecond},
}};

const Token* tokenAt(std::string_view pattern, std::size_t at) {
    for (const Token& t : kTokens)
        if (pattern.substr(at, t.text.size()) == t.text) return &t;
    return nullptr;
}

void appendPadded(std::string& out, std::int64_t value, std::size_t width) {
    // The sign is written before the padding and not counted in the width: -5 at width 4 gives
    // "-0005". A number longer than the width is written in full.
    if (value < 0) {
        out += '-';
        value = -value;
    }
    std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

}  // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    // Carry whole years out of the month first so daysFromCivil always sees 1..12.
    const std::int64_t monthIndex = static_cast<std::int64_t>(month) - 1;
    // Month 0 has index -1, which gives December of the year before; month 13 has index 12, which
    // gives January of the year after.
    const std::int64_t y = year + floorDiv(monthIndex, 12);
    const int m = static_cast<int>(floorMod(monthIndex, 12)) + 1;
    // The day is simply added to the month's start, so 30 February runs on into March.
    const std::int64_t days = daysFromCivil(y, m, day) - kDaysBeforeYearOne;
    return DateTime(days * kMsPerDay + hour * kMsPerHour + minute * kMsPerMinute +
                    second * kMsPerSecond + millisecond);
}

int DateTime::year() const { return static_cast<int>(civilOf(ms_).year); }
int DateTime::month() const { return civilOf(ms_).month; }
int DateTime::day() const { return civilOf(ms_).day; }

int DateTime::dayOfYear() const {
    const Civil c = civilOf(ms_);
    return static_cast<int>(daysFromCivil(c.year, c.month, c.day) - daysFromCivil(c.year, 1, 1)) + 1;
}

// 0001/01/01 was a Monday.
int DateTime::dayOfWeek() const { return static_cast<int>(floorMod(dayNumber(ms_) + 1, 7)); }

int DateTime::hour() const { return static_cast<int>(msOfDay(ms_) / kMsPerHour); }
int DateTime::minute() const { return static_cast<int>(msOfDay(ms_) / kMsPerMinute % 60); }
int DateTime::second() const { return static_cast<int>(msOfDay(ms_) / kMsPerSecond % 60); }
int DateTime::millisecond() const { return static_cast<int>(msOfDay(ms_) % kMsPerSecond); }
DateTime DateTime::date() const { return DateTime(ms_ - msOfDay(ms_)); }

bool DateTime::isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::daysInMonth(int year, int month) {
    static constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::string DateTime::format(std::string_view pattern) const {
    const Civil c = civilOf(ms_);
    // In the order of Field, which the lookup below relies on.
    const std::array<std::int64_t, static_cast<int>(Field::Count)> values{
        c.year, c.month, c.day, hour(), minute(), second(), millisecond()};
    std::string out;
    out.reserve(pattern.size() + 4);
    for (std::size_t i = 0; i < pattern.size();) {
        // Matching is greedy from the left: "MMM" gives the two-digit month followed by a plain M.
        if (const Token* t = tokenAt(pattern, i)) {
            appendPadded(out, values[static_cast<int>(t->field)], t->text.size());
            i += t->text.size();
        } else {
            out += pattern[i++];
        }
    }
    return out;
}

std::optional<DateTime> DateTime::parse(std::string_view text, std::string_view pattern) {
    // The defaults for parts the pattern lacks, in the order of Field.
    std::array<int, static_cast<int>(Field::Count)> values{1, 1, 1, 0, 0, 0, 0};
    std::array<bool, static_cast<int>(Field::Count)> seen{};
    std::size_t at = 0;
    for (std::size_t i = 0; i < pattern.size();) {
        const Token* t = tokenAt(pattern, i);
        if (!t) {
            if (at >= text.size() || text[at] != pattern[i]) return std::nullopt;
            ++at;
            ++i;
            continue;
        }
        const std::size_t width = t->text.size();
        // `at` never passes the end of the text, so the subtraction can't wrap around.
        if (text.size() - at < width) return std::nullopt;
        int value = 0;
        for (std::size_t k = 0; k < width; ++k) {
            const char ch = text[at + k];
            if (ch < '0' || ch > '9') return std::nullopt;
            value = value * 10 + (ch - '0');
        }
        const int f = static_cast<int>(t->field);
        // A pattern naming a part twice must see the same value both times.
        if (seen[f] && values[f] != value) return std::nullopt;
        seen[f] = true;
        values[f] = value;
        at += width;
        i += width;
    }
    if (at != text.size()) return std::nullopt;

    const int year = values[0], month = values[1], day = values[2];
    // Year 0 is refused even though four digits can spell it.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return std::nullopt;
    // Milliseconds need no test, since three digits can't exceed 999.
    if (values[3] > 23 || values[4] > 59 || values[5] > 59) return std::nullopt;
    return fromParts(year, month, day, values[3], values[4], values[5], values[6]);
}

}  // namespace engine
