// WeaponDataMnanger's count of finished normal battles for the gun try-out offer.

#include <algorithm>
#include <optional>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/battle/WeaponDataMnanger.h"

namespace {

constexpr float kOfferPauseMinutes = 2.0f;  // battles within this of the last offer don't count
constexpr int kMaxCounted = 5;

}  // namespace

// Minutes from stcurr to stnow, with fractions: 12:05:00 against 12:02:30 gives 2.5. The result is
// negative when stcurr is the later time.
float WeaponDataMnanger::GetDateTime(const std::string& stnow, const std::string& stcurr) {
    const std::optional<engine::DateTime> now = engine::DateTime::parse(stnow);
    const std::optional<engine::DateTime> then = engine::DateTime::parse(stcurr);
    if (!now || !then) {
        engine::log::warning(engine::log::concat("WeaponDataMnanger: \"", stnow, "\" or \"", stcurr,
                                                 "\" is not a date; no minutes between them"));
        return 0.0f;
    }
    return static_cast<float>((*now - *then).totalMinutes());
}

void WeaponDataMnanger::AddUpWave() {
    // With no offer time stored, the pause check and its date parsing are skipped. The limit
    // itself still falls inside the pause, so a battle exactly 2 minutes after the offer isn't
    // counted.
    if (!_trialWeaponTime.empty() &&
        GetDateTime(engine::wallclock::nowLocal().toText(), _trialWeaponTime) <= kOfferPauseMinutes)
        return;
    // The count stops at 5: a sixth battle computes 6 and is clamped back.
    _addUpWave = std::clamp(_addUpWave + 1, 0, kMaxCounted);
}
