/*
 * Turns a time of day or a delay into a local fire time and hands the finished notification to the
 * virtual schedule(), whose answer becomes the result.
 */
#include "engine/sdk/NotificationScheduler.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

namespace engine {

bool NotificationScheduler::scheduleAt(int id, const std::string& title, const std::string& text, int hour, int minute,
                                       bool repeatDaily) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        log::warning(log::concat("notification ", id, ": ", hour, ":", minute < 10 && minute >= 0 ? "0" : "", minute,
                                 " is no time of day (hours 0-23, minutes 0-59); not scheduled"));
        return false;
    }
    const DateTime today = wallclock::nowLocal().date();
    // Minutes are added to today's date: 18:30 gives 18 * 60 + 30 = 1110. A time already past is
    // handed on with today's date, not moved to tomorrow.
    return schedule({id, title, text, today.addMinutes(hour * 60.0 + minute), repeatDaily});
}

bool NotificationScheduler::scheduleAfter(int id, const std::string& title, const std::string& text, double delaySeconds,
                                          bool repeatDaily) {
    // NaN compares false with 0 and would pass the sign test alone, so isfinite is needed; zero is
    // accepted.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0.0) {
        log::warning(log::concat("notification ", id, ": a delay of ", delaySeconds, " s is not valid; not scheduled"));
        return false;
    }
    return schedule({id, title, text, wallclock::nowLocal().addSeconds(delaySeconds), repeatDaily});
}

}  // namespace engine
