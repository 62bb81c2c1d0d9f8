#pragma once
// TimeSpan: a signed length of time in whole milliseconds; the difference of two DateTimes. The
// countdowns read both its totals (fractional, "1.5 hours") and its clock parts ("1 h 30 min").

#include <cmath>
#include <cstdint>

namespace engine {

struct TimeSpan {
    std::int64_t milliseconds = 0;

    static constexpr std::int64_t kMillisecondsPerSecond = 1000;
    static constexpr std::int64_t kMillisecondsPerMinute = 60 * kMillisecondsPerSecond;
    static constexpr std::int64_t kMillisecondsPerHour = 60 * kMillisecondsPerMinute;
    static constexpr std::int64_t kMillisecondsPerDay = 24 * kMillisecondsPerHour;

    // Rounded to the nearest millisecond, so 1.005 s is 1005 ms and not 1004.
    static TimeSpan fromSeconds(double s) { return {std::llround(s * 1000.0)}; }
    static TimeSpan fromMinutes(double m) { return fromSeconds(m * 60.0); }
    static TimeSpan fromHours(double h) { return fromSeconds(h * 3600.0); }
    static TimeSpan fromDays(double d) { return fromSeconds(d * 86400.0); }
    // Whole parts; each may be any size and carries over (90 minutes is 1 h 30 min).
    static constexpr TimeSpan fromParts(std::int64_t days, std::int64_t hours, std::int64_t minutes,
                                        std::int64_t seconds, std::int64_t ms = 0) {
        return {days * kMillisecondsPerDay + hours * kMillisecondsPerHour + minutes * kMillisecondsPerMinute +
                seconds * kMillisecondsPerSecond + ms};
    }

    // Totals: the whole span in one unit, with its fraction (90 s is 1.5 minutes).
    double totalSeconds() const { return static_cast<double>(milliseconds) / 1000.0; }
    double totalMinutes() const { return totalSeconds() / 60.0; }
    double totalHours() const { return totalSeconds() / 3600.0; }
    double totalDays() const { return totalSeconds() / 86400.0; }

    // Clock parts, as a stopwatch would show the span: whole days, then hours 0..23, minutes 0..59,
    // seconds 0..59 and milliseconds 0..999 of what is left. A negative span has every part
    // negative or zero (-90 s is -1 min -30 s), so a part never jumps when the span crosses zero.
    constexpr std::int64_t days() const { return milliseconds / kMillisecondsPerDay; }
    constexpr int hours() const { return static_cast<int>(milliseconds / kMillisecondsPerHour % 24); }
    constexpr int minutes() const { return static_cast<int>(milliseconds / kMillisecondsPerMinute % 60); }
    constexpr int seconds() const { return static_cast<int>(milliseconds / kMillisecondsPerSecond % 60); }
    constexpr int millisecondPart() const { return static_cast<int>(milliseconds % kMillisecondsPerSecond); }

    constexpr TimeSpan duration() const { return {milliseconds < 0 ? -milliseconds : milliseconds}; }
    constexpr TimeSpan operator-() const { return {-milliseconds}; }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return {a.milliseconds + b.milliseconds}; }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return {a.milliseconds - b.milliseconds}; }
    friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

}  // namespace engine
