#pragma once
// RecordingNotificationScheduler: the notification service of the headless build and of tests.
// Shows nothing; keeps what is scheduled (a later one with the same id replaces the earlier) and
// a journal of every call.

#include <string>
#include <vector>

#include "engine/sdk/NotificationScheduler.h"

namespace engine {

class RecordingNotificationScheduler final : public NotificationScheduler {
public:
    bool schedule(const LocalNotification& notification) override;
    void cancelAll() override;

    std::vector<LocalNotification> scheduled;  // what would fire, in scheduling order
    std::vector<std::string> calls;            // "schedule 1 2024/03/01 12:00:00 daily", "cancelAll"
};

}  // namespace engine
