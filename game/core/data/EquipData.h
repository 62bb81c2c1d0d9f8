#pragma once
// EquipData: one equipment piece, ids 1 to 24 (4 x kind + tier).
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct EquipData {
    int ID = 0;             // key
    std::string EquipName;  // sprite and display name: kind word and tier digit
    float Bei = 0.0f;       // not read
    float Add = 0.0f;       // bonus percent per level
    int Max = 0;            // not read
    int Rate = 0;           // power per level, shown on the merge grid
};
