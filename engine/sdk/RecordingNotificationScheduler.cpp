/*
 * Models the pending notifications as a list beside a journal: cancelling empties the first but
 * adds to the second.
 */
#include "engine/sdk/RecordingNotificationScheduler.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

bool RecordingNotificationScheduler::schedule(const LocalNotification& notification) {
    // Erasing before appending moves a rescheduled id to the end: 1, 2, then 1 again leaves 2, 1.
    std::erase_if(scheduled, [&](const LocalNotification& n) { return n.id == notification.id; });
    scheduled.push_back(notification);
    calls.push_back(log::concat("schedule ", notification.id, " ", notification.fireAt.toText(),
                                notification.repeatDaily ? " daily" : ""));
    return true;
}

void RecordingNotificationScheduler::cancelAll() {
    scheduled.clear();
    calls.push_back("cancelAll");
}

}  // namespace engine
