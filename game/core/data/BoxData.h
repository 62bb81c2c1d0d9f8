#pragma once
// BoxData: one reward box level.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

struct BoxData {
    int ID = 0;                     // box level, key
    std::string des;                // not read
    int Probability = 0;            // not read
    std::string Machinery;          // gun rewards, two integers joined by "*"
    std::string Equip;              // equipment rewards, likewise
    std::string Diamond;            // diamond rewards, likewise
    std::string RewardCount;        // number of cards, likewise
    float OpenTime = 0.0f;          // minutes to open
    float AccelerationTime = 0.0f;  // minutes a video removes
    int DiamondOpenCount = 0;       // diamond price to open now
    int Boxprobability = 0;         // not read
};
