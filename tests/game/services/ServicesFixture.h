#pragma once
// The services as the first scene starts them, against the local test server: a world with the
// application context (settings pointing every server at the test server), the HTTP client and
// the platform stand-ins; the game data loaded in English with small event and country tables of
// the test's own; a clock set to 2024/03/14 23:09:26 local time at UTC+8; the game manager; then
// the services' objects read from content/Scenes/Boot.json.

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/WallClock.h"
#include "engine/loop/AppContext.h"
#include "engine/net/Http.h"
#include "engine/scene/SceneDocument.h"
#include "engine/sdk/Platform.h"
#include "engine/sdk/RecordingAnalyticsSdk.h"
#include "engine/sdk/RecordingNotificationScheduler.h"
#include "engine/sdk/RecordingSocialSdk.h"
#include "engine/sdk/SettingReachability.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/save/SaveManangr.h"
#include "game/services/AdManager.h"
#include "game/services/Components.h"
#include "game/services/IronSourceManager.h"
#include "game/services/LogServerManager.h"
#include "tests/support/TestServer.h"

namespace servicestest {

// 2024/03/14 23:09:26 at UTC+8 is 15:09:26 UTC.
inline engine::DateTime localNow() { return engine::DateTime::fromParts(2024, 3, 14, 23, 9, 26); }
constexpr int kUtcOffsetMinutes = 8 * 60;
constexpr long long kCreated = 1710428966;
constexpr const char* kVersion = "9.9.9";

// The analytics token and description the test gives each kind: "t<kind>" and "d<kind>".
inline std::string tokenOf(int kind) { return "t" + std::to_string(kind); }
inline std::string desOf(int kind) { return "d" + std::to_string(kind); }

class ServicesTest : public vortane::test::TestServerTest {
protected:
    void SetUp() override {
        TestServerTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        static std::atomic<int> counter{0};
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("vortane-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
        engine::log::setMinimumLevel(engine::LogLevel::Info);
        previousClock_ = engine::wallclock::install(&clock);
        EventManager::clearAll();

        std::string error;
        ASSERT_TRUE(MyGame::Create(MyGame::DataAssetPath(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources"),
                                   "English", error))
            << error;
        std::vector<EventData> events;
        for (int kind = 700000; kind <= 700056; ++kind)
            events.push_back(EventData{tokenOf(kind), static_cast<AdjustEventType>(kind), desOf(kind)});
        Data::GetEventDatas(std::move(events));
        Data::GetIPDatas({IPData{3.2f, "us", "US"}, IPData{0.8f, "cn", "CN"}, IPData{9.9f, "us", "US"}});

        engine::Settings settings;
        ASSERT_TRUE(settings.mergeFile(std::filesystem::path(VORTANE_CONTENT_DIR) / "settings.json", error)) << error;
        for (const char* key : {"servers.event", "servers.rank", "servers.deeplink", "servers.push"})
            settings.set(key, server.baseUrl());
        settings.set("app.version", kVersion);
        engine::Paths paths;
        paths.dataDir = dataDir_;
        paths.contentDir = VORTANE_CONTENT_DIR;
        world.addService<engine::AppContext>(engine::CommandLine{}, settings, paths);
        http = &world.addService<engine::Http>();
        platform = &world.addService<engine::Platform>(settings, std::filesystem::path{});
        ads = platform->get<engine::SimulatedAdNetwork>();
        analytics = platform->get<engine::RecordingAnalyticsSdk>();
        social = platform->get<engine::RecordingSocialSdk>();
        reachability = platform->get<engine::SettingReachability>();
        notifications = platform->get<engine::RecordingNotificationScheduler>();
        ASSERT_TRUE(ads && analytics && social && reachability && notifications);
        registerServicesComponents();
        installServices(world);

        game = world.createObject("GameMananger")->addComponent<GameMananger>();
        ASSERT_TRUE(game->playerInfo) << "the save store made the record";
        game->SetTipView([this](const std::string& text) { tips.push_back(text); });
    }

    void TearDown() override {
        engine::wallclock::install(previousClock_);
        EventManager::clearAll();
        Data::Clear();
        engine::log::setMinimumLevel(engine::LogLevel::Warning);
        std::error_code ignored;
        if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ignored);
        TestServerTest::TearDown();
    }

    // Adds the services' objects of the first scene (AdManager with IronSourceManager,
    // LogServerManager, IOSPush), in the scene's order; with `settle`, runs frames until their
    // start-up requests (country lookup, configuration) are answered and then forgets them.
    void startServices(bool settleAndForget = true) {
        auto boot = engine::SceneDocument::read(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/Boot.json");
        ASSERT_TRUE(boot);
        for (const engine::Json& entry : boot->json["objects"]) {
            const std::string name = entry.value("name", "");
            if (name != "AdManager" && name != "LogServerManager" && name != "IOSPush") continue;
            world.attachTree(engine::buildObject(entry, nullptr, "Boot.json"), nullptr, nullptr);
        }
        adFront = AdManager::Instance();
        network = IronSourceManager::Instance();
        client = LogServerManager::Instance();
        ASSERT_TRUE(adFront && network && client);
        if (!settleAndForget) return;
        settle();
        ASSERT_TRUE(client->adid.has_value()) << "the advertising id arrived";
        server.reset();
        social->purchases.clear();
        social->calls.clear();
    }

    // Runs frames until no request is in flight, then two more (routines finish a frame later).
    bool settle() {
        const bool done = stepUntil([&] { return http->activeCount() == 0; });
        world.step(1.0 / 60.0);
        world.step(1.0 / 60.0);
        return done;
    }
    // Runs frames until the server recorded `count` requests to `path`, then settles.
    std::vector<vortane::test::RecordedRequest> waitForRequests(const std::string& path, std::size_t count = 1) {
        stepUntil([&] { return server.requestsTo(path).size() >= count; }, 600);
        settle();
        return server.requestsTo(path);
    }
    // Runs `seconds` of frames of 1/60 s.
    void run(double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) world.step(1.0 / 60.0);
    }

    // A named event's body as the event server must receive it, byte for byte; `adidText` and
    // `typeText` are JSON values ("null" or a quoted text).
    std::string namedEventBody(const std::string& name, const std::string& uidText, const std::string& adidText,
                               const std::string& typeText, const std::string& version = kVersion) const {
        return R"({"event":{"name":")" + name + R"(","uid":")" + uidText +
               R"(","uid_field":"adid","app_name":"New XQ","phone_platform":"android","value":0,"income":0,"version":")" +
               version + R"(","created":)" + std::to_string(kCreated) + R"(,"adid":)" + adidText +
               R"(,"idfa":null,"imei":null,"ad_platform":null,"android_id":null,"type":)" + typeText + "}}";
    }
    static std::string quoted(const std::string& text) { return "\"" + text + "\""; }

    PlayerInfo& player() { return *game->playerInfo; }
    std::string adid() const { return client->adid.value_or(""); }
    std::string uid() { return platform->deviceIds().deviceUniqueIdentifier(); }

    engine::ManualWallClock clock{localNow(), kUtcOffsetMinutes};
    engine::LogCapture log;
    engine::Http* http = nullptr;
    engine::Platform* platform = nullptr;
    engine::SimulatedAdNetwork* ads = nullptr;
    engine::RecordingAnalyticsSdk* analytics = nullptr;
    engine::RecordingSocialSdk* social = nullptr;
    engine::SettingReachability* reachability = nullptr;
    engine::RecordingNotificationScheduler* notifications = nullptr;
    GameMananger* game = nullptr;
    AdManager* adFront = nullptr;
    IronSourceManager* network = nullptr;
    LogServerManager* client = nullptr;
    std::vector<std::string> tips;

private:
    std::filesystem::path dataDir_;
    const engine::WallClock* previousClock_ = nullptr;
};

}  // namespace servicestest
