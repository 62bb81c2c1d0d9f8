/*
 * Applies gun and equipment rewards to the player's save record and keeps its box slots in step
 * with the menu's widgets. The functions hold no state and change only the record passed in, so
 * writing the save is left to the caller. Equipment placement compares tiers through the position
 * of an id in the tier order, while box slots are matched to widgets by position.
 */
#include "game/core/GameManangerRewards.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/core/panels/BoxObjBase.h"
#include "game/core/data/CardTypeData.h"
#include "game/core/data/Data.h"
#include "game/core/save/Currency.h"
#include "game/core/save/PlayerInfo.h"

namespace gamerewards {

// An unknown id gets the same answer as the first entry, so addEquip treats it as lowest tier.
int indexIn(const TierOrder& order, int id) {
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == id) return static_cast<int>(i);
    return 0;
}

// The gun row is needed only for a gun not yet owned; fragments for an owned one are added without
// a lookup.
void addWeapon(PlayerInfo& p, const CardTypeData& card) {
    for (ClassEnum::WeaponData& gun : p.weaponDatas) {
        if (gun.id != card.id) continue;
        currency::add(gun.count, card.count);
        return;
    }
    std::optional<GunData> row = Data::GetGunData(card.id);
    if (!row) {
        engine::log::error(engine::log::concat("GameMananger: reward gun ", card.id, " has no gun row; its ",
                                               card.count, " fragments are dropped"));
        return;
    }
    ClassEnum::WeaponData gun(card.id, 1, row->Grade);
    gun.count = card.count;
    p.weaponDatas.push_back(gun);
}

namespace {

void place(PlayerInfo& p, const CardTypeData& card, std::size_t cell) {
    p.GridList[cell] = card.id;
    // The level list can be shorter than the bag; the check prevents a write past its end, and the
    // piece is still placed.
    if (cell < p.GridLevelList.size()) {
        p.GridLevelList[cell] = card.count;
    } else {
        engine::log::warning(
            engine::log::concat("GameMananger: bag cell ", cell, " has no level entry; the piece's level is not kept"));
    }
}

}  // namespace

void addEquip(PlayerInfo& p, const CardTypeData& card, const TierOrder& order) {
    for (std::size_t cell = 0; cell < p.GridList.size(); ++cell) {
        if (p.GridList[cell] != 0) continue;
        place(p, card, cell);
        return;
    }
    // A full bag: the first lower-tier piece, lowest tiers first, gives way.
    const int newTier = indexIn(order, card.id) / 6;
    // A new piece at position 13 has tier index 13 / 6 = 2, so only ids at positions 0 to 11 can
    // give way. A new piece of index 0 replaces nothing, and a bag id missing from the order is
    // never replaced.
    for (int candidate : order) {
        if (indexIn(order, candidate) / 6 >= newTier) continue;
        for (std::size_t cell = 0; cell < p.GridList.size(); ++cell) {
            if (p.GridList[cell] != candidate) continue;
            place(p, card, cell);
            return;
        }
    }
}

// A bag without cells counts as full.
bool bagFull(const PlayerInfo& p) {
    bool full = true;
    for (int cell : p.GridList) full = full && cell != 0;
    return full;
}

void syncBoxes(PlayerInfo& p, const std::vector<engine::Handle<BoxObjBase>>& widgets, const std::string& stamp) {
    std::vector<ClassEnum::Box>& slots = p.boxDatas;
    if (slots.size() < widgets.size()) {
        // An older save with fewer slots than the menu shows: the missing slots are added empty,
        // so no running box timer is lost.
        engine::log::warning(engine::log::concat("GameMananger: the save has ", slots.size(), " box slots for ",
                                                 widgets.size(), " box widgets; adding empty ones"));
        slots.resize(widgets.size());
    }
    for (std::size_t i = 0; i < widgets.size(); ++i) {
        const BoxObjBase* widget = widgets[i].get();
        if (!widget) continue;  // gone with its menu: the saved slot keeps its last copy
        ClassEnum::Box& slot = slots[i];
        slot.Id = widget->ID;
        slot.index = widget->inedx;
        // An empty box gets no stamp, so an old time doesn't stay behind in its slot.
        slot.nowTime = slot.Id != 0 ? stamp : std::string();
        slot.Min = widget->Min;
        slot.SecondsTime = widget->secondsTime;
    }
}

void clearBox(PlayerInfo& p, int index) {
    for (ClassEnum::Box& slot : p.boxDatas) {
        if (slot.index != index) continue;
        slot.Min = 0.0f;
        slot.Id = 0;
        // A slot cleared under a non-zero index no longer answers to it until syncBoxes copies the
        // widget's index back.
        slot.index = 0;
        slot.nowTime.clear();
        slot.SecondsTime = 0.0f;
    }
}

}  // namespace gamerewards
