#pragma once
// Skill::SkillMananger: the Hero run and its skills, static members only. A run starts with
// OnEnable (the menu's Hero start, after it set the section's first level): a fresh run record
// (hit points from the hp talent and hp equipment, three spare magazines) and no skills. The
// record and the held skills live across the run's chained level scenes until the next OnEnable.
//
// Callers: the skill pick of the battle screen (AddState, then InfoData), the battle screen at a
// level start without a pick (InfoData), the gun controller (GetSkillobj for the damage and
// instant-kill skills), the body and the scene flow (GetHero), the results (GetSkillobj(Gold)).
// Main thread only.

#include <memory>
#include <vector>

#include "game/battle/hero/SkillBasic.h"
#include "game/core/data/ClassEnumHeroData.h"
#include "game/core/data/SkillType.h"

namespace ClassEnum {

// One held skill: its id and the skill object (owned here, for the run).
struct SkillObj {
    SkillObj(::SkillType type, std::unique_ptr<Skill::SkillBasic> basic)
        : SkillType(type), SkillBasic(std::move(basic)) {}
    ::SkillType SkillType;
    std::unique_ptr<Skill::SkillBasic> SkillBasic;
};

}  // namespace ClassEnum

namespace Skill {

class SkillMananger {
public:
    // A new Hero run: a fresh record and an empty skill list.
    static void OnEnable();
    // Grants `skillType` or stacks it; Hp and AddHp take effect at once. Returns the held skill,
    // or null for an id outside the seven (nothing happens) or a type the skill table lacks
    // (logged; nothing is granted).
    static SkillBasic* AddState(::SkillType skillType);
    // A level starts (after its pick, if any): the dodge and instant-kill skills take effect.
    static void InfoData();
    // The held skill of `type` (first match), or null.
    static SkillBasic* GetSkillobj(::SkillType type);
    // The run record; null before the first run (and after Clear).
    static ClassEnum::HeroData* GetHero() { return HeroData.get(); }
    static const std::vector<ClassEnum::SkillObj>& GetskillObjs() { return skillObjs; }
    // Drops the run and its skills.
    static void Clear();
    // The instant-kill skill's timer, when it is held.
    static void OnUpdate(float stepSeconds);

    static std::unique_ptr<ClassEnum::HeroData> HeroData;
    static std::vector<ClassEnum::SkillObj> skillObjs;

    static constexpr int kStartMagazines = 3;
};

}  // namespace Skill
