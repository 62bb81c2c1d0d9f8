#pragma once
// NpcName: one enemy name for the kill feed.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct NpcName {
    int ID = 0;        // not read
    std::string Name;  // returned by Data::GetNpcName
};
