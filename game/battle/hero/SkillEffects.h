#pragma once
// The seven Hero skills, each a small override of Skill::SkillBasic. They share one file because
// they change together: each is one line of the same effect table, with n the stack count after
// the pick and a0, a1 the row's first two amounts (single-precision floats throughout).
//
//   SkillHp         Activate after each pick: CurrentHp = clamp(maxhp x a0/100 x n + CurrentHp, 0, maxhp)
//   SkillAddHo      Activate after each pick: maxhp = hp x (a0/100 x n + 1), CurrentHp = maxhp
//   SkillAddDamage  read by the gun controller at every loading: damage x (1 + a0/100 x n)
//   SkillGold       each pick also sets HeroData.Gold = 1 (the gold factors read the stack)
//   SkillBullet     each pick adds 4 spare magazines and does not raise the stack count
//   SkillDodge      Activate at each level start: HeroData.Dodge = a0/10 x n
//   SkillSeckill    Activate at each level start: the instant-kill interval m_Time
//                   = clamp(a0 - 3 x a1 x max(n - 1, 0), 0, a0) seconds (whole-number arithmetic);
//                   OnUpdate adds the step time to waittime; OnExit answers true (and restarts
//                   the wait) once waittime has reached m_Time.

#include "game/battle/hero/SkillBasic.h"

namespace Skill {

class SkillHp final : public SkillBasic {
public:
    explicit SkillHp(const ::SkillData& row) { skillBasic(row); }
    void Activate() override;
};

class SkillAddHo final : public SkillBasic {
public:
    explicit SkillAddHo(const ::SkillData& row) { skillBasic(row); }
    void Activate() override;
};

class SkillAddDamage final : public SkillBasic {
public:
    explicit SkillAddDamage(const ::SkillData& row) { skillBasic(row); }
};

class SkillGold final : public SkillBasic {
public:
    explicit SkillGold(const ::SkillData& row) { skillBasic(row); }
    void OverlayData() override;
};

class SkillBullet final : public SkillBasic {
public:
    static constexpr int kMagazinesPerPick = 4;
    explicit SkillBullet(const ::SkillData& row) { skillBasic(row); }
    void OverlayData() override;
};

class SkillDodge final : public SkillBasic {
public:
    explicit SkillDodge(const ::SkillData& row) { skillBasic(row); }
    void Activate() override;
};

class SkillSeckill final : public SkillBasic {
public:
    explicit SkillSeckill(const ::SkillData& row) { skillBasic(row); }
    void Activate() override;
    void OnUpdate(float stepSeconds) override { waittime += stepSeconds; }
    bool OnExit() override;

    float m_Time = 0.0f;    // seconds between two instant kills
    float waittime = 0.0f;  // seconds since the last one; runs on across the run's levels
};

}  // namespace Skill
