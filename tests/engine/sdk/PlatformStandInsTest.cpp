/*
 * Exercises the recording and simulated implementations behind engine::Platform without a device:
 * analytics and social calls, device ids, id masking, notifications, deep links, reachability and
 * vibration. Calls go in through the public interfaces, and results are read back from the
 * recorders' vectors, from files in a temporary folder or from captured log text. Where
 * persistence matters, a second object is built on the same path to show what a restart would
 * find. Deep links and advertising id answers come on a later step or dispatch, so those tests
 * call, advance, then check.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "engine/sdk/IdMask.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/RecordingAnalyticsSdk.h"
#include "engine/sdk/RecordingNotificationScheduler.h"
#include "engine/sdk/RecordingSocialSdk.h"
#include "engine/sdk/RecordingVibrator.h"
#include "engine/sdk/SettingReachability.h"
#include "engine/sdk/SimulatedDeepLinkPlugin.h"
#include "engine/sdk/StoredDeviceIds.h"
#include "engine/sdk/Uuid.h"
#include "tests/engine/core/TempFolder.h"

namespace {

// Parses the file as one JSON value per line. A file that can't be read counts as empty text and
// gives an empty list, so callers check the size before they index. A line that doesn't parse
// fails the test but is only left out, and the walk goes on.
std::vector<engine::Json> jsonLines(const std::filesystem::path& file) {
    std::vector<engine::Json> out;
    const std::string text = engine::fileio::readAll(file).value_or("");
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        // On a last line without a newline, end is npos, and npos - start is still larger than
        // what remains, so substr takes the rest of the text.
        auto line = engine::parseJson(text.substr(start, end - start));
        EXPECT_TRUE(line.has_value()) << "not a JSON line: " << text.substr(start, end - start);
        if (line) out.push_back(*line);
        // Without this break npos + 1 would wrap to 0 and the walk would start again at the first
        // line.
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out;
}

TEST(RecordingSdks, KeepEveryCallAndAppendItAsAJsonLineInTheDataFolder) {
    vortane::test::TempFolder data;
    {
        // The platform lives only inside this block, so the files are read after it has been
        // destroyed.
        engine::Platform platform(engine::Settings{}, data.path());
        engine::AnalyticsEvent event("tok123");
        event.addCallbackParameter("id", "双倍奖励");
        // The same key goes in twice on purpose: parameters are an ordered list of pairs, not a
        // map, so both must survive here and in the file.
        event.addCallbackParameter("id", "again");
        platform.analytics().trackEvent(event);
        engine::AnalyticsEvent revenue("rev456");
        revenue.setRevenue(0.25, "USD");
        platform.analytics().trackEvent(revenue);
        platform.analytics().trackEvent(engine::AnalyticsEvent(""));  // refused: no token

        bool initialised = false;
        // The callback is expected to run inside init() itself, so the flag is checked with no
        // frame or dispatch in between.
        platform.social().init([&] { initialised = true; });
        EXPECT_TRUE(initialised);
        EXPECT_TRUE(platform.social().isInitialized());
        platform.social().activateApp();
        platform.social().logPurchase(0.5, "USD", {{"mygame_packagename", "com.custom.purchasead"}});

        auto* analytics = platform.get<engine::RecordingAnalyticsSdk>();
        // Three events were tracked, but the one without a token is neither kept here nor written
        // to the file.
        ASSERT_EQ(analytics->events.size(), 2u);
        EXPECT_EQ(analytics->events[0].callbackParameters.size(), 2u);
        auto* social = platform.get<engine::RecordingSocialSdk>();
        EXPECT_EQ(social->calls, (std::vector<std::string>{"init", "activateApp", "logPurchase"}));
        ASSERT_EQ(social->purchases.size(), 1u);
        EXPECT_EQ(social->purchases[0].currency, "USD");
    }
    const auto analyticsLines = jsonLines(data / engine::Platform::kAnalyticsLogName);
    ASSERT_EQ(analyticsLines.size(), 2u);
    // Comparing the dumped text pins the key order as well as the values: token comes before
    // callback_parameters, which is not alphabetical.
    EXPECT_EQ(engine::dumpJson(analyticsLines[0]),
              R"({"call":"trackEvent","token":"tok123","callback_parameters":[["id","双倍奖励"],["id","again"]]})");
    // An empty parameter list is still written as [], while the revenue key appears only on the
    // event that had setRevenue() called.
    EXPECT_EQ(engine::dumpJson(analyticsLines[1]),
              R"({"call":"trackEvent","token":"rev456","callback_parameters":[],"revenue":{"amount":0.25,"currency":"USD"}})");
    const auto socialLines = jsonLines(data / engine::Platform::kSocialLogName);
    ASSERT_EQ(socialLines.size(), 3u);
    EXPECT_EQ(engine::dumpJson(socialLines[2]),
              R"({"call":"logPurchase","amount":0.5,"currency":"USD","parameters":{"mygame_packagename":"com.custom.purchasead"}})");

    // A second run appends to the same files.
    engine::Platform again(engine::Settings{}, data.path());
    again.social().activateApp();
    // Three lines from the first run plus this one make 4; a file truncated on opening would give
    // 1. The platform is still alive here, so a line has to reach the file without waiting for the
    // destructor.
    EXPECT_EQ(jsonLines(data / engine::Platform::kSocialLogName).size(), 4u);
}

TEST(StoredDeviceIds, AreRandomUuidsKeptAcrossRecreationAndRemadeWhenTheFileIsBad) {
    vortane::test::TempFolder data;
    const auto file = data / engine::StoredDeviceIds::kFileName;
    std::string deviceId, advertisingId;
    {
        engine::StoredDeviceIds ids(file);
        deviceId = ids.deviceUniqueIdentifier();
        advertisingId = ids.advertisingIdentifier();
    }
    EXPECT_TRUE(engine::uuid::isUuid(deviceId));
    // UUID text is grouped 8-4-4-4-12 with hyphens, so index 14 (8+1+4+1) is the first digit of
    // the third group, which holds the version, and index 19 is the first digit of the fourth,
    // which holds the variant.
    EXPECT_EQ(deviceId[14], '4') << "version 4";
    EXPECT_NE(std::string("89ab").find(deviceId[19]), std::string::npos) << "RFC 4122 variant";
    EXPECT_NE(deviceId, advertisingId);
    {
        engine::StoredDeviceIds ids(file);
        EXPECT_EQ(ids.deviceUniqueIdentifier(), deviceId);
        EXPECT_EQ(ids.advertisingIdentifier(), advertisingId);
    }

    // Seeded generators repeat themselves; the system source does not.
    std::mt19937_64 a(7), b(7);
    EXPECT_EQ(engine::uuid::v4(a), engine::uuid::v4(b));
    EXPECT_NE(engine::uuid::v4(), engine::uuid::v4());

    // The text is valid JSON with bad values, one a string that is no UUID and the other not a
    // string at all, so the values themselves have to be checked after parsing.
    ASSERT_TRUE(engine::fileio::writeAtomic(file, R"({"device_id": "not-a-uuid", "advertising_id": 5})"));
    // The capture has to exist before the next line, because the message is logged while the
    // object is being constructed.
    engine::LogCapture capture;
    engine::StoredDeviceIds remade(file, 42);
    EXPECT_TRUE(capture.contains("device-ids.json"));
    EXPECT_TRUE(engine::uuid::isUuid(remade.deviceUniqueIdentifier()));
    EXPECT_NE(remade.deviceUniqueIdentifier(), deviceId);
    engine::StoredDeviceIds reread(file);
    EXPECT_EQ(reread.deviceUniqueIdentifier(), remade.deviceUniqueIdentifier()) << "the rewritten file is kept";
}

TEST(StoredDeviceIds, FifoInPlaceOfTheFileIsLoggedAndReplacedByNewIds) {
    vortane::test::TempFolder data;
    const auto file = data / engine::StoredDeviceIds::kFileName;
    // Stops the test if the FIFO can't be made, since the path would then just be a missing file
    // and the case would prove nothing.
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    engine::LogCapture capture;
    engine::StoredDeviceIds ids(file, 3);  // would wait for a writer forever if it opened the FIFO
    EXPECT_TRUE(capture.contains("a FIFO"));
    EXPECT_TRUE(engine::uuid::isUuid(ids.deviceUniqueIdentifier()));
    // A fresh object can only give the same id if the path now leads to a readable file that holds
    // the new ids.
    EXPECT_EQ(engine::StoredDeviceIds(file).deviceUniqueIdentifier(), ids.deviceUniqueIdentifier());
}

TEST(StoredDeviceIds, AnswerTheAdvertisingIdRequestOnALaterDispatch) {
    engine::StoredDeviceIds ids(std::filesystem::path(), 1);
    // The request is a handle to poll: it stays unfinished until dispatch() runs, so a caller has
    // to hold on to it across at least one dispatch.
    auto request = ids.requestAdvertisingIdentifier();
    EXPECT_FALSE(request->isDone());
    ids.dispatch();
    ASSERT_TRUE(request->isDone());
    EXPECT_EQ(request->result().id, ids.advertisingIdentifier());
    EXPECT_TRUE(request->result().trackingEnabled);

    // With tracking limited the request still finishes, but its result has no id and carries an
    // error text. Callers therefore have to look at the result and not only at isDone().
    ids.setAdTrackingLimited(true);
    auto limited = ids.requestAdvertisingIdentifier();
    ids.dispatch();
    EXPECT_EQ(limited->result().id, "");
    EXPECT_FALSE(limited->result().trackingEnabled);
    EXPECT_FALSE(limited->result().error.empty());
}

TEST(IdMask, NeverShowsAWholeIdentifier) {
    const std::string id = "3f2a9c1e-7b4d-4e8a-9c2f-1a2b3c4d5e6f";
    // The mask is the first four characters, an ellipsis and the full length, here 36.
    EXPECT_EQ(engine::maskIdentifier(id), "3f2a…(36)");
    // Four characters would already be half of this id, so only its length of 8 is shown.
    EXPECT_EQ(engine::maskIdentifier("GPA.1234"), "…(8)");
    EXPECT_EQ(engine::maskIdentifier(""), "(none)");
}

// A time to ask for, which may lie outside the day, and whether scheduleAt() should accept it.
struct TimeCase {
    int hour, minute;
    bool scheduled;
};

TEST(NotificationScheduler, ValidatesTheTimeOfDayAndSchedulesToday) {
    // The fixed clock makes today 1 March 2024, 09:30, so the expected fire times can be written
    // out.
    const engine::ManualWallClock clock(engine::DateTime::fromParts(2024, 3, 1, 9, 30));
    const auto* previous = engine::wallclock::install(&clock);
    engine::RecordingNotificationScheduler notifications;
    // 0:00 and 23:59 are the two ends of the valid range. 0:00 has already passed at 09:30, yet it
    // is accepted and keeps today's date instead of moving to tomorrow.
    const std::vector<TimeCase> cases = {{12, 0, true},   {25, 0, false}, {0, 0, true},  {23, 59, true},
                                         {-1, 0, false},  {12, 60, false}, {12, -1, false}};
    for (const auto& c : cases) {
        engine::LogCapture capture;
        // Emptying the list first lets the size check below count this case alone.
        notifications.cancelAll();
        const bool ok = notifications.scheduleAt(1, "Vortane", "Come back", c.hour, c.minute, true);
        EXPECT_EQ(ok, c.scheduled) << c.hour << ":" << c.minute;
        EXPECT_EQ(capture.contains("no time of day"), !c.scheduled);
        ASSERT_EQ(notifications.scheduled.size(), c.scheduled ? 1u : 0u);
        if (c.scheduled) {
            EXPECT_EQ(notifications.scheduled[0].fireAt, engine::DateTime::fromParts(2024, 3, 1, c.hour, c.minute));
        }
    }
    // The list is empty here, as the last case above was refused after its cancelAll(). Id 2 is
    // added, id 3 is refused for its negative delay, and id 2 is then replaced, which leaves one
    // entry.
    EXPECT_TRUE(notifications.scheduleAfter(2, "Vortane", "Stamina full", 90.0));
    EXPECT_FALSE(notifications.scheduleAfter(3, "Vortane", "never", -1.0));
    EXPECT_TRUE(notifications.scheduleAt(2, "Vortane", "replaced", 8, 5, false));
    EXPECT_EQ(notifications.calls.back(), "schedule 2 2024/03/01 08:05:00");
    ASSERT_EQ(notifications.scheduled.size(), 1u) << "the same id replaces the earlier one";
    EXPECT_EQ(notifications.scheduled[0].text, "replaced");
    notifications.cancelAll();
    EXPECT_TRUE(notifications.scheduled.empty());
    engine::wallclock::install(previous);
}

// Gets its links by sitting on the object whose name is passed to start(); it is never registered
// anywhere.
class LinkHolder : public engine::Component, public engine::DeepLinkReceiver {
    ENGINE_COMPONENT(LinkHolder)
public:
    void receiveUri(const std::string& uri) override { links.push_back(uri); }
    std::vector<std::string> links;
};

TEST(SimulatedDeepLinkPlugin, DeliversTheSettingsLinkOnTheNextFrameToTheNamedObject) {
    engine::World world;
    // The platform is added as a service of the world, so world.step() is what lets a pending link
    // go out.
    auto& platform = world.addService<engine::Platform>(
        engine::Settings(engine::Json{{"device", {{"deeplink", "vortane://promo?campaign=7"}}}}), std::filesystem::path());
    auto* holder = world.createObject("GameMananger")->addComponent<LinkHolder>();
    world.step(1.0 / 60.0);

    platform.deepLinks().start("GameMananger");
    EXPECT_TRUE(holder->links.empty()) << "never inside start()";
    world.step(1.0 / 60.0);
    EXPECT_EQ(holder->links, (std::vector<std::string>{"vortane://promo?campaign=7"}));

    engine::LogCapture capture;
    // An unknown object name is no error for the caller: start() returns as usual and the next
    // frame logs the name.
    platform.deepLinks().start("Nobody");
    world.step(1.0 / 60.0);
    EXPECT_TRUE(capture.contains("\"Nobody\""));
    EXPECT_FALSE(capture.contains("campaign=7")) << "the link's query stays out of the log";

    auto* plugin = platform.get<engine::SimulatedDeepLinkPlugin>();
    plugin->setLink("");  // opened without a link: no answer
    plugin->start("GameMananger");
    world.step(1.0 / 60.0);
    // Still the one link from the first start(). The starts list has 3 entries because a start is
    // recorded even when nothing gets delivered.
    EXPECT_EQ(holder->links.size(), 1u);
    EXPECT_EQ(plugin->starts.size(), 3u);
}

TEST(DeviceStandIns, ReachabilityFromSettingsAndValidatedVibrations) {
    // Only 0 and 1 choose another state here; a missing setting and the unknown value 7 both fall
    // back to the local area network.
    const std::vector<std::pair<engine::Json, engine::NetworkReachability>> cases = {
        {engine::Json::object(), engine::NetworkReachability::ReachableViaLocalAreaNetwork},
        {{{"device", {{"reachability", 0}}}}, engine::NetworkReachability::NotReachable},
        {{{"device", {{"reachability", 1}}}}, engine::NetworkReachability::ReachableViaCarrierDataNetwork},
        {{{"device", {{"reachability", 7}}}}, engine::NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& [settings, expected] : cases)
        EXPECT_EQ(engine::SettingReachability(engine::Settings(settings)).current(), expected) << settings.dump();

    engine::LogCapture capture;
    engine::RecordingVibrator vibrator;
    vibrator.vibrate({0, 50, 0, 0}, -1);
    vibrator.vibrate({0, 50}, 2);   // repeat index past the pattern
    vibrator.vibrate({0, -5}, -1);  // negative length
    // Only the first pattern is kept. The repeat index 2 lies outside a pattern of two entries,
    // whose indices are 0 and 1, and each of the two refusals logs one message.
    ASSERT_EQ(vibrator.calls.size(), 1u);
    EXPECT_EQ(vibrator.calls[0].patternMilliseconds, (std::vector<std::int64_t>{0, 50, 0, 0}));
    EXPECT_EQ(capture.count("vibrator"), 2);

    // Every shot of a headless session vibrates: the history kept is bounded, the count exact.
    for (int i = 0; i < 5000; ++i) vibrator.vibrate({0, i, 0, 0}, -1);
    // The 5000 patterns of the loop, the zero-length pulse of i = 0 included, plus the one
    // accepted earlier. Because old calls may be dropped, read the newest from the back and the
    // total from accepted.
    EXPECT_EQ(vibrator.accepted, 5001);
    EXPECT_LE(vibrator.calls.size(), 2 * engine::RecordingVibrator::kKeptCalls);
    EXPECT_EQ(vibrator.calls.back().patternMilliseconds, (std::vector<std::int64_t>{0, 4999, 0, 0}));
}

}  // namespace
