#pragma once
// DiffData: one step of the enemy difficulty adjustment.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

struct DiffData {
    int ID = 0;                  // key
    float Init = 0.0f;           // starting difficulty value
    float Add = 0.0f;            // raise after a battle
    float Reduce = 0.0f;         // lowering after a battle
    float ALimit = 0.0f;         // limit of raising
    float RLimit = 0.0f;         // limit of lowering
    float LevelUpReduce = 0.0f;  // lowering after an upgrade
};
