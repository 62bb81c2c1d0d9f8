// WeaponDataMnanger's gun try-out offer: when it is due, and which gun it offers. The clock and
// the count live in this process-wide service in memory only (a restart begins with the last
// offer one day in the past and a count of 0). The offer's panel is the battle's: it is opened by
// its key and filled through WeaponTryOutPanel.

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/data/Data.h"
#include "game/core/guns/WeaponTryOutPanel.h"
#include "game/core/panels/UiBasic.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/panels/UiMananger.h"

namespace {

constexpr int kNeverOffered = 13;  // the Hero run's stand-by gun

int pairedGrade(int grade) {
    switch (grade) {
        case 1: return 2;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        default: return 0;
    }
}

}  // namespace

float WeaponDataMnanger::GetDateTime(const std::string& stnow, const std::string& stcurr) {
    const std::optional<engine::DateTime> now = engine::DateTime::parse(stnow);
    const std::optional<engine::DateTime> then = engine::DateTime::parse(stcurr);
    if (!now || !then) {
        engine::log::warning(engine::log::concat("WeaponDataMnanger: try-out clock \"", stcurr, "\" or \"", stnow,
                                                 "\" is no date; counted as long ago"));
        return std::numeric_limits<float>::infinity();
    }
    return static_cast<float>((*now - *then).totalMinutes());
}

void WeaponDataMnanger::AddUpWave() {
    const std::string now = engine::wallclock::nowLocal().toText();
    if (!_trialWeaponTime.empty() && GetDateTime(now, _trialWeaponTime) <= kTrialGapMinutes) return;
    _addUpWave = std::clamp(_addUpWave + 1, 0, kTrialWins);
}

bool WeaponDataMnanger::TrialWeapon(bool Isvictory) {
    const std::string now = engine::wallclock::nowLocal().toText();
    const bool gapPassed = _trialWeaponTime.empty() || GetDateTime(now, _trialWeaponTime) > kTrialGapMinutes;
    const bool due = Isvictory ? gapPassed && _addUpWave >= kTrialWins : gapPassed;
    if (!due) return false;
    world().setTimeScale(0.0);
    _trialWeaponTime = now;
    _addUpWave = 0;
    UiMananger& panels = UiMananger::Get(world());
    panels.OpenUi(ClassEnum::UIType::UiWeaponTryOut);
    _trialWeaponId = GetWepaonId();
    UiBasic* opened = panels.GetUibasic(ClassEnum::UIType::UiWeaponTryOut);
    auto* offer = dynamic_cast<WeaponTryOutPanel*>(opened);
    if (!offer || _trialWeaponId == 0) {
        // Nothing to show (no template, or no gun to lend): the battle must not stay paused.
        engine::log::error("WeaponDataMnanger: the gun try-out could not be shown; the battle goes on");
        if (offer) opened->Close();
        world().setTimeScale(1.0);
        return false;
    }
    offer->m_Info(_trialWeaponId);
    return true;
}

int WeaponDataMnanger::GetWepaonId() {
    const ::PlayerInfo* p = player();
    const std::optional<GunData> main = p ? Data::GetGunData(p->HandA) : std::nullopt;
    const int target = main ? pairedGrade(main->Grade) : 0;
    std::vector<int> candidates;
    for (const GunData& row : Data::SetGunData())
        if (row.Grade == target && row.ID != kNeverOffered) candidates.push_back(row.ID);
    if (candidates.empty()) {
        engine::log::error(engine::log::concat("WeaponDataMnanger: no gun of grade ", target,
                                               " to offer for the try-out (main gun ", p ? p->HandA : 0, ")"));
        return 0;
    }
    return candidates[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(candidates.size())))];
}
