// The ranking fetch, the score and profile updates, the deep-link report and the promotion click
// as their servers receive them, and what a failed or malformed reply leaves behind.

#include "game/core/GameServices.h"
#include "tests/game/services/ServicesFixture.h"

namespace servicestest {
namespace {

using vortane::test::ProgrammedReply;

// Gives the player a known rating, name and avatar before each ranking test, so that request
// bodies can be compared byte for byte.
class RankingTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function. Without this
        // check the lines below would still run and use a player that may not have been set up.
        if (IsSkipped() || HasFatalFailure()) return;
        player().fighting = 1200;
        // The quotes must be escaped in JSON, while the ampersand must pass through unchanged.
        player().RankData.name = "Ann \"A&B\"";
        player().RankData.state = "_0003_4";
    }
    // The ranking body for the current record, byte for byte.
    std::string rankingBody(const std::string& score) const {
        // The score is sent as a string, and country repeats the avatar's value. This helper
        // always writes an advertising id, so a body without one has to be spelled out by the
        // test.
        return R"({"app":"New XQ","device_id":")" + adid() + R"(","rank_name":"战斗力","score":")" + score +
               R"(","name":"Ann \"A&B\"","avatar":"_0003_4","country":"_0003_4"})";
    }
};

TEST_F(RankingTest, FetchStoresTheListAndRunsTheAction) {
    startServices();
    int ran = 0;
    client->GetRankData([&] { ++ran; });
    const auto fetches = waitForRequests("/rank_server/api/get_rank/");

    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(fetches[0].method, "POST");
    EXPECT_EQ(fetches[0].header("Content-Type").value_or(""), "application/json");
    EXPECT_EQ(fetches[0].body, rankingBody("1200"));
    EXPECT_EQ(ran, 1);
    const ClassEnum::RankData& list = game->m_RankData();
    EXPECT_EQ(list.user_rank_data.rank, "3");
    // The name is the one in the server's reply, not the local "Ann", so the player's own row
    // comes from the fetch as well.
    EXPECT_EQ(list.user_rank_data.name, "Tester");
    ASSERT_EQ(list.rank_data.size(), 3u);
    EXPECT_EQ(list.rank_data[0].name, "Alpha");
    EXPECT_EQ(list.rank_data[1].score, "4200");
    EXPECT_TRUE(tips.empty());
}

TEST_F(RankingTest, BodiesBeforeTheAdvertisingIdCarryANullDeviceId) {
    startServices(false);
    // A rating of zero must still be sent, as "0", and not be left out or turned into null.
    player().fighting = 0;
    client->ModeifiScore();
    const auto updates = waitForRequests("/rank_server/api/update_score/");
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].body, R"({"app":"New XQ","device_id":null,"rank_name":"战斗力","score":"0",)"
                               R"("name":"Ann \"A&B\"","avatar":"_0003_4","country":"_0003_4"})");
}

struct RankFailure {
    std::string name;
    ProgrammedReply reply;
};

ProgrammedReply droppedReply() {
    ProgrammedReply r;
    r.drop = true;
    return r;
}

class RankingFailureTest : public RankingTest, public testing::WithParamInterface<RankFailure> {};

TEST_P(RankingFailureTest, ShowsTheTimeOutTipAndKeepsTheOldList) {
    startServices();
    // This first fetch gets the normal reply and fills the list; without it, a kept list could not
    // be told from one that was never loaded. It also shows that a fetch works without an action.
    client->GetRankData(nullptr);
    waitForRequests("/rank_server/api/get_rank/");
    ASSERT_EQ(game->m_RankData().rank_data.size(), 3u);

    // The reset has to come before program, or it would discard the faulty reply. It also forgets
    // the first fetch, so the wait below is for the second one.
    server.reset();
    server.program("/rank_server/api/get_rank/", GetParam().reply);
    const int errorsBefore = log.errorCount();
    int ran = 0;
    client->GetRankData([&] { ++ran; });
    waitForRequests("/rank_server/api/get_rank/");

    EXPECT_EQ(ran, 0);
    // Comparing the whole vector also proves that the tip appears once and that the first fetch
    // gave none.
    EXPECT_EQ(tips, std::vector<std::string>{MyGame::GetStrLanguage(STR::Tip_NetTimeOut)});
    EXPECT_EQ(game->m_RankData().rank_data.size(), 3u) << "the previous list stays";
    EXPECT_EQ(game->m_RankData().rank_data[0].name, "Alpha");
    EXPECT_GT(log.errorCount(), errorsBefore) << "the failure is logged";
}

// The last three replies have status 200, so checking the status is not enough: the body must
// parse, be an object and contain the list. MissingList has a valid player row, yet it still
// counts as a failure.
INSTANTIATE_TEST_SUITE_P(
    Replies, RankingFailureTest,
    testing::Values(RankFailure{"ServerError", {500, "busy"}},
                    RankFailure{"DroppedConnection", droppedReply()},
                    RankFailure{"NonJson", {200, "<html>maintenance</html>", "text/html"}},
                    RankFailure{"NotAnObject", {200, "[1,2]", "application/json"}},
                    RankFailure{"MissingList", {200, R"({"user_rank_data":{"rank":"1"}})", "application/json"}}),
    [](const testing::TestParamInfo<RankFailure>& info) { return info.param.name; });

