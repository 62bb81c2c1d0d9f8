/*
 * Sends the game's reports to its servers and reads two answers back: the cross-promotion level
 * and the ranking list. Creation publishes the instance, takes the host names and asks for the
 * configuration; start fills in the version and device id and waits for the advertising id. Each
 * public call starts a routine that builds its request, posts it and waits for the reply. Events
 * and stage records pass their values through shared member fields, which the builders read and
 * then reset. The configuration and ranking replies are checked step by step before the save
 * record or the game manager is changed. No request is repeated here after a failure.
 */
#include "game/services/LogServerManager.h"

#include <limits>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/Http.h"
#include "engine/scene/World.h"
#include "engine/sdk/IdMask.h"
#include "engine/sdk/Platform.h"
#include "game/core/save/PlayerInfoRepair.h"
#include "game/core/GameMananger.h"
#include "game/core/data/JsonReadContext.h"
#include "game/core/MyGame.h"
#include "game/core/data/RecordFields.h"
#include "game/core/save/SaveManangr.h"
#include "game/services/PlayrData.h"
#include "game/services/ServerHosts.h"

LogServerManager* LogServerManager::instance = nullptr;

namespace {

const engine::HttpHeaders kJsonHeader{{"Content-Type", "application/json"}};
constexpr const char* kRankName = "战斗力";
// The configuration request names this fixed project, not App_name.
constexpr const char* kConfigureBody = R"({"app_name":"自己项目名称"})";

// An absent text becomes a JSON null, so the key stays in the body either way.
engine::Json textOrNull(const std::optional<std::string>& text) {
    return text ? engine::Json(*text) : engine::Json(nullptr);
}

bool failed(const engine::HttpRequest& request) { return request.isNetworkError() || request.isHttpError(); }

// Whole seconds between two local times, truncated and kept within int.
int wholeSecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
    // The division drops the fraction towards zero: 1999 ms gives 1 and -1999 ms gives -1. The
    // limits are tested on the 64-bit value, before the cast could lose bits.
    const std::int64_t seconds = (to - from).milliseconds / 1000;
    if (seconds > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (seconds < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(seconds);
}

}  // namespace

// The keys are the server's field names and all of them are written each time. The device fields
// this client does not fill go out as null.
engine::Json LogServerManager::NeedSend::toJson() const {
    engine::Json out = engine::Json::object();
    out["name"] = name;
    out["uid"] = uid;
    out["uid_field"] = uid_field;
    out["app_name"] = app_name;
    out["phone_platform"] = phone_platform;
    out["value"] = value;
    out["income"] = income;
    out["version"] = version;
    out["created"] = created;
    out["adid"] = textOrNull(adid);
    out["idfa"] = nullptr;
    out["imei"] = nullptr;
    out["ad_platform"] = nullptr;
    out["android_id"] = nullptr;
    out["type"] = textOrNull(type);
    return out;
}

engine::Json LogServerManager::Stage::toJson() const {
    engine::Json out = engine::Json::object();
    out["sid"] = sid;
    out["uid"] = uid;
    out["app_name"] = app_name;
    out["uid_field"] = uid_field;
    out["created"] = created;
    out["phone_platform"] = phone_platform;
    out["stage_version"] = stage_version;
    out["time"] = time;
    out["result"] = result;
    // An empty object rather than null, so the key holds an object even though there is nothing to
    // put in it.
    out["custom"] = engine::Json::object();
    return out;
}

// Unix time in whole seconds, taken from the UTC clock so the device's time zone plays no part:
// 1970-01-02 00:00:01 UTC gives 86401.
std::int64_t LogServerManager::UtcSeconds() {
    return (engine::wallclock::nowUtc() - engine::DateTime::fromParts(1970, 1, 1)).milliseconds / 1000;
}

// ---- Life cycle --------------------------------------------------------------------------------

void LogServerManager::onCreated() {
    instance = this;
    // Panels of every scene report through this one client.
    world().keepAcrossLoads(&object());
    const ServerHosts hosts = ServerHosts::of(world());
    eventHost_ = hosts.event;
    rankHost_ = hosts.rank;
    pushHost_ = hosts.push;
    url = hosts.event + "/event/";
    deepLinkUrl = hosts.deeplink + "/event/adtracker/facebook/deeplink/";
    // Started after the hosts are copied, because DownloadFile builds its address from eventHost_.
    // There is no callback; the level only goes into the save record.
    startRoutine(DownloadFile(nullptr));
}

// Version and PhoneUid are filled here and not in onCreated, so a report built before this point
// carries the values those fields started with. Without a platform the version is still set, but
// the device ids are not.
void LogServerManager::onStarted() {
    record();
    Version = ServerHosts::of(world()).version;
    auto* platform = world().findService<engine::Platform>();
    if (!platform) {
        engine::log::error("LogServerManager: no platform; events carry no device ids");
        return;
    }
    PhoneUid = platform->deviceIds().deviceUniqueIdentifier();
    startRoutine(AwaitAdvertisingId());
}

void LogServerManager::onDestroyed() {
    // Guards a newer client that has already taken over the pointer.
    if (instance == this) instance = nullptr;
}

engine::Routine LogServerManager::AwaitAdvertisingId() {
    auto* platform = world().findService<engine::Platform>();
    auto request = platform->deviceIds().requestAdvertisingIdentifier();
    co_await engine::waitFor(request);
    const engine::AdvertisingId& answer = request->result();
    // The id identifies a device, so the log gets only its masked form.
    engine::log::info(engine::log::concat("advertisingId ", engine::maskIdentifier(answer.id), " ",
                                          answer.trackingEnabled ? "True" : "False", " ", answer.error));
    // Until this line runs adid is unset: events carry null, and the ranking query and the
    // promotion address carry an empty id. The answer may itself be empty, which makeNeedSend
    // treats like no id.
    adid = answer.id;
}

engine::Http* LogServerManager::http() const {
    auto* client = world().findService<engine::Http>();
    // The error is logged here once for all callers, which therefore just end their routine on
    // null.
    if (!client) engine::log::error("LogServerManager: no HTTP client; the request is not sent");
    return client;
}

::PlayerInfo* LogServerManager::record() {
    // The save record is looked up anew on each call and the PlayerInfo field refreshed with it.
    // Callers that resume after a wait should call this again rather than keep an older pointer.
    // The result is null when there is no record.
    PlayerInfo = saveRecord(world());
    return PlayerInfo;
}

// The const form does the same lookup but leaves the PlayerInfo field as it was.
const ::PlayerInfo* LogServerManager::record() const { return saveRecord(world()); }

// ---- Named events and stage records -------------------------------------------------------------

void LogServerManager::LogStringEvent(std::string name, std::string logType) {
    // The arguments travel to makeNeedSend through fields, not through the routine's parameters.
    // Two events in a row keep their own names only because Post reads the fields before its first
    // wait; a wait placed ahead of that would send the later name twice.
    EventName = std::move(name);
    _logType = std::move(logType);
    startRoutine(Post(url));
}

void LogServerManager::LogMissionPassEvent(std::string stage, int value) {
    // The value becomes the record's result. It shares EventValue with named events, so it must be
    // consumed by makeStage before another report is built.
    EventValue = value;
    StageLevel = std::move(stage);
    startRoutine(PostLevel(url));
}

// Building an event also uses up the pending values: type, value and income are reset so that the
// next event does not inherit them. After an event of type "video", one logged with an empty type
// goes out with type null. The name is not reset, since each LogStringEvent sets it.
LogServerManager::NeedSend LogServerManager::makeNeedSend() {
    NeedSend send;
    send.name = EventName;
    send.uid = PhoneUid;
    send.uid_field = PhoneUid_Field;
    send.app_name = App_name;
    send.phone_platform = Phone_Platform;
    send.value = EventValue;
    send.income = EventIncome;
    send.version = Version;
    send.created = UtcSeconds();
    if (adid && !adid->empty()) send.adid = *adid;
    if (!_logType.empty()) {
        send.type = _logType;
        _logType.clear();
    }
    EventValue = 0;
    EventIncome = 0;
    return send;
}

LogServerManager::Stage LogServerManager::makeStage() {
    const GameMananger* game = GameMananger::Instance;
    // Both times are local. Entering at 10:00:00 and passing at 10:02:30.700 gives 150 seconds;
    // without a game manager the time is 0.
    levelTime = game ? wholeSecondsBetween(game->LastEnterTime, engine::wallclock::nowLocal()) : 0;
    Stage stage;
    stage.sid = StageLevel;
    stage.uid = PhoneUid;
    stage.app_name = App_name;
    stage.uid_field = PhoneUid_Field;
    stage.created = UtcSeconds();
    stage.phone_platform = Phone_Platform;
    stage.stage_version = Version;
    stage.time = levelTime;
    stage.result = EventValue;
    // A stage record has no income field, but the pending income is cleared with the rest, so the
    // next named event starts from 0.
    EventIncome = 0;
    EventValue = 0;
    levelTime = 0;
    return stage;
}

engine::Routine LogServerManager::Post(std::string address) {
    // Built before the first wait, so it holds this call's values.
    ma.clear();
    ma.emplace("event", makeNeedSend());
    engine::Json body = engine::Json::object();
    body["event"] = ma.at("event").toJson();
    engine::Http* client = http();
    // The pending fields were already used up by makeNeedSend, so without an HTTP client this
    // event is dropped, not kept for later.
    if (!client) co_return;
    auto request = client->post(std::move(address), engine::dumpJson(body), kJsonHeader);
    co_await engine::waitFor(request);
    engine::log::info(engine::log::concat("Status Code: ", request->statusCode()));
    co_await engine::nextFrame();
}

// Works like Post and goes to the same address; the top-level key, "stage" instead of "event", is
// what tells the two bodies apart.
engine::Routine LogServerManager::PostLevel(std::string address) {
    StageDic.clear();
    StageDic.emplace("stage", makeStage());
    engine::Json body = engine::Json::object();
    body["stage"] = StageDic.at("stage").toJson();
    engine::Http* client = http();
    if (!client) co_return;
    auto request = client->post(std::move(address), engine::dumpJson(body), kJsonHeader);
    co_await engine::waitFor(request);
    co_await engine::nextFrame();
}

// ---- Configuration ---------------------------------------------------------------------------------

void LogServerManager::OnClickStartDownload(std::function<void(const T_LoadData&)> action, const std::string&) {
    // The second parameter is ignored: the address is always built from the event host.
    startRoutine(DownloadFile(std::move(action)));
}

engine::Routine LogServerManager::DownloadFile(std::function<void(const T_LoadData&)> action) {
    engine::Http* client = http();
    if (!client) co_return;
    auto request = client->send("Post", eventHost_ + "/event/game_configure/", kConfigureBody);
    co_await engine::waitFor(request);
    // On a failed request the stored level stays as it was and the callback is not called, so a
    // caller must not wait for it as a sign of completion.
    if (failed(*request)) {
        engine::log::info(request->error());
        co_return;
    }
    // By status and size, with a short escaped prefix: the body is the server's text, of any
    // length and content.
    engine::log::error(engine::log::concat("configuration reply: status ", request->statusCode(), ", ",
                                           request->body().size(), " bytes: ", engine::log::excerpt(request->body())));

    ::PlayerInfo* player = record();
    // Used only in the messages below, to say which level stays in force.
    const int previous = player ? player->_CrossPromoteOpenWave : 0;
    std::string parseError;
    std::optional<engine::Json> json = engine::parseJson(request->body(), &parseError);
    // Both pointers point into json, which lives in this routine until it ends. They also record
    // how far the reply could be followed, which decides the wording of the warning.
    const engine::Json* configure = nullptr;
    const engine::Json* crossPromote = nullptr;
    if (json && json->is_object()) {
        if (auto c = json->find("configure"); c != json->end() && c->is_object()) {
            configure = &*c;
            if (auto p = c->find("CrossPromote"); p != c->end()) crossPromote = &*p;
        }
    }
    // A reply such as {"configure":{"CrossPromote":12}} gives 12. A missing key or a value that is
    // not a whole number gives no level, and the stored one is kept.
    std::optional<int> wave = crossPromote ? recordjson::wholeNumber(*crossPromote) : std::nullopt;
    if (!wave) {
        const char* why = !json ? "is not JSON" : !configure ? "has no \"configure\" object"
                                                             : "has no whole number \"configure.CrossPromote\"";
        engine::log::warning(engine::log::concat("configuration reply ", why, "; cross promotion stays at level ",
                                                 previous));
        co_return;
    }
    // The range is checked before the record is written, so a number the server got wrong never
    // reaches the save.
    if (!PlayerInfoRepair::IsValidOpenLevel(*wave)) {
        engine::log::warning(engine::log::concat("configuration reply: CrossPromote ", *wave,
                                                 " is not a level; cross promotion stays at level ", previous));
        co_return;
    }
    if (!player) {
        engine::log::error("LogServerManager: no save record; the configuration is dropped");
        co_return;
    }
    player->_CrossPromoteOpenWave = *wave;
    engine::log::chatter(engine::log::concat("_CrossPromoteOpenWave ", player->_CrossPromoteOpenWave));
    // Called last, when the record already holds the new level, so the callback may read it from
    // there too.
    if (action) action(T_LoadData{T_Data{*wave}});
}

// ---- Ranking -------------------------------------------------------------------------------------

PlayrData LogServerManager::playrData() const {
    const ::PlayerInfo* player = record();
    // Without a save record the player is still reported, with score "0" and an empty name and
    // state. The score is sent as text, not as a number.
    if (!player) return PlayrData(App_name, adid, kRankName, "0", "", "");
    return PlayrData(App_name, adid, kRankName, std::to_string(player->fighting), player->RankData.name,
                     player->RankData.state);
}

// The action runs only after a complete list has been handed to the game manager; on any failure
// it is not called.
void LogServerManager::GetRankData(std::function<void()> action) { startRoutine(RankData(std::move(action))); }

// Shows the same network tip for a failed request and for a reply that cannot be used; only the
// log tells them apart.
void LogServerManager::rankFailed(const std::string& why) {
    if (GameMananger* game = GameMananger::Instance) game->ShowTips(MyGame::GetStrLanguage(STR::Tip_NetTimeOut));
    engine::log::error(why);
}

engine::Routine LogServerManager::RankData(std::function<void()> action) {
    const std::string body = engine::dumpJson(playrData().toJson());
    engine::Http* client = http();
    if (!client) co_return;
    auto request = client->post(rankHost_ + "/rank_server/api/get_rank/", body, kJsonHeader);
    co_await engine::waitFor(request);
    if (failed(*request)) {
        rankFailed(request->error());
        co_return;
    }
    std::string parseError;
    std::optional<engine::Json> json = engine::parseJson(request->body(), &parseError);
    if (!json || !json->is_object()) {
        // The parser's message is empty when the text was valid JSON of another kind, for example
        // an array, and then no brackets are added.
        rankFailed("ranking reply is not a JSON object" + (parseError.empty() ? "" : " (" + parseError + ")"));
        co_return;
    }
    auto own = json->find("user_rank_data");
    auto list = json->find("rank_data");
    // Both parts are required before anything is read, so an incomplete reply leaves the list the
    // game manager already holds in place.
    if (own == json->end() || !own->is_object() || list == json->end() || !list->is_array()) {
        rankFailed("ranking reply lacks \"user_rank_data\" or \"rank_data\"");
        co_return;
    }
    // The reply is read into a local value first and moved over as a whole at the end, so the game
    // manager never holds a half-read list.
    ClassEnum::RankData received;
    JsonReadContext context("ranking reply");
    RecordDescription<ClassEnum::RankData>::fields().read(*json, received, context);
    GameMananger* game = GameMananger::Instance;
    if (!game) {
        engine::log::error("LogServerManager: no game manager; the ranking list is dropped");
        co_return;
    }
    game->m_RankData(std::move(received));
    // The list is stored before this call, so a panel refreshed by the action sees the new
    // ranking.
    if (action) action();
}

// Sends the same body as ModificationData; only the address decides whether the score or the
// user's details are updated.
void LogServerManager::ModeifiScore() { startRoutine(LongPassData(rankHost_ + "/rank_server/api/update_score/")); }

void LogServerManager::ModificationData() {
    startRoutine(LongPassData(rankHost_ + "/rank_server/api/update_user_info/"));
}

// The body is taken from the save record before the wait, so it shows the player as of the call.
// The caller learns nothing of the outcome; a failure is only logged.
engine::Routine LogServerManager::LongPassData(std::string address) {
    const std::string body = engine::dumpJson(playrData().toJson());
    engine::Http* client = http();
    if (!client) co_return;
    auto request = client->post(std::move(address), body, kJsonHeader);
    co_await engine::waitFor(request);
    if (failed(*request)) engine::log::error(request->error());
}

void LogServerManager::LongPassPlayerData() {
    GameMananger* game = GameMananger::Instance;
    // Nothing is sent, and the store is not told, when there is no game manager or GteIsNet
    // answers false.
    if (!game || !game->GteIsNet()) return;
    const ::PlayerInfo* player = record();
    const int fighting = player ? player->fighting : 0;
    // Every value is escaped: the id and the kind must not change the query's shape.
    LongPalyerEquiUrl = rankHost_ + "/rank_server/api/update_score/?app=" + engine::url::encodeComponent(App_name) +
                        "&device_id=" + engine::url::encodeComponent(adid.value_or("")) +
                        "&rank_name=" + engine::url::encodeComponent(kRankName) +
                        "&score=" + std::to_string(fighting);
    // The score travels twice, in the query built above and in the JSON body LongPassData adds. A
    // fighting value of 5200 ends the address with "&score=5200".
    startRoutine(LongPassData(LongPalyerEquiUrl));
    // Runs as soon as the request has been started, without waiting for the server's answer.
    if (SaveManangr* store = SaveManangr::Get()) store->GetIsInitializeRankData(1);
}

// ---- Deep link and promotion ------------------------------------------------------------------------

void LogServerManager::SendDeepLink(const std::string& uri) {
    ::PlayerInfo* player = record();
    if (!player) {
        engine::log::error("LogServerManager: no save record; the deep link is not reported");
        return;
    }
    // PostDeepLink sets the flag on status 200. Until a first report has succeeded it stays unset,
    // so the same link is sent again on the next call; a link that differs from the stored one is
    // always sent.
    if (player->IsGetDeepLink && uri == player->DeepLinkValue) return;
    player->DeepLinkValue = uri;
    startRoutine(PostDeepLink(uri));
}

engine::Routine LogServerManager::PostDeepLink(std::string uri) {
    // The form is filled before the wait and takes over the routine's own copy of the link, so the
    // caller's string need not outlive the call.
    const engine::HttpFields form{{"app_name", App_name},
                                  {"uid", PhoneUid},
                                  {"uid_field", PhoneUid_Field},
                                  {"phone_platform", Phone_Platform},
                                  {"ad", std::move(uri)}};
    engine::Http* client = http();
    if (!client) co_return;
    auto request = client->postForm(deepLinkUrl, form);
    co_await engine::waitFor(request);
    if (request->statusCode() == 200) {
        // The record is fetched again because the one seen before the request may have been
        // replaced while waiting.
        if (::PlayerInfo* player = record()) player->IsGetDeepLink = true;
    }
    engine::log::info(engine::log::concat("deep link report: status ", request->statusCode()));
    co_await engine::nextFrame();
}

void LogServerManager::Promote() { startRoutine(PromotePush(), "PromotePush"); }

// The request has no body; all it says is in the address. Success shows only as a log line, and a
// failure changes nothing in the game.
engine::Routine LogServerManager::PromotePush() {
    // The advertising id follows the query directly, without a key; nothing before it arrived.
    const std::string address = pushHost_ + "/pushserver/onelink_click?media_source=XQ_NEW&app_name=Vortane&" +
                                engine::url::encodeComponent(adid.value_or(""));
    engine::Http* client = http();
    if (!client) co_return;
    auto request = client->send("Post", address);
    co_await engine::waitFor(request);
    if (request->statusCode() == 200) engine::log::chatter("上传完成");
    co_await engine::nextFrame();
}
