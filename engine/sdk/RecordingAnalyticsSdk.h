#pragma once
// RecordingAnalyticsSdk: the analytics SDK of the headless build and of tests. Sends nothing;
// keeps every tracked event in memory and appends it as a JSON line to its log file:
//   {"call":"trackEvent","token":"abc123","callback_parameters":[["id","x"],["type","1"]]}
// with "revenue":{"amount":0.5,"currency":"USD"} when the event carries one.

#include <filesystem>
#include <vector>

#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/JsonLineLog.h"

namespace engine {

class RecordingAnalyticsSdk final : public AnalyticsSdk {
public:
    RecordingAnalyticsSdk() = default;  // memory only
    explicit RecordingAnalyticsSdk(std::filesystem::path logFile) : log_(std::move(logFile)) {}

    void trackEvent(const AnalyticsEvent& event) override;

    std::vector<AnalyticsEvent> events;  // every tracked event, in order

private:
    JsonLineLog log_;
};

}  // namespace engine
