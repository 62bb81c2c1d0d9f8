/*
 * Records each social call in memory and in the log, with initialisation completing inside the
 * call.
 */
#include "engine/sdk/RecordingSocialSdk.h"

namespace engine {

void RecordingSocialSdk::init(std::function<void()> onInitialized) {
    calls.push_back("init");
    log_.append({{"call", "init"}});
    // Set before the callback runs, so a handler that asks isInitialized() gets true.
    initialized_ = true;
    if (onInitialized) onInitialized();
}

void RecordingSocialSdk::activateApp() {
    calls.push_back("activateApp");
    log_.append({{"call", "activateApp"}});
}

void RecordingSocialSdk::logPurchase(double amount, const std::string& currencyCode, const Json& parameters) {
    // Anything but a JSON object, null included, becomes {}, so the record and the log line both
    // hold an object.
    const Json params = parameters.is_object() ? parameters : Json::object();
    calls.push_back("logPurchase");
    purchases.push_back({amount, currencyCode, params});
    log_.append({{"call", "logPurchase"}, {"amount", amount}, {"currency", currencyCode}, {"parameters", params}});
}

}  // namespace engine
