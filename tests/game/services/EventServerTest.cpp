// Named events and stage records as the event server receives them.

#include "tests/game/services/ServicesFixture.h"

#include <algorithm>

namespace servicestest {
namespace {

using vortane::test::RecordedRequest;

// Finds a request by its event name, so that tests need not rely on the order of arrival. The
// closing quote is part of the search, which keeps a name from matching a longer one. The pointer
// leads into the vector passed in, so that vector must outlive it; an absent name gives nullptr.
const RecordedRequest* withName(const std::vector<RecordedRequest>& requests, const std::string& name) {
    for (const auto& r : requests)
        if (r.body.find("\"name\":\"" + name + "\"") != std::string::npos) return &r;
    return nullptr;
}

TEST_F(ServicesTest, EventsBeforeStartCarryNullIdsAndEachCallSendsItsOwnBody) {
    startServices(false);
    // Same frame, before the client's first frame: no device id, advertising id or version yet.
    client->LogStringEvent("转盘入口", "video");
    client->LogStringEvent("任务入口", "");
    const auto events = waitForRequests("/event/", 2);

    ASSERT_EQ(events.size(), 2u);
    const RecordedRequest* first = withName(events, "转盘入口");
    const RecordedRequest* second = withName(events, "任务入口");
    ASSERT_TRUE(first && second);
    // A missing advertising id or type is a bare JSON null, while a present one goes through
    // quoted(). The last argument is empty because no version is known yet.
    EXPECT_EQ(first->body, namedEventBody("转盘入口", "null", "null", quoted("video"), ""));
    EXPECT_EQ(second->body, namedEventBody("任务入口", "null", "null", "null", ""))
        << "the type is used once";
}

TEST_F(ServicesTest, StartedClientSendsTheDeviceAndAdvertisingIds) {
    startServices();
    client->LogStringEvent("商店入口", "");
    const auto events = waitForRequests("/event/");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].method, "POST");
    EXPECT_EQ(events[0].header("Content-Type").value_or(""), "application/json");
    EXPECT_EQ(events[0].body, namedEventBody("商店入口", uid(), quoted(adid()), "null"));
    EXPECT_TRUE(log.contains("Status Code: 200"));
}

TEST_F(ServicesTest, StageRecordCountsWholeSecondsSinceTheBattleStarted) {
    startServices();
    // The fraction shows that seconds are cut and not rounded: 42.7 must be sent as 42, where
    // rounding would give 43.
    game->LastEnterTime = localNow().addSeconds(-42.7);
    client->LogMissionPassEvent("关卡7", 3);
    client->LogStringEvent("进入关卡_Start_8", "");
    const auto posts = waitForRequests("/event/", 2);

    ASSERT_EQ(posts.size(), 2u);
    // Both posts go to the same path, so the stage record is picked out by how its body begins. It
    // has no name field, so withName could not find it.
    auto stage = std::find_if(posts.begin(), posts.end(), [](const RecordedRequest& r) {
        return r.body.rfind(R"({"stage":)", 0) == 0;
    });
    ASSERT_NE(stage, posts.end());
    // The comparison covers the whole body, so key order and the empty custom object count too.
    EXPECT_EQ(stage->body, R"({"stage":{"sid":"关卡7","uid":")" + uid() +
                               R"(","app_name":"New XQ","uid_field":"adid","created":1710428966,)"
                               R"("phone_platform":"android","stage_version":"9.9.9","time":42,"result":3,"custom":{}}})");
    const RecordedRequest* event = withName(posts, "进入关卡_Start_8");
    ASSERT_TRUE(event);
    EXPECT_EQ(event->body, namedEventBody("进入关卡_Start_8", uid(), quoted(adid()), "null"))
        << "the stage's result is not carried into the next event";
}

// One faulty reply and the log text it must leave behind.
struct FailureCase {
    std::string name;
    vortane::test::ProgrammedReply reply;
    std::string logged;
};

class EventFailureTest : public ServicesTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(EventFailureTest, IsLoggedWithItsStatusAndTheClientCarriesOn) {
    startServices();
    server.program("/event/", GetParam().reply);
    client->LogStringEvent("每日签到", "");
    // The log line depends on the reply, so the exchange has to be over before the log is checked.
    waitForRequests("/event/");
    EXPECT_TRUE(log.contains(GetParam().logged));

    // Both resets matter. Without the first, the faulty reply and the old request would remain and
    // the count of 1 would be wrong. Without the second, the NonJson case would pass the last
    // check on its earlier 200 line.
    server.reset();
    log.clear();
    client->LogStringEvent("免费转盘", "");
    EXPECT_EQ(waitForRequests("/event/").size(), 1u);
    EXPECT_TRUE(log.contains("Status Code: 200"));
}

// A reply with drop set gives the client no HTTP status at all, which it logs as status 0.
vortane::test::ProgrammedReply droppedReply() {
    vortane::test::ProgrammedReply r;
    r.drop = true;
    return r;
}

// NonJson expects the same line as a success: the log reports the HTTP status and does not judge
// the body.
INSTANTIATE_TEST_SUITE_P(Replies, EventFailureTest,
                         testing::Values(FailureCase{"ServerError", {500, "busy"}, "Status Code: 500"},
                                         FailureCase{"DroppedConnection", droppedReply(), "Status Code: 0"},
                                         FailureCase{"NonJson", {200, "<html/>", "text/html"}, "Status Code: 200"}),
                         [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

}  // namespace
}  // namespace servicestest
