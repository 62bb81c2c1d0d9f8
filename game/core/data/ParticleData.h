#pragma once
// ParticleData: one gun-fire effect; the save keeps its flags at ID - 1.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct ParticleData {
    int ID = 0;        // key
    std::string Name;  // not read
    std::string Type;  // "Gold" or "Diamond" when bought with that currency, else unlocked by progress
    int Target = 0;    // the price, or the progress count that unlocks it
    int Power = 0;     // damage bonus in percent
};
