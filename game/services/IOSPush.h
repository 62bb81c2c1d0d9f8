#pragma once
// IOSPush: the daily reminders. When the game goes to the background it asks the device's
// notification service (engine::Platform::notifications()) for a daily reminder at 12:00 with
// the first reminder text. A request for an hour that is no time of day (the second request
// asks for hour 25) is logged and skipped. Reminders share one id, so pausing again replaces the
// reminder rather than adding one.
//
// On a persistent object of the first scene.

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/scene/Component.h"

class IOSPush final : public engine::Component {
    ENGINE_COMPONENT(IOSPush)
public:
    // STR::Push1 and STR::Push2 in the current language, taken when created.
    std::vector<std::string> pushmessage;

    // Today (local time) at `hour`:00:00; an hour outside 0 to 23 is logged and nothing is asked.
    void NotificationMessage(const std::string& message, int hour, bool isRepeatDay);
    // Hands the request to the device's notification service.
    void NotificationMessage(const std::string& message, const engine::DateTime& newDate, bool isRepeatDay);
    // Removes the scheduled reminders.
    void CleanNotification();

    static constexpr int kReminderId = 1;

protected:
    void onCreated() override;
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
};
