#pragma once
// TalentData: one talent of the armory's talent page.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct TalentData {
    int ID = 0;          // key
    std::string Name;    // not read
    std::string Type;    // not read
    int Add = 0;         // bonus per level
    int Money = 0;       // base price
    int AddMoney = 0;    // price step
    int LevelLimit = 0;  // highest level
};
