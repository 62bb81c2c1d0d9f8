/*
 * Settles the one-time award of an early level directly on the save record it is given. The entry
 * for the played level acts as the gate: a missing or used entry ends the call before anything is
 * written. After that, the pair of played and saved level picks the award row, and the entry is
 * marked so that a repeat call returns nullopt.
 */
#include "game/battle/results/UIBalancePanelAward.h"

#include "game/core/data/Data.h"
#include "game/core/data/NewPlayerWaveAward.h"
#include "game/core/save/PlayerInfo.h"

namespace balanceaward {

namespace {

constexpr int kNewGunLevel = 2;
constexpr int kNewGunFragments = 15;

const NewPlayerWaveAward* awardRow(const std::vector<NewPlayerWaveAward>& rows, int id) {
    for (const NewPlayerWaveAward& row : rows)
        if (row.ID == id) return &row;
    return nullptr;
}

}  // namespace

std::optional<Grant> grantNewPlayerAward(PlayerInfo& p, int scene, bool won,
                                         const std::vector<NewPlayerWaveAward>& rows) {
    ClassEnum::NewWaveAwared* entry = nullptr;
    for (ClassEnum::NewWaveAwared& e : p._newWaveAwareds)
        if (e.ID == scene) {
            entry = &e;
            break;
        }
    if (!entry || p.wave > kNewPlayerLevels || entry->IsGet || !won) return std::nullopt;

    // Only these three pairs of played level and saved level grant anything.
    Grant grant;
    const NewPlayerWaveAward* row = nullptr;
    if (scene == 1 && p.wave == 2 && (row = awardRow(rows, 1))) {
        grant = {Award::Gun, row->AwardID};
        // The grant is already filled in, so an owned gun is still reported to the caller; only
        // the append is skipped.
        bool owned = false;
        for (const ClassEnum::WeaponData& gun : p.weaponDatas) owned = owned || gun.id == row->AwardID;
        if (!owned) {
            const std::optional<::GunData> gun = Data::GetGunData(row->AwardID);
            ClassEnum::WeaponData added(row->AwardID, kNewGunLevel, gun ? gun->Grade : 0);
            added.count = kNewGunFragments;
            p.weaponDatas.push_back(added);
        }
    } else if (scene == 2 && p.wave == 3 && (row = awardRow(rows, 2))) {
        grant = {Award::Box, row->AwardID};
    } else if (scene == 3 && p.wave == 4 && (row = awardRow(rows, 3))) {
        grant = {Award::Equip, row->AwardID};
        Data::AddEuqip(p, row->AwardID, 1);
    }
    // Runs even when no pair matched: level 1 with saved level 3 returns a grant of Award::None
    // and still uses up the entry.
    entry->IsGet = true;
    return grant;
}

}  // namespace balanceaward
