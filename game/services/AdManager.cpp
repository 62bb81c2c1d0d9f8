/*
 * Publishes the ad front, picks its ad network, hands the platform's analytics to
 * AdjustEventManager and reports an estimated value for watched videos. The report is a routine:
 * it waits for the country lookup, checks the reply, lowers the stored video count, then logs a
 * purchase priced by country. A check that fails before the count is lowered leaves it as it was,
 * so a later run can still use it.
 */
#include "game/services/AdManager.h"

#include <algorithm>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "game/core/data/Data.h"
#include "game/core/save/SaveManangr.h"
#include "game/services/AdjustEventManager.h"
#include "game/services/IronSourceManager.h"
#include "game/services/ServerHosts.h"

AdManager* AdManager::instance = nullptr;

namespace {

constexpr int kVideosPerReport = 10;
constexpr int kMaxVideoCount = 100;
constexpr float kFallbackCpm = 1.0f;

// The reply as IpAndCountry; nothing (with `why`) when it is not a JSON object with a text
// "country".
std::optional<IpAndCountry> readCountry(const std::string& body, std::string& why) {
    std::string error;
    std::optional<engine::Json> json = engine::parseJson(body, &error);
    if (!json || !json->is_object()) {
        why = json ? "not a JSON object" : "not JSON (" + error + ")";
        return std::nullopt;
    }
    auto country = json->find("country");
    if (country == json->end() || !country->is_string()) {
        why = "no text \"country\"";
        return std::nullopt;
    }
    IpAndCountry record;
    record.country = country->get<std::string>();
    // The address is optional: when it is missing or not text, the record keeps its default and
    // the reply still counts.
    if (auto ip = json->find("ip"); ip != json->end() && ip->is_string()) record.ip = ip->get<std::string>();
    return record;
}

}  // namespace

void AdManager::onCreated() {
    synchronousIp();
    instance = this;
    world().keepAcrossLoads(&object());
    if (auto* network = object().getComponent<IronSourceManager>()) {
        network->setEnabled(true);
        AdPlayer = network;
    } else {
        engine::log::error("AdManager: no IronSourceManager on its object; no ads will show");
    }
    if (auto* platform = world().findService<engine::Platform>()) {
        // Remembered so that onDestroyed detaches the same analytics object that was attached
        // here.
        attachedPlatform_ = platform;
        AdjustEventManager::Attach(&platform->analytics());
    }
}

void AdManager::onDestroyed() {
    if (attachedPlatform_) AdjustEventManager::Detach(&attachedPlatform_->analytics());
    // A front created later may have taken over the pointer; destroying this one must not clear
    // it.
    if (instance == this) instance = nullptr;
}

void AdManager::synchronousIp() { startRoutine(synchronousIpTor()); }

// With CPM0 as a price per thousand views, ten videos are worth CPM0 * 10 / 1000, hence the
// division by 100: a rate of 3.2 gives 0.032. The comparison is case-sensitive, so a code in lower
// case misses an upper-case row and gets the fallback, 1.0 / 100 = 0.01.
double AdManager::RevenueOf(const std::string& country) {
    float cpm = kFallbackCpm;
    for (const IPData& row : Data::GetIPDatas()) {
        if (row.upper_country_code == country) {
            cpm = row.CPM0;
            break;
        }
    }
    // The rate is a float in the data; report the decimal it stands for (0.032, not 0.03200000152).
    return engine::floatForJson(cpm / 100.0f);
}

engine::Routine AdManager::synchronousIpTor() {
    auto* http = world().findService<engine::Http>();
    if (!http) {
        engine::log::error("AdManager: no HTTP client; the country lookup is skipped");
        co_return;
    }
    auto request = http->get(ServerHosts::of(world()).event + "/event/country/");
    co_await engine::waitFor(request);
    if (request->statusCode() != 200) {
        engine::log::info(engine::log::concat("AdManager: country lookup got no 200 reply (", request->statusCode(),
                                              request->error().empty() ? "" : ", ", request->error(), ")"));
        co_return;
    }
    std::string why;
    std::optional<IpAndCountry> reply = readCountry(request->body(), why);
    if (!reply) {
        engine::log::warning(engine::log::concat("AdManager: country lookup reply is ", why, "; nothing reported"));
        co_return;
    }
    // Fetched after the wait, not before it, so no pointer to the save record is held across
    // frames.
    SaveManangr* store = SaveManangr::Get();
    if (!store) {
        engine::log::error("AdManager: no save record; the country lookup's answer is dropped");
        co_return;
    }
    ::PlayerInfo& player = store->PlayerInfo();
    // A count of 13 becomes 3, and 4 becomes 0 instead of -6; a stored 130 would come out as 100.
    player._adcount = std::clamp(player._adcount - kVideosPerReport, 0, kMaxVideoCount);

    auto* platform = world().findService<engine::Platform>();
    if (!platform) {
        engine::log::error("AdManager: no platform; the ad value is not reported");
        co_return;
    }
    engine::Json parameters = engine::Json::object();
    parameters["mygame_packagename"] = "com.custom.purchasead";
    platform->social().logPurchase(RevenueOf(reply->country), "USD", parameters);
}
