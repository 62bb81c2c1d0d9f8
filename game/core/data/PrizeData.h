#pragma once
// PrizeData: one slot of the lottery wheel.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct PrizeData {
    int ID = 0;        // key
    std::string Type;  // "Gold" or another reward kind
    int Num = 0;       // amount
    int Ro = 0;        // not read
};
