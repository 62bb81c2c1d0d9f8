#pragma once
// SkillData: one hero-mode skill; key is Type.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/SkillType.h"

struct SkillData {
    int ID = 0;               // not read
    SkillType Type{};         // key
    std::string Probability;  // the skill's chances, a list written as text
    std::string Number;       // the skill's amounts, a list written as text
    std::string Des;          // not read
    std::string des;          // not read
};
