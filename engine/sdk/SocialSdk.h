#pragma once
// SocialSdk: all that the game may ask of the social SDK: initialisation, app activation and
// purchase logging. RecordingSocialSdk stands in for it.

#include <functional>
#include <string>

#include "engine/core/Json.h"

namespace engine {

class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool isInitialized() const = 0;
    // Initialises; `onInitialized` (may be empty) runs once that is done, on the main thread.
    virtual void init(std::function<void()> onInitialized) = 0;
    virtual void activateApp() = 0;
    // `amount` in `currencyCode` ("USD"); `parameters` is a JSON object of named values.
    virtual void logPurchase(double amount, const std::string& currencyCode, const Json& parameters) = 0;
};

}  // namespace engine
