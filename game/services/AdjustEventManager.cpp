/*
 * Turns an event kind into the token of its EventData row and sends it with its parameters through
 * the attached SDK. The static call resolves that SDK and passes it on to the overload that does
 * the work. Without an SDK the event is dropped, not queued, so attaching must come first.
 */
#include "game/services/AdjustEventManager.h"

#include "engine/core/Log.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/IdMask.h"
#include "game/core/data/Data.h"

engine::AnalyticsSdk* AdjustEventManager::sdk_ = nullptr;

namespace {

// Purchase order ids identify a payment; the log shows them only masked.
bool isSecret(const std::string& key) { return key == "order_id"; }

}  // namespace

void AdjustEventManager::AdjustEvent(AdjustEventType id, const Pairs& list) {
    if (!sdk_) {
        engine::log::warning(engine::log::concat("analytics: no SDK attached; event ", static_cast<int>(id), " dropped"));
        return;
    }
    AdjustEvent(*sdk_, id, list);
}

void AdjustEventManager::AdjustEvent(engine::AnalyticsSdk& sdk, AdjustEventType id, const Pairs& list) {
    const EventData* row = nullptr;
    for (const EventData& e : Data::GetEventDatas()) {
        if (e.EventName == id) {
            row = &e;
            break;
        }
    }
    // Without a row there is no token to build the event from, so the call ends before touching
    // the SDK.
    if (!row) {
        engine::log::error(engine::log::concat("analytics: no EventData row for kind ", static_cast<int>(id),
                                               "; event not sent"));
        return;
    }
    engine::AnalyticsEvent event(row->ToKen);
    for (const auto& [key, value] : list) {
        engine::log::chatter(engine::log::concat(key, "   ", isSecret(key) ? engine::maskIdentifier(value) : value));
        // The SDK receives the real value, order ids included; masking applies to the log line
        // above.
        event.addCallbackParameter(key, value);
    }
    sdk.trackEvent(event);
}