TEST_F(RankingTest, PaymentsReportTheNewPowerRatingAndProfileUpdatesGoToTheirPath) {
    startServices();
    // A negative amount is a payment. The call itself triggers the score update, with no request
    // to the client here, and the rating goes from 1200 to 1700.
    game->AddGold(-500, 0);
    const auto scores = waitForRequests("/rank_server/api/update_score/");
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].body, rankingBody("1700")) << "a payment raises the rating by the amount paid";

    // The profile update carries the same body as the score update; only the path tells the server
    // which one it is.
    client->ModificationData();
    const auto profiles = waitForRequests("/rank_server/api/update_user_info/");
    ASSERT_EQ(profiles.size(), 1u);
    EXPECT_EQ(profiles[0].method, "POST");
    EXPECT_EQ(profiles[0].body, rankingBody("1700"));
}

// Unlike a failed fetch, a failed score update shows the player no tip.
TEST_F(RankingTest, ScoreUpdateFailureIsLoggedOnly) {
    startServices();
    server.program("/rank_server/api/update_score/", {500, "busy"});
    client->ModeifiScore();
    waitForRequests("/rank_server/api/update_score/");
    EXPECT_TRUE(log.contains("HTTP 500"));
    EXPECT_TRUE(tips.empty());
}

TEST_F(RankingTest, QueryScoreUpdateEscapesItsValuesAndNeedsTheNetwork) {
    startServices();
    // The call made while offline is dropped and not queued: once the network is back, the second
    // call leaves exactly one request.
    reachability->set(engine::NetworkReachability::NotReachable);
    client->LongPassPlayerData();
    settle();
    EXPECT_TRUE(server.requestsTo("/rank_server/api/update_score/").empty());

    reachability->set(engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    client->LongPassPlayerData();
    const auto updates = waitForRequests("/rank_server/api/update_score/");
    ASSERT_EQ(updates.size(), 1u);
    // In the query a space becomes %20 and the rank name is percent-encoded as UTF-8. The JSON
    // body is sent along with it, so the score travels twice.
    EXPECT_EQ(updates[0].query, "app=New%20XQ&device_id=" + engine::url::encodeComponent(adid()) +
                                    "&rank_name=%E6%88%98%E6%96%97%E5%8A%9B&score=1200");
    EXPECT_EQ(updates[0].body, rankingBody("1200"));
}

TEST_F(ServicesTest, DeepLinkIsReportedOnceItWasAccepted) {
    startServices();
    // The link contains &, = and a space on purpose. Unescaped, its ref part would be read as a
    // separate form field; escaped, the whole link stays inside ad. This form encoding writes a
    // space as +, unlike the query of the score update.
    const std::string link = "vortane://open?campaign=spring&ref=a b";
    GameServices::of(world).sendDeepLink(link);
    auto reports = waitForRequests("/event/adtracker/facebook/deeplink/");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].method, "POST");
    EXPECT_EQ(reports[0].header("Content-Type").value_or(""), "application/x-www-form-urlencoded");
    EXPECT_EQ(reports[0].body, "app_name=New+XQ&uid=" + uid() +
                                   "&uid_field=adid&phone_platform=android&ad=vortane%3A%2F%2Fopen%3Fcampaign%3Dspring%26ref%3Da+b");
    // The flag records that the server accepted the report, and the value records which link it
    // was. Both together decide whether the same link is sent again.
    EXPECT_TRUE(player().IsGetDeepLink);
    EXPECT_EQ(player().DeepLinkValue, link);

    client->SendDeepLink(link);
    settle();
    EXPECT_EQ(server.requestsTo("/event/adtracker/facebook/deeplink/").size(), 1u) << "the same link is not resent";

    client->SendDeepLink("vortane://open?campaign=autumn");
    EXPECT_TRUE(player().IsGetDeepLink) << "stays set until the answer";
    // The count includes the first report, so 2 means that the different link caused one new
    // request.
    EXPECT_EQ(waitForRequests("/event/adtracker/facebook/deeplink/").size(), 2u);
}

TEST_F(ServicesTest, RefusedDeepLinkIsSentAgainNextTime) {
    startServices();
    server.program("/event/adtracker/facebook/deeplink/", {500, "busy"});
    client->SendDeepLink("vortane://x");
    waitForRequests("/event/adtracker/facebook/deeplink/");
    // The link is stored even though the report was refused. Only the unset flag lets the same
    // link go out again below.
    EXPECT_FALSE(player().IsGetDeepLink);
    EXPECT_EQ(player().DeepLinkValue, "vortane://x");
    EXPECT_TRUE(log.contains("deep link report: status 500"));

    client->SendDeepLink("vortane://x");
    EXPECT_EQ(waitForRequests("/event/adtracker/facebook/deeplink/").size(), 2u);
}

TEST_F(ServicesTest, PromotionClickAppendsTheAdvertisingIdToTheQuery) {
    startServices(false);
    client->Promote();
    // The routine is already running when Promote returns, before any reply has come.
    EXPECT_TRUE(client->isRoutineRunning("PromotePush"));
    auto clicks = waitForRequests("/pushserver/onelink_click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].method, "POST") << "sent as POST, not Post";
    EXPECT_EQ(clicks[0].query, "media_source=XQ_NEW&app_name=Vortane&") << "no id yet: the address ends with &";
    EXPECT_TRUE(clicks[0].body.empty());
    EXPECT_TRUE(log.contains("上传完成"));

    client->Promote();
    // The first click is still recorded, so the wait is for two and the new one is at index 1. By
    // now the client has had its first frames and knows its advertising id, which is added after
    // the final & without a key.
    clicks = waitForRequests("/pushserver/onelink_click", 2);
    ASSERT_EQ(clicks.size(), 2u);
    EXPECT_EQ(clicks[1].query, "media_source=XQ_NEW&app_name=Vortane&" + adid());
}

}  // namespace
}  // namespace servicestest
