#pragma once
// AniData: movement speed of one enemy move kind: travel time = distance / (MoveSpeed x Rate).
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include "game/core/data/ClassEnum.h"

struct AniData {
    ClassEnum::MoveType Name{};  // key
    float MoveSpeed = 0.0f;
    float AniRate = 0.0f;        // not read
    float Rate = 0.0f;
};
