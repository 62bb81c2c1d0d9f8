#pragma once
// PlayerInfoRepair: brings a record read from the save file back into the values the game can
// work with, one field at a time, with one warning line per field it changes. The save store runs
// it on every record it reads from disk, right after the older-save date fallbacks and before any
// other part of the game sees the record; the repaired values reach the file at the next save
// point.
//
// What it repairs:
// - a field absent from the stored JSON takes the value of a brand-new save (the owned guns
//   excepted when the unlock flags are stored: the store rebuilds the guns from those);
// - counts and currencies below 0 become 0, levels are kept within 1..kMaxLevel, stamina within
//   0..kMaxStamina, and the few counters with a known ceiling within it; the server-given
//   cross-promotion level, when out of 0..kMaxLevel, takes the new-save value;
// - a date of something that already happened (the last daily reset, sign-in, spin, quit, box
//   timer and so on) lying more than a day after now is taken as now: the clock was moved
//   forward and back, and a stamp in the future would freeze the daily rules; the stamina
//   recovery time, which is meant to lie ahead, is let be unless it lies more than a day ahead
//   too, in which case it becomes the time the missing points take to come back;
// - values the data tables bound (ClampToTables): talent levels within 0..their row's
//   LevelLimit, equipment levels within 0..the piece row's Max, gun levels and the per-gun
//   upgrade levels within their ceilings, the aim sensitivity within the settings slider's
//   0..kMaxSensitivity, the Hero progress within the Hero levels that exist; a carried gun
//   (HandA, HandB) that is not an owned gun with a gun row becomes the first owned gun that has
//   one (with no such gun at all, the owned guns become a new save's).

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "game/core/save/PlayerInfo.h"

class PlayerInfoRepair {
public:
    static constexpr int kMaxLevel = 500;           // highest level of every mode
    static constexpr int kMaxStamina = 10;          // stamina of a full bar
    static constexpr int kStaminaPointMinutes = 5;  // one stamina point comes back in this time
    static constexpr int kMaxSensitivity = 20;      // the settings slider's top (UISettingPanel)
    // Hero levels 0..135 have wave templates, and a Hero run starts on the first level of the
    // section of 11 that holds herowave: herowave 136 (past the last level) still starts on 133,
    // 144 would start on a level that doesn't exist.
    static constexpr int kMaxHeroProgress = 136;
    // Guns upgrade while their level is 50 or less; the per-gun upgrade lists share the ceiling.
    static constexpr int kMaxGunLevel = 51;
    static constexpr int kMaxEquipLevel = 100;  // a piece level when its row gives no Max

    PlayerInfoRepair() = delete;

    // All the steps below; the number of fields changed.
    static int Repair(PlayerInfo& record, const engine::Json& stored, const PlayerInfo& fresh, engine::DateTime now);

    // Fields whose names don't occur in `stored` (the record's JSON object as read) take their
    // value in `fresh`.
    static int FillMissing(PlayerInfo& record, const engine::Json& stored, const PlayerInfo& fresh);
    // Clamps counts, currencies, levels and stamina into range.
    static int ClampRanges(PlayerInfo& record, const PlayerInfo& fresh);
    // Clamps what the data tables bound and repairs the carried guns. Run after FillMissing, with
    // the owned guns as read: an empty list stands for the guns the store rebuilds from the unlock
    // flags. A table not filled yet bounds nothing (with no gun table the hands are let be).
    static int ClampToTables(PlayerInfo& record, const PlayerInfo& fresh);
    // Re-stamps dates of past events later than now + 1 day to now, and bounds the stamina
    // recovery time. Run after ClampRanges, which settles the stamina it bounds by.
    static int RestampFuture(PlayerInfo& record, engine::DateTime now);

    // Whether a server-given "opens from level" value can be used: a level the game has, or 0
    // for "open from the start" (0..kMaxLevel).
    static bool IsValidOpenLevel(int level) { return level >= 0 && level <= kMaxLevel; }
};
