#pragma once
// SceneData: one level of the level table; key Scene (the level number).
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/ClassEnum.h"

struct SceneData {
    int Scene = 0;                      // level number
    float elude = 0.0f;                 // enemy dodge threshold, compared with a random number
    std::string SceneName;              // scene the loading screen loads
    int Gold = 0;                       // gold paid by the results screen
    int Diamond = 0;                    // not read
    float Hp = 0.0f;                    // enemy health
    float Attack = 0.0f;                // enemy attack
    int SnipeCount = 0;                 // not read
    int GrenadeProbability = 0;         // 1 enables grenade throwers
    int DunPai = 0;                     // number of shield carriers
    int HuoJianPao = 0;                 // number of rocket launchers
    int UAV = 0;                        // number of drones
    int SceneDesA = 0;                  // STR id of the briefing's first line
    int SceneDesB = 0;                  // STR id of the briefing's second line
    int SceneType = 0;                  // 1 marks a special level (briefing at start, auxiliary fire point)
    ClassEnum::Type Type{};             // special wave: defuse, heal or none
    ClassEnum::GameNpcType GameType{};  // level mode: kills pay gold, all drones, or plain
    int WaveTime = 0;                   // whole minutes of the special wave's timer
    std::string RecommendGUN;           // recommended gun: a gun id as digits, or free text
    int RecommendATK = 0;               // recommended attack value
    int WaveID = 0;                     // level id for the stage map's random level choice
};
