#pragma once
// ArmoryRules: the armory's rules that change the save record, as pure functions over PlayerInfo
// (and the data rows they need). The armory pages call them, then show and animate the result;
// none of them plays a sound, opens a panel or touches a widget, so each is tested by a table.
//
// Who pays: the gun upgrade changes gold and the power rating in the record itself (that payment
// shows no fly-in and no power pop-up); the talent, helmet and armor steps only decide and raise
// the level, and the caller pays their price through GameMananger::AddGold(-price, 0), which
// raises the power rating and shows the power change.

#include <optional>
#include <string>
#include <vector>

#include "game/core/data/STR.h"

struct PlayerInfo;
struct TalentData;
struct ArmorData;
struct DiffData;
struct MissionData;
namespace ClassEnum {
struct WeaponData;
}

namespace armory {

// ---- Guns ----------------------------------------------------------------------------------------

// Fragments needed to reach level n: 1 for level 1, 4 for level 2 (and for any n of 0 or less),
// 5 for every later level. A gun at level lv needs GetUpDebris(lv + 1).
int GetUpDebris(int n);
// Gold price of a gun's next level: 100 x level + 100 (200 at level 1). Shown even at the top.
inline int gunUpgradePrice(int level) { return 100 * level + 100; }
// The highest gun level; a gun upgrades only while its level is below it.
inline constexpr int kGunMaxLevel = 51;

// Sorts the owned guns in place: by level, highest first, then by grade, highest first (guns of
// one grade keep their level order). The sorted list is the one the save keeps.
void sortGuns(std::vector<ClassEnum::WeaponData>& guns);

// The owned gun with that id, or null.
ClassEnum::WeaponData* ownedGun(PlayerInfo& player, int gunId);
const ClassEnum::WeaponData* ownedGun(const PlayerInfo& player, int gunId);

// Makes gun `gunId` the carried main gun (HandA). True when it changed: an id of 0 (a row not yet
// filled) or the gun already carried changes nothing. HandB is never touched.
bool chooseCarriedGun(PlayerInfo& player, int gunId);

struct GunUpgrade {
    bool owned = false;     // the save owns the gun (a row of a gun not owned upgrades nothing)
    bool upgraded = false;  // the level rose by one and the price and fragments were taken
    int price = 0;          // the gold price asked, at the level before the attempt
    // On a refusal, the tip to show: Tip_MoneyNotEnough when gold is short (even when the
    // fragments are short too), otherwise Tip_NoGunChip (too few fragments, or the top level).
    STR tip = STR::Tip_NoGunChip;
    bool fragmentsShortAfter = false;  // fragments below the next requirement once it is done
};
// One gun upgrade: with gold >= the price, fragments >= the requirement and the level at most 50,
// the fragments and the gold are taken, the level rises by one and the power rating rises by the
// price. No daily counter changes.
GunUpgrade upgradeGun(PlayerInfo& player, int gunId);

// The damage text of a gun row: "<color=#FFFFFF>" + (Dps - 20 + 20 x level, a float in its
// shortest form) + "</color> +<color=#00FF00>20</color>".
std::string gunDamageText(float dps, int level);
// The two damage bars, current and next level: (Dps - 20 + 20 x level [+ 20]) / (whole Dps + 1000).
float gunDamageBar(float dps, int level);
float gunNextDamageBar(float dps, int level);
// The clip text: "<color=#FFFFFF>" + count + "</color> +<color=#00FF00>0</color>".
std::string gunClipText(int bulletCount);

// ---- Talents -------------------------------------------------------------------------------------

enum class TalentOutcome {
    Upgraded,     // the level rose by one and the daily talent counter by one; the caller pays
    AtLimit,      // at the row's LevelLimit: tip Tip_TalentMax
    ShortOfGold,  // gold below the price: the gold offer opens
    NoRow,        // no talent row or saved level at that index (logged); nothing happens
};
struct TalentStep {
    TalentOutcome outcome = TalentOutcome::NoRow;
    int price = 0;  // Money + level x AddMoney, at the level before the step
};
// Price of talent row `row` at `level`.
inline int talentPrice(int money, int addMoney, int level) { return money + level * addMoney; }
// One talent step for index 0..5 of TalentLevelList against row `index` of `rows`.
TalentStep talentLevelUp(PlayerInfo& player, int index, const std::vector<TalentData>& rows);
// The text of a talent row's name label: `current` up to its first ":" (all of it when it has
// none), then ": +", the value and "%". The value is level x Add for rows 0 to 4 and
// level x Add x 0.5 in its shortest form for row 5 ("Dodge: +1.5%").
std::string talentNameText(const std::string& current, int index, int level, int add);

// ---- Helmet and armor ----------------------------------------------------------------------------

inline constexpr int kEquipMaxLevel = 100;  // helmet and armor stop here

enum class EquipOutcome {
    Upgraded,     // the level and the daily upgrade counter rose by one; the caller pays
    AtMax,        // level 100 or more: the tap is ignored (no tip, no sound)
    ShortOfGold,  // gold below the price: tip Tip_MoneyNotEnough
    NoItem,       // not 1 (helmet) or 2 (armor): nothing happens
};
// The price of the next helmet or armor level: Upgrade + level x PriceAdd.
inline int equipPrice(int upgrade, int priceAdd, int level) { return upgrade + level * priceAdd; }
// One helmet (item 1) or armor (item 2) step at the price `price` (what the page shows).
EquipOutcome equipLevelUp(PlayerInfo& player, int item, int price);
// The level of item 1 (helmet) or 2 (armor); 0 for any other item.
int equipLevel(const PlayerInfo& player, int item);

// The battle difficulty factor after one helmet or armor upgrade: lowered by LevelUpReduce while
// above RLimit, and never left below RLimit (a factor already below it comes back up to it).
float ReduceDiff(float initDiff, const DiffData& diff);

// The daily upgrade mission (mission row 3): when its flag is still 0 and the day's upgrade count
// has reached the row's Target, the flag becomes 1 and the function returns true (the caller then
// counts the missions for the red dot). Flags or rows too short for row 3 change nothing.
bool markUpgradeMission(std::vector<int>& missionFlags, int upgradeCount, const std::vector<MissionData>& missions);
inline constexpr int kUpgradeMissionRow = 3;

}  // namespace armory
