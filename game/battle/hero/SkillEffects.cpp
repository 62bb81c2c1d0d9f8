/*
 * Turns a skill's parsed amounts and stack count into changes of the shared run record or of its
 * own timer. The count must be raised before Activate runs, since a count of 0 gives no bonus.
 */
#include "game/battle/hero/SkillEffects.h"

#include <algorithm>

namespace Skill {

void SkillHp::Activate() {
    if (!HeroData) return;
    const float share = static_cast<float>(amount(0)) / 100.0f * static_cast<float>(count);
    HeroData->CurrentHp = std::clamp(HeroData->maxhp * share + HeroData->CurrentHp, 0.0f, HeroData->maxhp);
}

void SkillAddHo::Activate() {
    if (!HeroData) return;
    // Starts from hp, not the current maxhp, so picks add up instead of compounding: a0 = 10 gives
    // 110, 120, 130 from 100.
    HeroData->maxhp = HeroData->hp * (static_cast<float>(amount(0)) / 100.0f * static_cast<float>(count) + 1.0f);
    HeroData->CurrentHp = HeroData->maxhp;
}

void SkillGold::OverlayData() {
    count += 1;
    if (HeroData) HeroData->Gold = 1.0f;
}

void SkillBullet::OverlayData() {
    if (HeroData) HeroData->bulletcount += kMagazinesPerPick;
}

void SkillDodge::Activate() {
    if (!HeroData) return;
    HeroData->Dodge = static_cast<float>(amount(0)) / 10.0f * static_cast<float>(count);
}

void SkillSeckill::Activate() {
    const int a0 = amount(0);
    const int a1 = amount(1);
    // With a0 = 30 and a1 = 2 the first three picks give 30, 24 and 18 seconds.
    const int interval = a0 - 3 * a1 * std::max(count - 1, 0);
    m_Time = static_cast<float>(std::clamp(interval, 0, std::max(a0, 0)));
}

bool SkillSeckill::OnExit() {
    if (m_Time > waittime) return false;
    waittime = 0.0f;
    return true;
}

}  // namespace Skill
