/*
 * Works in place on tables already filled in memory, levels first and guns second. The two
 * predicates decide which values fail: 0 is refused for hit points but accepted for gun times. The
 * returned count is of values, not rows.
 */
#include "game/core/data/DataRowRepair.h"

#include <cmath>

#include "engine/core/Log.h"

namespace {

// The isfinite test matters for infinity, which would pass the comparison alone.
bool positive(float value) { return std::isfinite(value) && value > 0.0f; }
bool notNegative(float value) { return std::isfinite(value) && value >= 0.0f; }

void logRow(std::string_view sourceName, std::string_view table, std::size_t index, std::string_view key, int id,
            std::string_view field, float was, float repaired, std::string_view why) {
    engine::log::warning(engine::log::concat("data asset ", sourceName, ": ", table, " row ", index, " (", key, " ", id,
                                             ") has ", field, " ", was, ", ", why, "; using ", repaired));
}

}  // namespace

int DataRowRepair::Repair(GameDB& asset, std::string_view sourceName) {
    int repaired = 0;
    // Hp values 0, 50, -1, 80 become 100, 50, 50, 80: the first has no good row before it, the
    // third copies the second.
    float lastHp = kSafeEnemyHp;
    bool seenHp = false;
    for (std::size_t i = 0; i < asset.sceneDatas.size(); ++i) {
        SceneData& row = asset.sceneDatas[i];
        if (positive(row.Hp)) {
            lastHp = row.Hp;
            seenHp = true;
            continue;
        }
        const float safe = seenHp ? lastHp : kSafeEnemyHp;
        // Logged before the assignment, while row.Hp still holds the bad value.
        logRow(sourceName, "sceneDatas", i, "Scene", row.Scene, "Hp", row.Hp, safe,
               "an enemy without hit points never dies");
        row.Hp = safe;
        ++repaired;
    }
    for (std::size_t i = 0; i < asset.gunData.size(); ++i) {
        GunData& row = asset.gunData[i];
        // The two gun checks are independent, so one row can add 2 to the count.
        if (!notNegative(row.Interval)) {
            logRow(sourceName, "gunData", i, "ID", row.ID, "Interval", row.Interval, kSafeIntervalSeconds,
                   "not a time between shots");
            row.Interval = kSafeIntervalSeconds;
            ++repaired;
        }
        if (!notNegative(row.ReloadTime)) {
            logRow(sourceName, "gunData", i, "ID", row.ID, "ReloadTime", row.ReloadTime, kSafeReloadSeconds,
                   "not a reload time");
            row.ReloadTime = kSafeReloadSeconds;
            ++repaired;
        }
    }
    return repaired;
}
