#pragma once
// PurchasingData: one in-app product of the store catalogue.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/ClassEnum.h"

struct PurchasingData {
    std::string Code;                          // product id
    std::string Price;                         // price label
    ClassEnum::PurchasinType PurchasinType{};  // box bundle or diamonds
    int DiaCount = 0;                          // diamonds granted
    int SeniorBox = 0;                         // boxes granted
    int GoldCount = 0;                         // gold granted
    std::string EquipID;                       // equipment ids granted, "/"-separated pairs, "0" for none
    std::string GunID;                         // gun ids granted, likewise
};
