#pragma once
// NotificationScheduler: the device's local notification service, as the game may ask of it:
// schedule a reminder, cancel them all. RecordingNotificationScheduler stands in.
//
// The helpers build the time and validate it before anything is scheduled: an hour outside 0-23,
// a minute outside 0-59 or a negative delay is no time at all, so the request is logged and
// skipped (false) instead of rolling over into some other day's hour.

#include <string>

#include "engine/core/DateTime.h"

namespace engine {

struct LocalNotification {
    int id = 0;
    std::string title;
    std::string text;
    DateTime fireAt;           // local time
    bool repeatDaily = false;  // then again every day at the same time of day
};

class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    // Schedules it; one with the same id replaces the earlier one. False when it was refused.
    virtual bool schedule(const LocalNotification& notification) = 0;
    virtual void cancelAll() = 0;

    // Today (the wall clock's local date) at hour:minute.
    bool scheduleAt(int id, const std::string& title, const std::string& text, int hour, int minute, bool repeatDaily);
    // `delaySeconds` from now (the wall clock's local time).
    bool scheduleAfter(int id, const std::string& title, const std::string& text, double delaySeconds,
                       bool repeatDaily = false);
};

}  // namespace engine
