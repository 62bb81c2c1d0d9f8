/*
 * Schedules a local reminder each time the application is paused. Creation takes the two texts
 * from the language table and keeps the object across scene loads, so the pause handler finds
 * pushmessage filled. The handler makes two requests through the overload taking an hour, which
 * drops impossible hours and turns the others into a date for the overload that talks to the
 * platform.
 */
#include "game/services/IOSPush.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "game/core/MyGame.h"

namespace {

constexpr int kNoonHour = 12;
constexpr int kSecondRequestHour = 25;  // no time of day: this request is always skipped
constexpr const char* kTitle = "Vortane";

}  // namespace

void IOSPush::onCreated() {
    pushmessage = {MyGame::GetStrLanguage(STR::Push1), MyGame::GetStrLanguage(STR::Push2)};
    world().keepAcrossLoads(&object());
    engine::log::chatter("Push开始");
}

void IOSPush::onApplicationPause(bool paused) {
    engine::log::chatter("Push后台");
    if (!paused) return;
    NotificationMessage(pushmessage[0], kNoonHour, true);
    // Hour 25 fails the range check, so this call ends in a warning and leaves the noon reminder
    // alone.
    NotificationMessage(pushmessage[0], kSecondRequestHour, true);
}

void IOSPush::onApplicationQuit() { engine::log::chatter("Push开始退出"); }

void IOSPush::NotificationMessage(const std::string& message, int hour, bool isRepeatDay) {
    if (hour < 0 || hour > 23) {
        engine::log::warning(engine::log::concat("IOSPush: hour ", hour, " is no time of day; reminder not scheduled"));
        return;
    }
    // The date carries no time of day, so a pause at 15:20 with hour 12 yields 12:00 of that same
    // day, a moment already past.
    const engine::DateTime today = engine::wallclock::nowLocal().date();
    NotificationMessage(message, today.addHours(hour), isRepeatDay);
}

void IOSPush::NotificationMessage(const std::string& message, const engine::DateTime& newDate, bool isRepeatDay) {
    auto* platform = world().findService<engine::Platform>();
    if (!platform) {
        engine::log::warning("IOSPush: no notification service; reminder not scheduled");
        return;
    }
    engine::LocalNotification notification;
    notification.id = kReminderId;
    notification.title = kTitle;
    notification.text = message;
    notification.fireAt = newDate;
    notification.repeatDaily = isRepeatDay;
    platform->notifications().schedule(notification);
}

void IOSPush::CleanNotification() {
    if (auto* platform = world().findService<engine::Platform>()) platform->notifications().cancelAll();
}
