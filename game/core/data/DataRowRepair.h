#pragma once
// DataRowRepair: the rows of the static data asset whose values would leave a battle unable to
// end, given a safe value as the asset is read (MyGame::ParseDataAsset, before Data takes the
// tables), with one warning line each naming the asset file and the row.
//
// What it repairs:
// - a level row whose enemy hit points (`Hp`) are 0, negative or not a number: an enemy at 0
//   hit points takes no damage and never dies, so its wave never clears. The row takes the hit
//   points of the nearest level row before it that has some, or kSafeEnemyHp;
// - a gun row whose `Interval` or `ReloadTime` is negative or not a number: a negative reload
//   time turns the shot's damage negative. The value becomes kSafeIntervalSeconds or
//   kSafeReloadSeconds.

#include <string_view>

#include "game/core/data/GameDB.h"

class DataRowRepair {
public:
    static constexpr float kSafeEnemyHp = 100.0f;
    static constexpr float kSafeIntervalSeconds = 0.1f;
    static constexpr float kSafeReloadSeconds = 2.0f;

    DataRowRepair() = delete;

    // Repairs the rows of `asset` read from `sourceName`; the number of values changed.
    static int Repair(GameDB& asset, std::string_view sourceName);
};
