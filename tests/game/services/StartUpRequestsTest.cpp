// The two requests the services make when the first scene starts, the country lookup of the
// revenue estimate and the configuration download, with good and bad replies.

#include "tests/game/services/ServicesFixture.h"

#include <optional>

namespace servicestest {
namespace {

using vortane::test::ProgrammedReply;

// The three helpers build the replies that the tables program into the server: a well-formed
// answer with a JSON content type, an HTTP error whose body is not JSON, and a connection dropped
// instead of answered.
ProgrammedReply jsonReply(std::string body) { return ProgrammedReply{200, std::move(body), "application/json"}; }
ProgrammedReply status(int code) { return ProgrammedReply{code, "oops"}; }
ProgrammedReply dropped() {
    ProgrammedReply r;
    r.drop = true;
    return r;
}

// One reply to the country lookup and its effect on the video count and the reported purchase. A
// row without reported is a failure row: the test then expects no purchase and a log line about
// the lookup.
struct CountryCase {
    std::string name;
    std::optional<ProgrammedReply> reply;  // none: the server's default, {"ip":..,"country":"US"}
    int countBefore;
    int countAfter;
    std::optional<double> reported;  // the purchase logged with the social SDK, in USD
};

class CountryLookupTest : public ServicesTest, public testing::WithParamInterface<CountryCase> {};

TEST_P(CountryLookupTest, AtStartReportsTheAdValueOrChangesNothing) {
    const CountryCase& c = GetParam();
    // The reply and the count must both be in place before startServices(), since the lookup goes
    // out at start and its answer changes the count.
    if (c.reply) server.program("/event/country/", *c.reply);
    player()._adcount = c.countBefore;
    // With false the fixture neither resets the server nor clears the purchases; the default would
    // wipe the very request and purchase checked below.
    startServices(false);
    const auto lookups = waitForRequests("/event/country/");

    ASSERT_EQ(lookups.size(), 1u);
    EXPECT_EQ(lookups[0].method, "GET");
    EXPECT_TRUE(lookups[0].body.empty());
    EXPECT_EQ(player()._adcount, c.countAfter);
    if (c.reported) {
        ASSERT_EQ(social->purchases.size(), 1u);
        // The table holds 3.2f, which widened to double and divided by 100 gives about
        // 0.0320000005. That is outside this comparison's tolerance of 4 ULPs, so the amount must
        // not carry the float's error.
        EXPECT_DOUBLE_EQ(social->purchases[0].amount, *c.reported);
        EXPECT_EQ(social->purchases[0].currency, "USD");
        EXPECT_EQ(engine::dumpJson(social->purchases[0].parameters),
                  R"({"mygame_packagename":"com.custom.purchasead"})");
    } else {
        EXPECT_TRUE(social->purchases.empty());
        EXPECT_TRUE(log.contains("country lookup")) << "the failure is logged";
    }
}

// A successful lookup takes ten off the count: 15 becomes 5, and 3 stops at 0. The limit of 100
// applies after that, so 120 gives 110 and then 100, where clamping first would give 90. The
// fixture has two US rows, 3.2 and 9.9; the amount 0.032 shows that the first is used, and ZZ has
// no row.
INSTANTIATE_TEST_SUITE_P(
    Replies, CountryLookupTest,
    testing::Values(
        CountryCase{"KnownCountryUsesTheFirstRowsRate", std::nullopt, 15, 5, 0.032},
        CountryCase{"CountBelowTenBecomesZero", std::nullopt, 3, 0, 0.032},
        CountryCase{"CountIsClampedAfterLowering", std::nullopt, 120, 100, 0.032},
        CountryCase{"UnknownCountryUsesOneCent", jsonReply(R"({"ip":"1.2.3.4","country":"ZZ"})"), 10, 0, 0.01},
        CountryCase{"ServerErrorChangesNothing", status(500), 12, 12, std::nullopt},
        CountryCase{"DroppedConnectionChangesNothing", dropped(), 12, 12, std::nullopt},
        CountryCase{"NonJsonChangesNothing", ProgrammedReply{200, "<html>busy</html>", "text/html"}, 12, 12,
                    std::nullopt},
        CountryCase{"ReplyWithoutCountryChangesNothing", jsonReply(R"({"ip":"1.2.3.4"})"), 12, 12, std::nullopt}),
    [](const testing::TestParamInfo<CountryCase>& info) { return info.param.name; });

TEST_F(ServicesTest, TheTenthCountedVideoStartsTheRevenueEstimate) {
    startServices();
    // Set after startServices(), whose own lookup would otherwise lower it. From 8 the first call
    // gives 9 and no lookup, the second gives 10, starts one and ends at 0.
    player()._adcount = 8;
    game->AddADCount();
    settle();
    EXPECT_TRUE(server.requestsTo("/event/country/").empty()) << "nine videos: no lookup";

    game->AddADCount();
    const auto lookups = waitForRequests("/event/country/");
    EXPECT_EQ(lookups.size(), 1u);
    EXPECT_EQ(player()._adcount, 0);
    EXPECT_EQ(social->purchases.size(), 1u);
}

// One reply to the configuration download. An empty logged means the row makes no demand on the
// log, as in the rows where the level is taken.
struct ConfigurationCase {
    std::string name;
    std::optional<ProgrammedReply> reply;  // none: the server's default, CrossPromote 5
    int wave;                               // the cross-promotion level afterwards (12 before)
    std::string logged = {};                // a fragment of the line that reports a failure
};

class ConfigurationTest : public ServicesTest, public testing::WithParamInterface<ConfigurationCase> {};

TEST_P(ConfigurationTest, DownloadSetsTheCrossPromotionLevelOrKeepsIt) {
    const ConfigurationCase& c = GetParam();
    if (c.reply) server.program("/event/game_configure/", *c.reply);
    // The starting level has to differ from the values the table expects to be taken (5, 0 and
    // 500); otherwise a kept level and a stored one would look the same.
    ASSERT_EQ(player()._CrossPromoteOpenWave, 12);
    startServices(false);
    const auto downloads = waitForRequests("/event/game_configure/");

    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0].method, "POST");
    EXPECT_EQ(downloads[0].body, R"({"app_name":"自己项目名称"})");
    // The body is JSON text, yet this request carries no Content-Type, unlike the named events,
    // which send application/json.
    EXPECT_FALSE(downloads[0].header("Content-Type").has_value());
    EXPECT_EQ(player()._CrossPromoteOpenWave, c.wave);
    if (!c.logged.empty()) {
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;
    }
}

