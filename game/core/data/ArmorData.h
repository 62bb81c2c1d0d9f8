#pragma once
// ArmorData: helmet (row 0) and armour (row 1).
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct ArmorData {
    int ID = 0;             // key
    std::string ArmorType;  // not read
    std::string ArmorName;  // not read
    int Hp = 0;             // health added per level
    int Percentage = 0;     // not read
    std::string icon;       // not read
    int Upgrade = 0;        // base price of a level
    int PriceAdd = 0;       // price step per level
};
