#pragma once
// NoviceGuideData: one tutorial step; the save keeps one done flag per row.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/ClassEnum.h"

struct NoviceGuideData {
    int ID = 0;                              // key
    ClassEnum::NoviceRectType NoviceType{};  // shape of the highlight
    int IsNext = 0;                          // the step continues into the next
    int AwaredID = 0;                        // not read
    int Des = 0;                             // STR id of the step text
    int Tag = 0;                             // which control the step highlights
    std::string NovDes;                      // name of the highlighted object
};
