#pragma once
// ArmoryHost: what the armory pages ask of the menu hub that carries them. The hub implements it
// and hands itself to ArmoryPages::SetUp; the preview scene's stand-in (ArmoryPreview) and tests
// implement it too. The tab state lives in the hub, since its home and store tabs set it as well.
//
// Called on the main thread, from the pages' taps, tab changes and bus keys.

#include <optional>

#include "game/core/data/ClassEnumEquipType.h"

class ArmoryHost {
public:
    virtual ~ArmoryHost() = default;

    // The hub's tab state (equipType).
    virtual ClassEnum::EquipType equipType() const = 0;
    virtual void equipType(ClassEnum::EquipType type) = 0;
    // The header's gold and power texts, written again from the save.
    virtual void FreshGold() = 0;
    virtual void FreshFight() = 0;
    // The new-player guide: its next step, and its current step (none when no guide runs).
    virtual void NextNov() = 0;
    virtual std::optional<int> novId() const = 0;
    // The red dots of the talent and the equipment tabs.
    virtual void SetTalentShop(bool shown) = 0;
    virtual void SetEquipShop(bool shown) = 0;
};
