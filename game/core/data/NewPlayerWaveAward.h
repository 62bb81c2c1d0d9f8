#pragma once
// NewPlayerWaveAward: one new-player level reward; the save keeps one taken flag per row.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

struct NewPlayerWaveAward {
    int ID = 0;       // key
    int AwardID = 0;  // id of the gun or item given
};
