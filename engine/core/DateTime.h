#pragma once
// DateTime: a calendar date and time of day with millisecond resolution and no time zone of its
// own (like a wall clock's reading). The save holds dates as text in one fixed form, kTextFormat,
// which every date written parses back to the same second whatever the machine's locale.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/TimeSpan.h"

namespace engine {

class DateTime {
public:
    // "yyyy/MM/dd HH:mm:ss": the form of every date the game stores as text.
    static constexpr std::string_view kTextFormat = "yyyy/MM/dd HH:mm:ss";

    DateTime() = default;  // 0001/01/01 00:00:00
    // Parts outside their range carry over like a clock's would: month 13 is January of the next
    // year, 30 February is 1 or 2 March, hour 24 is midnight of the next day.
    static DateTime fromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              int millisecond = 0);
    // Milliseconds since 0001/01/01 00:00:00 (the calendar is proleptic Gregorian).
    static DateTime fromTicks(std::int64_t milliseconds) { return DateTime(milliseconds); }
    std::int64_t ticks() const { return ms_; }

    int year() const;
    int month() const;      // 1..12
    int day() const;        // 1..31
    int dayOfYear() const;  // 1..366
    int dayOfWeek() const;  // 0 Sunday .. 6 Saturday
    int hour() const;
    int minute() const;
    int second() const;
    int millisecond() const;
    DateTime date() const;  // the same day at midnight

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);  // 0 for a month outside 1..12

    DateTime addMilliseconds(std::int64_t ms) const { return DateTime(ms_ + ms); }
    // Fractions are rounded to the nearest millisecond.
    DateTime addSeconds(double s) const { return addMilliseconds(std::llround(s * 1000.0)); }
    DateTime addMinutes(double m) const { return addSeconds(m * 60.0); }
    DateTime addHours(double h) const { return addSeconds(h * 3600.0); }
    DateTime addDays(double d) const { return addSeconds(d * 86400.0); }

    // Formats with the tokens yyyy, MM, dd, HH, mm, ss, fff (zero-padded to their length); every
    // other character is copied, so "yyyy:MM:dd" gives "2024:02:29".
    std::string format(std::string_view pattern) const;
    std::string toText() const { return format(kTextFormat); }
    // Parses text written by format(pattern) with the same pattern: each token takes exactly its
    // length in digits, other characters must match, and the whole text must be used. Parts the
    // pattern lacks are the start of their range (year 1, January, the 1st, midnight). Nothing when
    // the text doesn't match or names an impossible date (30 February, hour 24). Never throws.
    static std::optional<DateTime> parse(std::string_view text, std::string_view pattern = kTextFormat);

    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return {a.ms_ - b.ms_}; }
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(std::int64_t ms) : ms_(ms) {}
    std::int64_t ms_ = 0;
};

}  // namespace engine
