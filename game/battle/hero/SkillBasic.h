#pragma once
// Skill::SkillBasic: the base of the seven Hero skills. A skill is made from its row of the skill
// table (SkillData): the row's chances ("30+10+5") and amounts ("30|2") are parsed once, and the
// stack count starts at 0. Picks raise the count through OverlayData; the effect itself is applied
// by Activate (when the skill manager or the gun controller asks), by OnUpdate and OnExit (the
// instant kill's timer), or read where it is used (the gun controller, the body, the results).
//
// Owned by Skill::SkillMananger's list for the whole Hero run; main thread only.

#include <string>
#include <vector>

#include "game/core/data/ClassEnumHeroData.h"
#include "game/core/data/SkillData.h"
#include "game/core/data/SkillType.h"

class PlayerMove;

namespace Skill {

class SkillBasic {
public:
    virtual ~SkillBasic() = default;

    // Fills the skill from `skillData` (every skill's constructor runs it).
    void skillBasic(const ::SkillData& skillData);

    virtual void OnStart() {}
    virtual void Activate() {}
    // One physics step of `stepSeconds` has passed.
    virtual void OnUpdate(float /*stepSeconds*/) {}
    virtual bool OnExit() { return false; }
    // One more pick of this skill.
    virtual void OverlayData() { count += 1; }

    int GetCount() const { return count; }
    const std::vector<int>& GetaddData() const { return addData; }
    // The i-th amount; 0, with one log line, when the row has fewer (a data error).
    int amount(std::size_t i) const;
    // probablityData[0] + probablityData[i] x i, or 0 when probablityData[1] is 0 (unused).
    float RefProbability(int i) const;

    ::SkillType GameType{};
    std::string Probability;
    std::string Number;
    int count = 0;
    std::vector<int> probablityData;
    std::vector<int> addData;
    PlayerMove* playerBasic = nullptr;  // the body when made; not read, and not kept valid
    ClassEnum::HeroData* HeroData = nullptr;  // the run record when made (owned by the manager)
};

// Splits `text` at `separator` and reads each part as a decimal integer. A part that is empty or
// not a number is a data error: one log line naming the skill row and the part, and 0 in its place.
std::vector<int> parseSkillNumbers(const std::string& text, char separator, ::SkillType type);

}  // namespace Skill
