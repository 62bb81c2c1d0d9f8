/*
 * Turns saved amounts and time spans into gold without keeping state; amounts that end as an int
 * are computed in double and then capped or saturated, so large products cannot overflow.
 */
#include "game/core/GameManangerEarnings.h"

#include <cmath>

#include "game/core/save/Currency.h"

namespace gameearnings {

int secondsComponent(engine::TimeSpan span) { return static_cast<int>((span.milliseconds / 1000) % 60); }

int clampToInt(double value) { return currency::toInt(value); }

AwayEarnings awayEarnings(int savedOnlineGold, int savedOffline, double hoursAway) {
    AwayEarnings result;
    result.online = static_cast<float>(savedOnlineGold);
    // Only whole hours count: 2.9 hours gives 2, so 3600 gold is added before the cap.
    const double hours = std::fmax(0.0, std::trunc(hoursAway));
    const double offline = static_cast<double>(savedOffline) + hours * kGoldPerOfflineHour;
    result.offline = offline >= kEarningsCap ? static_cast<int>(kEarningsCap) : clampToInt(offline);
    if (result.online >= kEarningsCap) result.online = kEarningsCap;
    return result;
}

bool onlineStepDue(float pot, engine::TimeSpan sinceLastStep) {
    return pot <= kOnlineAccrualCeiling && secondsComponent(sinceLastStep) >= 1;
}

float onlineStepGold(float goldPerMinute, engine::TimeSpan sinceLastStep) {
    return goldPerMinute / 60.0f * static_cast<float>(secondsComponent(sinceLastStep));
}

int collectedOnlineGold(int times, float pot) {
    // The pot loses its fraction before multiplying: 2 times 10.9 pays 20, not 21.
    return clampToInt(static_cast<double>(times) * std::trunc(static_cast<double>(pot)));
}

}  // namespace gameearnings
