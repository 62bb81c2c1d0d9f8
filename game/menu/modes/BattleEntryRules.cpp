/*
 * Decides whether a mode may be entered and which level's waves a battle plays. Everything comes
 * in as arguments, including the table lookup and the random draw, so the rules touch neither the
 * save nor the scene.
 */
#include "game/menu/modes/BattleEntryRules.h"

#include "game/menu/map/StageMapRules.h"

namespace battleentry {

bool modeOpen(ClassEnum::GameType mode, int wave, int section) {
    switch (mode) {
        // Chapter 1 opens at wave 6 in True mode and wave 11 in Hero mode; chapter 2 at 17 and 22.
        case ClassEnum::GameType::True: return wave >= stagemap::lastLevelOf(section) - 5;
        case ClassEnum::GameType::Hero: return wave >= stagemap::lastLevelOf(section);
        case ClassEnum::GameType::Start: break;
    }
    return true;
}

// Goes together with modeOpen: a mode that can be closed there needs a tip here, or the tap on the
// battle button is refused without a message.
std::optional<STR> closedTip(ClassEnum::GameType mode) {
    switch (mode) {
        case ClassEnum::GameType::True: return STR::Tip_Lv6Open;
        case ClassEnum::GameType::Hero: return STR::Tip_Lv11Open;
        case ClassEnum::GameType::Start: break;
    }
    return std::nullopt;
}

Choice randomIndex(ClassEnum::GameType mode, std::optional<int> pickedWave, const Progress& progress,
                   const WaveIdOf& waveIdOf, const RandomLevel& randomLevel) {
    Choice choice;
    choice.selectWave = pickedWave.value_or(progress.wave);
    if (mode == ClassEnum::GameType::Hero) {
        // herowave 15 lies in chapter 2 and gives level 12; 56 still gives 56, and from 57 on the
        // level is drawn. Values below 1 are raised to 1 because chapter 0 would give level -10.
        choice.sceneIndex = progress.herowave <= kOwnSceneLevels + 1
                                ? stagemap::firstLevelOf(stagemap::chapterOf(progress.herowave < 1 ? 1 : progress.herowave))
                                : randomLevel();
        return choice;
    }
    int level = pickedWave.value_or(mode == ClassEnum::GameType::True ? progress.trueWave : progress.wave);
    // Levels up to 55 skip the lookup and play under their own number.
    if (level > kOwnSceneLevels) {
        // A level without a row keeps its own number (its scene is then the level table's business).
        if (const std::optional<int> id = waveIdOf(level)) level = *id;
    }
    choice.sceneIndex = level;
    return choice;
}

}  // namespace battleentry
