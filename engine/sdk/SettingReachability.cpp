/*
 * Reads the starting reachability from the settings, once, at construction.
 */
#include "engine/sdk/SettingReachability.h"

#include "engine/core/Log.h"

namespace engine {

SettingReachability::SettingReachability(const Settings& settings) {
    const int value = settings.getInt("device.reachability", 2);
    // Tested before the cast, as only 0 to 2 have enumerators; returning early leaves the member's
    // default in place.
    if (value < 0 || value > 2) {
        log::warning(log::concat("setting device.reachability: ", value, " is not 0, 1 or 2; using 2"));
        return;
    }
    current_ = static_cast<NetworkReachability>(value);
}

}  // namespace engine