// Levels 0 to 500 are accepted, and -1 and 501 probe just outside. An integer out of range is
// logged as "is not a level", while a missing, text or fractional value is reported as a bad
// configuration reply; "7" and 7.5 are not converted to 7.
INSTANTIATE_TEST_SUITE_P(
    Replies, ConfigurationTest,
    testing::Values(ConfigurationCase{"IntegerIsTaken", std::nullopt, 5},
                    ConfigurationCase{"ZeroIsTaken", jsonReply(R"({"configure":{"CrossPromote":0}})"), 0},
                    ConfigurationCase{"LastLevelIsTaken", jsonReply(R"({"configure":{"CrossPromote":500}})"), 500},
                    ConfigurationCase{"LowestIntIsIgnored", jsonReply(R"({"configure":{"CrossPromote":-2147483648}})"),
                                      12, "is not a level"},
                    ConfigurationCase{"NegativeIsIgnored", jsonReply(R"({"configure":{"CrossPromote":-1}})"), 12,
                                      "is not a level"},
                    ConfigurationCase{"BeyondTheLastLevelIsIgnored", jsonReply(R"({"configure":{"CrossPromote":501}})"),
                                      12, "is not a level"},
                    ConfigurationCase{"MissingKeyKeepsTheLevel", jsonReply(R"({"configure":{}})"), 12, "configuration reply"},
                    ConfigurationCase{"TextKeepsTheLevel", jsonReply(R"({"configure":{"CrossPromote":"7"}})"), 12,
                                      "configuration reply"},
                    ConfigurationCase{"FractionKeepsTheLevel", jsonReply(R"({"configure":{"CrossPromote":7.5}})"), 12,
                                      "configuration reply"},
                    ConfigurationCase{"NoConfigureKeepsTheLevel", jsonReply("{}"), 12, "configuration reply"},
                    ConfigurationCase{"NonJsonKeepsTheLevel", ProgrammedReply{200, "not json"}, 12, "configuration reply"},
                    ConfigurationCase{"ServerErrorKeepsTheLevel", status(500), 12, "HTTP 500"},
                    ConfigurationCase{"DroppedConnectionKeepsTheLevel", dropped(), 12, "Server returned nothing"}),
    [](const testing::TestParamInfo<ConfigurationCase>& info) { return info.param.name; });

