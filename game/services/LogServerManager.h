#pragma once
// LogServerManager: the game's client of the maker's servers. One instance, on a persistent
// object of the first scene (LogServerManager::Instance).
//
// Event server (servers.event):
//   named events   POST /event/  {"event": NeedSend}  for menu actions, guide steps and videos
//   stage records  POST /event/  {"stage": Stage}     at the end of every battle
//   configuration  POST /event/game_configure/        once, when the component is created
// Ranking server (servers.rank): the list fetch, the score and the profile updates, each with a
// PlayrData body. Deep-link tracker (servers.deeplink): a form POST reporting the link the app
// was opened with, once per link. Push server (servers.push): a promotion click.
//
// Every request is its own routine; nothing is queued, retried or timed out. Replies are only
// logged, except the configuration (PlayerInfo::_CrossPromoteOpenWave) and the ranking list
// (GameMananger::m_RankData). A reply that is not JSON or lacks its keys takes the request's
// error path. Identifiers (the advertising id) never reach the log in full.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/scene/Component.h"
#include "game/services/T_LoadData.h"

struct PlayerInfo;
struct PlayrData;

namespace engine {
class Http;
}

class LogServerManager final : public engine::Component {
    ENGINE_COMPONENT(LogServerManager)
public:
    static LogServerManager* Instance() { return instance; }

    // One named event; JSON keys are the field names in this order, empty texts as null where
    // marked.
    struct NeedSend {
        std::string name;
        std::string uid;
        std::string uid_field;
        std::string app_name;
        std::string phone_platform;
        int value = 0;
        int income = 0;
        std::string version;
        std::int64_t created = 0;  // UTC seconds since 1970-01-01
        std::optional<std::string> adid;  // null until the advertising id is known (or when empty)
        // idfa, imei, ad_platform and android_id are always null.
        std::optional<std::string> type;  // null without a log type

        engine::Json toJson() const;
    };

    // The stage record's empty "custom" object.
    struct ZiDingYi {};

    // One stage record; JSON keys in this order.
    struct Stage {
        std::string sid;
        std::string uid;
        std::string app_name;
        std::string uid_field;
        std::int64_t created = 0;
        std::string phone_platform;
        std::string stage_version;
        int time = 0;    // whole seconds since the battle started
        int result = 0;  // the caller's result code
        ZiDingYi custom;

        engine::Json toJson() const;
    };

    // The live record as of the last call that reached it (record()); valid for that call only.
    ::PlayerInfo* PlayerInfo = nullptr;
    std::string url;                     // the event endpoint: the event host + "/event/"
    std::map<std::string, NeedSend> ma;          // the last named-event body: "event"
    std::map<std::string, Stage> StageDic;       // the last stage body: "stage"
    std::string EventName;
    std::string _logType;
    int EventValue = 0;
    int EventIncome = 0;
    std::string PhoneUid = "null";  // the device's unique identifier once started
    std::string PhoneUid_Field = "adid";
    std::string App_name = "New XQ";
    std::string Phone_Platform = "android";
    std::string Version;  // the application's version text, taken when the component starts
    std::string StageLevel;
    int levelTime = 0;
    std::optional<std::string> adid;  // the advertising id as the platform answered it
    std::string LongPalyerEquiUrl;    // the score update by query address
    std::string deepLinkUrl;          // the deep-link tracker's endpoint

    // --- Event server ---------------------------------------------------------------------
    // Sends a named event with an optional log type ("video" for rewarded videos). The body is
    // built at once, so later calls in the same frame send their own bodies.
    void LogStringEvent(std::string name, std::string logType);
    // Sends a stage record: the stage name, whole seconds since GameMananger::LastEnterTime and
    // `value` as the result.
    void LogMissionPassEvent(std::string stage, int value);
    // Starts the configuration download; `action` gets the record after a usable reply.
    void OnClickStartDownload(std::function<void(const T_LoadData&)> action, const std::string& key);
    void Init() {
        EventIncome = 0;
        EventValue = 0;
    }
    void SendUrlMessage() { startRoutine(Post(url)); }
    void SendUrlLevelMessage() { startRoutine(PostLevel(url)); }
    void LogMissionEvent(std::string stage) {
        EventName = std::move(stage);
        startRoutine(Post(url));
    }
    void AB(std::string AdName) {
        EventName = std::move(AdName);
        startRoutine(Post(url));
    }

    // --- Ranking, deep link, promotion ---------------------------------------------------
    // Fetches the ranking list into GameMananger::m_RankData and then runs `action`; on any
    // failure shows the tip STR::Tip_NetTimeOut instead.
    void GetRankData(std::function<void()> action);
    void ModeifiScore();
    void ModificationData();
    // The score update by query address, only while the network is reachable; then marks the
    // rank data initialised in the preferences.
    void LongPassPlayerData();
    // Reports `uri` unless it is the link already reported with success.
    void SendDeepLink(const std::string& uri);
    // Reports a promotion click (the routine "PromotePush").
    void Promote();

    // The current record's bodies, as the next request would send them; exposed for tests.
    PlayrData playrData() const;
    // UTC whole seconds since 1970-01-01 00:00:00 (truncated).
    static std::int64_t UtcSeconds();

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    engine::Routine Post(std::string address);
    engine::Routine PostLevel(std::string address);
    engine::Routine DownloadFile(std::function<void(const T_LoadData&)> action);
    engine::Routine RankData(std::function<void()> action);
    engine::Routine LongPassData(std::string address);
    engine::Routine PostDeepLink(std::string uri);
    engine::Routine PromotePush();
    engine::Routine AwaitAdvertisingId();

    NeedSend makeNeedSend();
    Stage makeStage();
    engine::Http* http() const;
    // The save store's record for this call (refreshing PlayerInfo); null without a store.
    ::PlayerInfo* record();
    const ::PlayerInfo* record() const;
    void rankFailed(const std::string& why);

    static LogServerManager* instance;
    std::string eventHost_;
    std::string rankHost_;
    std::string pushHost_;
};
