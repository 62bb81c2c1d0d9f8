#pragma once
// RecordingSocialSdk: the social SDK of the headless build and of tests. Sends nothing; it is
// initialised at once (the completion runs inside init), and every call is kept in memory and
// appended as a JSON line to its log file:
//   {"call":"init"}  {"call":"activateApp"}
//   {"call":"logPurchase","amount":0.01,"currency":"USD","parameters":{"mygame_packagename":"..."}}

#include <filesystem>
#include <string>
#include <vector>

#include "engine/sdk/JsonLineLog.h"
#include "engine/sdk/SocialSdk.h"

namespace engine {

class RecordingSocialSdk final : public SocialSdk {
public:
    struct Purchase {
        double amount = 0.0;
        std::string currency;
        Json parameters;
    };

    RecordingSocialSdk() = default;  // memory only
    explicit RecordingSocialSdk(std::filesystem::path logFile) : log_(std::move(logFile)) {}

    bool isInitialized() const override { return initialized_; }
    void init(std::function<void()> onInitialized) override;
    void activateApp() override;
    void logPurchase(double amount, const std::string& currencyCode, const Json& parameters) override;

    std::vector<std::string> calls;    // "init", "activateApp", "logPurchase", in order
    std::vector<Purchase> purchases;

private:
    bool initialized_ = false;
    JsonLineLog log_;
};

}  // namespace engine