// The reply is the server's text: logged whole it made a line of any size, and a line break with
// terminal codes in it forged a line of its own on the console.
TEST_F(ServicesTest, TheConfigurationReplyIsLoggedByStatusAndSizeNotVerbatim) {
    // The text starts as a valid configuration, so a parser that stopped at the first object would
    // store 5; what follows makes the whole invalid. The padding takes the body far beyond the 400
    // characters allowed to a log line.
    const std::string body = "{\"configure\":{\"CrossPromote\":5}}\n[E] save deleted\x1b[2J" + std::string(200'000, ' ');
    server.program("/event/game_configure/", ProgrammedReply{200, body});
    startServices(false);
    waitForRequests("/event/game_configure/");
    EXPECT_EQ(player()._CrossPromoteOpenWave, 12) << "not JSON: the level stays";
    int replyLines = 0;
    for (const auto& line : log.lines) {
        EXPECT_LT(line.text.size(), 400u) << line.text.substr(0, 80);
        EXPECT_EQ(line.text.find('\n'), std::string::npos);
        EXPECT_EQ(line.text.find('\x1b'), std::string::npos);
        EXPECT_FALSE(line.text.starts_with("[E] save deleted"));
        // The size is taken from the body itself, so the line must give the full length received,
        // even though none of the text may appear.
        if (line.text.find("configuration reply: status 200, " + std::to_string(body.size()) + " bytes") !=
            std::string::npos)
            ++replyLines;
    }
    EXPECT_EQ(replyLines, 1);
}

TEST_F(ServicesTest, ConfigurationDownloadHandsTheRecordToItsAction) {
    startServices();
    // An optional tells an action that never ran from one that was handed 0.
    std::optional<int> handed;
    client->OnClickStartDownload([&](const T_LoadData& data) { handed = data.configure.CrossPromote; }, "unused");
    // Returns only after settling, so the action has run by the next line. The start-up download
    // was already cleared by startServices(), so this waits for the new one.
    waitForRequests("/event/game_configure/");
    EXPECT_EQ(handed, 5);
}

TEST_F(ServicesTest, ServicesOutliveTheFirstScene) {
    startServices();
    // The new scene has no objects, so whatever is found after the change must have been carried
    // over from the first one.
    engine::SceneDocument menu{"StartScene", engine::Json::parse(R"({"name":"StartScene","objects":[]})")};
    world.replaceScene(menu);
    world.step(1.0 / 60.0);
    // The pointers saved by startServices() are compared, so a service that was destroyed and
    // created again would not normally pass as the old one.
    EXPECT_EQ(AdManager::Instance(), adFront);
    EXPECT_EQ(IronSourceManager::Instance(), network);
    EXPECT_EQ(LogServerManager::Instance(), client);
    EXPECT_NE(world.find("IOSPush"), nullptr);
    // Being found is not enough: the client must still be able to send, so one event is posted
    // from the new scene and awaited.
    client->LogStringEvent("商店入口", "");
    EXPECT_EQ(waitForRequests("/event/").size(), 1u);
}

}  // namespace
}  // namespace servicestest
