/*
 * Keeps one run record and one list of held skills, both static, and routes picks and level starts
 * to them. A pick goes through AddState, which finds or makes the skill, raises its stack and
 * fires the two health skills at once. InfoData later fires the dodge and instant-kill skills,
 * whose results depend on the stack reached by then. OnEnable has to run before the first pick,
 * because a skill is tied to the record when it is made.
 */
#include "game/battle/hero/SkillMananger.h"

#include "engine/core/Log.h"
#include "game/battle/hero/SkillEffects.h"
#include "game/core/data/Data.h"
#include "game/core/data/EnumNames.h"
#include "game/core/GameMananger.h"
#include "game/core/save/SaveManangr.h"

namespace Skill {

std::unique_ptr<ClassEnum::HeroData> SkillMananger::HeroData;
std::vector<ClassEnum::SkillObj> SkillMananger::skillObjs;

void SkillMananger::OnEnable() {
    // The old skills point at the old record: drop them first.
    skillObjs.clear();
    HeroData = std::make_unique<ClassEnum::HeroData>();
    GameMananger* game = GameMananger::Instance;
    if (game) game->GetEquipInfo();
    const float hpEquip = game ? game->GethpEquipAdd() : 0.0f;
    const SaveManangr* store = SaveManangr::Get();
    const ::PlayerInfo* p = store ? &store->PlayerInfo() : nullptr;
    const int hpTalent = p && !p->TalentLevelList.empty() ? p->TalentLevelList[0] : 0;
    // Talent and equipment multiply: talent level 5 and an equipment bonus of 0.1 give 1.05 x 100
    // x 1.1 = 115.5. Without a save store or game manager the bonuses are 0 and hp is 100.
    HeroData->hp = (static_cast<float>(hpTalent) * 0.01f + 1.0f) * 100.0f * (hpEquip + 1.0f);
    HeroData->maxhp = HeroData->CurrentHp = HeroData->hp;
    HeroData->WeaponBulletCount = 0.0f;
    HeroData->weaponId = p ? p->HandA : 0;
    HeroData->bulletcount = kStartMagazines;
}

namespace {

std::unique_ptr<SkillBasic> makeSkill(::SkillType type, const ::SkillData& row) {
    switch (type) {
        case ::SkillType::Hp: return std::make_unique<SkillHp>(row);
        case ::SkillType::AddHp: return std::make_unique<SkillAddHo>(row);
        case ::SkillType::AddDamage: return std::make_unique<SkillAddDamage>(row);
        case ::SkillType::Gold: return std::make_unique<SkillGold>(row);
        case ::SkillType::Bullet: return std::make_unique<SkillBullet>(row);
        case ::SkillType::Dodge: return std::make_unique<SkillDodge>(row);
        case ::SkillType::Seckill: return std::make_unique<SkillSeckill>(row);
    }
    return nullptr;
}

}  // namespace

SkillBasic* SkillMananger::AddState(::SkillType skillType) {
    SkillBasic* skill = GetSkillobj(skillType);
    if (skill) {
        skill->OverlayData();
    } else {
        const int id = static_cast<int>(skillType);
        // Rejects ids outside the enum range before the table lookup, so makeSkill below only sees
        // values it has a case for.
        if (id < static_cast<int>(::SkillType::Hp) || id > static_cast<int>(::SkillType::Seckill)) return nullptr;
        const ::SkillData* row = Data::GetSkillData(skillType);
        if (!row) {
            engine::log::error(engine::log::concat("SkillMananger: the skill table has no row of ", enumName(skillType),
                                                   "; the skill is not granted"));
            return nullptr;
        }
        std::unique_ptr<SkillBasic> made = makeSkill(skillType, *row);
        // The raw pointer stays valid after the move into the list, as the list holds unique_ptrs
        // and its growth doesn't move the skill itself.
        skill = made.get();
        skill->OverlayData();
        skillObjs.emplace_back(skillType, std::move(made));
    }
    // Runs after OverlayData, so a first pick already counts as one stack.
    if (skillType == ::SkillType::Hp || skillType == ::SkillType::AddHp) skill->Activate();
    return skill;
}

// Both skills compute their value afresh from the stack, so a repeated call changes nothing more.
// The Hp skill is left out because each Activate would heal again.
void SkillMananger::InfoData() {
    for (const ClassEnum::SkillObj& held : skillObjs)
        if (held.SkillType == ::SkillType::Dodge || held.SkillType == ::SkillType::Seckill) held.SkillBasic->Activate();
}

SkillBasic* SkillMananger::GetSkillobj(::SkillType type) {
    for (const ClassEnum::SkillObj& held : skillObjs)
        if (held.SkillType == type) return held.SkillBasic.get();
    return nullptr;
}

// Skills go before the record, since they hold plain pointers to it.
void SkillMananger::Clear() {
    skillObjs.clear();
    HeroData.reset();
}

void SkillMananger::OnUpdate(float stepSeconds) {
    if (SkillBasic* seckill = GetSkillobj(::SkillType::Seckill)) seckill->OnUpdate(stepSeconds);
}

}  // namespace Skill
