#pragma once
// The game manager's reward records and box-slot sync, on the save record: one function per kind
// of reward record, and the copy of the menu's box-slot timers into the save. Called by
// GameMananger (AddGun, SynBoxData, ClearBox) with the record of the current call; the manager
// announces a batch (events, tips) itself.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Handle.h"

class BoxObjBase;
struct CardTypeData;
struct PlayerInfo;

namespace gamerewards {

// Equipment ids in tier order (GameMananger::euqiparray): an id's position divided by 6 is its
// tier minus 1.
using TierOrder = std::array<int, 24>;

// Position of an equipment id in `order`; 0 when absent.
int indexIn(const TierOrder& order, int id);

// Gun fragments: added to the owned gun, or a new gun at level 1 with the row's grade; a gun
// without a row is logged and dropped.
void addWeapon(PlayerInfo& p, const CardTypeData& card);
// An equipment piece at level `card.count`: into the first empty bag cell, else in place of the
// first lower-tier piece (lowest tiers first); a full bag of equal or higher tiers keeps it out.
void addEquip(PlayerInfo& p, const CardTypeData& card, const TierOrder& order);
// Every bag cell holds a piece.
bool bagFull(const PlayerInfo& p);

// Copies the widgets' timers into the saved slots, slot by slot, stamping filled slots with
// `stamp`. A save with fewer slots gains empty ones (logged); a widget that is gone leaves its
// slot's last copy.
void syncBoxes(PlayerInfo& p, const std::vector<engine::Handle<BoxObjBase>>& widgets, const std::string& stamp);
// Empties every saved box slot whose index is `index`.
void clearBox(PlayerInfo& p, int index);

}  // namespace gamerewards
