#pragma once
// CardTypeData: one reward record of a card draw or a purchase: what it grants, how much, and
// which gun or piece. GameMananger::AddGun applies it to the save. The card panel of the shop
// knows it as its own CardPanel::CardTypeData (an alias of this type), so the core can apply
// rewards without depending on the shop.

#include "game/core/data/ClassEnumAwaredType.h"

struct CardTypeData {
    int count = 0;  // fragments (Weapon), the piece's level (Equip), or the amount (Diamond, Gold)
    ClassEnum::AwaredType awaredType = ClassEnum::AwaredType::Weapon;
    int id = 0;  // a gun id for Weapon, an equipment id 1..24 for Equip; not read otherwise

    CardTypeData() = default;
    CardTypeData(ClassEnum::AwaredType type, int amount, int rewardId) : count(amount), awaredType(type), id(rewardId) {}
};
