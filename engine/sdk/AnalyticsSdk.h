#pragma once
// AnalyticsSdk: all that the game may ask of the attribution-analytics SDK: events made from a
// token, with callback parameters and an optional revenue. RecordingAnalyticsSdk stands in for it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// One event, built up by the caller and then tracked.
struct AnalyticsEvent {
    AnalyticsEvent() = default;
    explicit AnalyticsEvent(std::string eventToken) : token(std::move(eventToken)) {}

    // Parameters are kept in the order added; the same key twice is sent twice.
    void addCallbackParameter(std::string key, std::string value) {
        callbackParameters.emplace_back(std::move(key), std::move(value));
    }
    void setRevenue(double amount, std::string currencyCode) {
        revenueAmount = amount;
        revenueCurrency = std::move(currencyCode);
    }

    std::string token;
    std::vector<std::pair<std::string, std::string>> callbackParameters;
    std::optional<double> revenueAmount;
    std::string revenueCurrency;  // "USD"; empty without a revenue
};

class AnalyticsSdk {
public:
    virtual ~AnalyticsSdk() = default;
    // Sends the event. An event without a token is refused (logged), as the SDK refuses it.
    virtual void trackEvent(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
