// Reminders on going to the background, and identifiers kept out of the log.

#include "tests/game/services/ServicesFixture.h"

#include "game/services/AdjustEventManager.h"

namespace servicestest {
namespace {

TEST_F(ServicesTest, GoingToTheBackgroundSchedulesTheNoonReminderAndSkipsHour25) {
    startServices();
    world.applicationPause(true);
    ASSERT_EQ(notifications->scheduled.size(), 1u);
    const engine::LocalNotification& reminder = notifications->scheduled[0];
    EXPECT_EQ(reminder.text, MyGame::GetStrLanguage(STR::Push1));
    EXPECT_FALSE(reminder.text.empty());
    EXPECT_EQ(reminder.fireAt, engine::DateTime::fromParts(2024, 3, 14, 12, 0, 0));
    EXPECT_TRUE(reminder.repeatDaily);
    // The skipped reminder leaves only this log line, which is why the list above holds a single
    // entry.
    EXPECT_TRUE(log.contains("hour 25 is no time of day"));

    world.applicationPause(false);
    world.applicationPause(true);
    EXPECT_EQ(notifications->scheduled.size(), 1u) << "pausing again replaces the reminder";
    EXPECT_EQ(notifications->calls.size(), 2u) << "one request per pause; resuming asks for nothing";
    // The count equals the applicationPause calls made here, two pauses and one resume, although
    // only the pauses make a request.
    EXPECT_EQ(log.count("Push后台"), 3);
}

TEST_F(ServicesTest, IdentifiersNeverReachTheLogInFull) {
    startServices();
    // The log may show the first four characters of the id. With an id that short, the prefix
    // would be the whole id and the checks below would contradict each other.
    ASSERT_GT(adid().size(), 8u);
    // The 500 replies send the click and the score update down their failure paths, so the log
    // lines written there are searched as well.
    server.program("/pushserver/onelink_click", {500, "busy"});
    server.program("/rank_server/api/update_score/", {500, "busy"});
    client->Promote();
    client->LongPassPlayerData();
    client->SendDeepLink("vortane://x");
    const std::string orderId = "GPA.3371-2214-5521-90877";
    AdjustEventManager::AdjustEvent(AdjustEventType::payment, {{"id", "pack1"}, {"order_id", orderId}});
    settle();

    ASSERT_EQ(analytics->events.size(), 1u);
    // order_id is passed last, so it is the last callback parameter. It has to arrive unshortened
    // here while the log must not hold it.
    EXPECT_EQ(analytics->events[0].callbackParameters.back().second, orderId) << "the SDK still gets it";
    EXPECT_TRUE(log.contains("id   pack1"));
    EXPECT_TRUE(log.contains("advertisingId " + adid().substr(0, 4)));
    for (const auto& line : log.lines) {
        EXPECT_EQ(line.text.find(adid()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(uid()), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(orderId), std::string::npos) << line.text;
    }
}

TEST_F(ServicesTest, AnalyticsKindWithoutARowSendsNothing) {
    startServices();
    // Loading an empty table after the start leaves the lookup for guide_step without a row.
    Data::GetEventDatas({});
    AdjustEventManager::AdjustEvent(AdjustEventType::guide_step, {{"step", "3"}});
    EXPECT_TRUE(analytics->events.empty());
    EXPECT_TRUE(log.contains("no EventData row for kind 700046"));
}

}  // namespace
}  // namespace servicestest
