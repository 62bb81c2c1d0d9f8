/*
 * Decides armory upgrades and formats the figures shown for them, working on the save record and
 * data rows passed in. Each upgrade tests its conditions before it changes the record, so a
 * refusal leaves gold, levels and counters as they were. The outcome comes back as a small struct
 * or enum, from which the caller picks the tip or effect to show.
 */
#include "game/menu/armory/ArmoryRules.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "game/core/data/ArmorData.h"
#include "game/core/data/ClassEnum.h"
#include "game/core/data/DiffData.h"
#include "game/core/data/MissionData.h"
#include "game/core/data/TalentData.h"
#include "game/core/save/PlayerInfo.h"

namespace armory {

int GetUpDebris(int n) {
    if (n == 1) return 1;
    if (n <= 2) return 4;
    return 5;
}

void sortGuns(std::vector<ClassEnum::WeaponData>& guns) {
    const auto byLevel = [](const ClassEnum::WeaponData& a, const ClassEnum::WeaponData& b) { return a.lv > b.lv; };
    const auto byGrade = [](const ClassEnum::WeaponData& a, const ClassEnum::WeaponData& b) { return a.grade > b.grade; };
    // The lesser key goes first: the stable grade sort then keeps the level order within a grade.
    // Guns of (level 3, grade 1), (1, 2), (2, 2) become (2, 2), (1, 2), (3, 1).
    std::stable_sort(guns.begin(), guns.end(), byLevel);
    std::stable_sort(guns.begin(), guns.end(), byGrade);
}

// The pointer leads into weaponDatas, so sorting or resizing that list can leave it on another gun
// or dangling. With duplicate ids the first one wins.
ClassEnum::WeaponData* ownedGun(PlayerInfo& player, int gunId) {
    for (ClassEnum::WeaponData& gun : player.weaponDatas)
        if (gun.id == gunId) return &gun;
    return nullptr;
}

const ClassEnum::WeaponData* ownedGun(const PlayerInfo& player, int gunId) {
    for (const ClassEnum::WeaponData& gun : player.weaponDatas)
        if (gun.id == gunId) return &gun;
    return nullptr;
}

bool chooseCarriedGun(PlayerInfo& player, int gunId) {
    if (gunId == 0 || gunId == player.HandA) return false;
    player.HandA = gunId;
    return true;
}

GunUpgrade upgradeGun(PlayerInfo& player, int gunId) {
    GunUpgrade result;
    ClassEnum::WeaponData* gun = ownedGun(player, gunId);
    if (!gun) {
        engine::log::error(engine::log::concat("armory: no owned gun ", gunId, " to upgrade; nothing is spent"));
        return result;
    }
    result.owned = true;
    result.price = gunUpgradePrice(gun->lv);
    result.tip = player.gold < result.price ? STR::Tip_MoneyNotEnough : STR::Tip_NoGunChip;
    const int need = GetUpDebris(gun->lv + 1);
    // A level 1 gun with 500 gold and 6 fragments asks 200 gold and 4 fragments; it ends at level
    // 2 with 300 gold, 2 fragments and 200 more power. Level 50 is the last that can rise.
    if (player.gold >= result.price && gun->count >= need && gun->lv < kGunMaxLevel) {
        gun->count -= need;
        player.gold -= result.price;
        gun->lv += 1;
        player.fighting += result.price;
        result.upgraded = true;
    }
    // Measured at the level now reached: the 2 fragments left in that case fall short of the 5 for
    // level 3.
    result.fragmentsShortAfter = gun->count < GetUpDebris(gun->lv + 1);
    return result;
}

namespace {
float shownDamage(float dps, int level) { return dps - 20.0f + 20.0f * static_cast<float>(level); }
// The scale stays fixed as the level rises. For dps 100 it is 1100, so level 3 (damage 140) gives
// about 0.127, level 51 gives exactly 1, and the next-level bar at 51 goes past 1.
float barScale(float dps) { return static_cast<float>(static_cast<int>(dps)) + 1000.0f; }
}  // namespace

std::string gunDamageText(float dps, int level) {
    return "<color=#FFFFFF>" + engine::formatNumber(shownDamage(dps, level)) + "</color> +<color=#00FF00>20</color>";
}

float gunDamageBar(float dps, int level) { return shownDamage(dps, level) / barScale(dps); }

float gunNextDamageBar(float dps, int level) { return (shownDamage(dps, level) + 20.0f) / barScale(dps); }

std::string gunClipText(int bulletCount) {
    return "<color=#FFFFFF>" + std::to_string(bulletCount) + "</color> +<color=#00FF00>0</color>";
}

TalentStep talentLevelUp(PlayerInfo& player, int index, const std::vector<TalentData>& rows) {
    TalentStep step;
    if (index < 0 || index >= static_cast<int>(rows.size()) ||
        index >= static_cast<int>(player.TalentLevelList.size())) {
        engine::log::error(engine::log::concat("armory: no talent at index ", index, " (", rows.size(),
                                               " rows, ", player.TalentLevelList.size(), " saved levels); nothing changes"));
        return step;
    }
    const TalentData& row = rows[static_cast<std::size_t>(index)];
    int& level = player.TalentLevelList[static_cast<std::size_t>(index)];
    step.price = talentPrice(row.Money, row.AddMoney, level);
    // The limit is tested before the gold, so a full talent reports AtLimit even when the player
    // could not pay.
    if (level >= row.LevelLimit) {
        step.outcome = TalentOutcome::AtLimit;
    } else if (player.gold < step.price) {
        step.outcome = TalentOutcome::ShortOfGold;
    } else {
        level += 1;
        player.UpgradeTalent += 1;
        step.outcome = TalentOutcome::Upgraded;
    }
    return step;
}

std::string talentNameText(const std::string& current, int index, int level, int add) {
    // Cutting at the colon lets the label's own text be passed back in; otherwise each refresh
    // would append another value.
    const std::string name = current.substr(0, current.find(':'));
    const std::string value = index == 5 ? engine::formatNumber(static_cast<float>(level * add) * 0.5f)
                                         : std::to_string(level * add);
    return name + ": +" + value + "%";
}

int equipLevel(const PlayerInfo& player, int item) {
    if (item == 1) return player.HelmetLevel;
    if (item == 2) return player.ArmorLevel;
    return 0;
}

EquipOutcome equipLevelUp(PlayerInfo& player, int item, int price) {
    if (item != 1 && item != 2) return EquipOutcome::NoItem;
    // Relies on the item test above, since any number but 1 selects the armor here.
    int& level = item == 1 ? player.HelmetLevel : player.ArmorLevel;
    if (level >= kEquipMaxLevel) return EquipOutcome::AtMax;
    if (player.gold < price) return EquipOutcome::ShortOfGold;
    level += 1;
    player.UpgradeTime += 1;
    return EquipOutcome::Upgraded;
}

float ReduceDiff(float initDiff, const DiffData& diff) {
    // With RLimit 0.5 and LevelUpReduce 0.1, a factor of 0.55 drops to 0.45 and the second test
    // lifts it to 0.5.
    if (initDiff > diff.RLimit) initDiff -= diff.LevelUpReduce;
    if (initDiff <= diff.RLimit) initDiff = diff.RLimit;
    return initDiff;
}

bool markUpgradeMission(std::vector<int>& missionFlags, int upgradeCount, const std::vector<MissionData>& missions) {
    const auto row = static_cast<std::size_t>(kUpgradeMissionRow);
    if (missionFlags.size() <= row || missions.size() <= row) return false;
    // A flag already set blocks a second marking, so true comes back once until the flag is 0
    // again.
    if (missionFlags[row] != 0 || upgradeCount < missions[row].Target) return false;
    missionFlags[row] = 1;
    return true;
}

}  // namespace armory
