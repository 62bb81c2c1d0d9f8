/*
 * Checks an event, keeps a copy in memory, then builds one JSON line from it for the log.
 */
#include "engine/sdk/RecordingAnalyticsSdk.h"

#include "engine/core/Log.h"

namespace engine {

void RecordingAnalyticsSdk::trackEvent(const AnalyticsEvent& event) {
    if (event.token.empty()) {
        log::warning("analytics: an event without a token was not tracked");
        return;
    }
    events.push_back(event);
    Json line = {{"call", "trackEvent"}, {"token", event.token}};
    Json parameters = Json::array();
    // Each pair becomes its own two-element array, which keeps the order of the parameters.
    for (const auto& [key, value] : event.callbackParameters) parameters.push_back(Json::array({key, value}));
    line["callback_parameters"] = std::move(parameters);
    // The key is left out altogether without a revenue amount, not written as null.
    if (event.revenueAmount) line["revenue"] = {{"amount", *event.revenueAmount}, {"currency", event.revenueCurrency}};
    log_.append(line);
}

}  // namespace engine
