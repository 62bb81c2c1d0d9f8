#pragma once
// The results screen's first-time awards of the first normal levels, on the save record: whether
// the level just played hands one out, and its grant into the record. Called by
// UIBalancePanel::NewPlayerAward with the record of the current call; the panel then shows the
// award and animates it (and hands a box to the game manager, which the menu gives out).

#include <optional>
#include <vector>

struct NewPlayerWaveAward;
struct PlayerInfo;

namespace balanceaward {

constexpr int kNewPlayerLevels = 4;  // saved level up to which awards are handed out

// What the pop-up shows; None: the pop-up without an award.
enum class Award { None, Gun, Box, Equip };

struct Grant {
    Award award = Award::None;
    int awardId = 0;  // the award row's AwardID: a gun row, a box or an equipment piece
};

// The first-time award after a battle of level `scene` (`won`: it was won), with the saved level
// p.wave as the game-over step left it. None due (no entry of p._newWaveAwareds for the level, a
// saved level above 4, the entry already taken, or a lost battle): nullopt, the record unchanged.
// Otherwise the entry is marked taken, and only these pairs of played and saved level grant, by
// the award row of `rows` with that ID (the first one; none: nothing granted):
//   level 1, saved 2, row 1: the gun AwardID, unless owned, appended to weaponDatas at level 2
//                            with 15 fragments and the grade of its gun row (Data::GetGunData)
//   level 2, saved 3, row 2: the box AwardID; the record is not touched
//   level 3, saved 4, row 3: the equipment piece AwardID into the bag at level 1 (Data::AddEuqip)
std::optional<Grant> grantNewPlayerAward(PlayerInfo& p, int scene, bool won,
                                         const std::vector<NewPlayerWaveAward>& rows);

}  // namespace balanceaward
