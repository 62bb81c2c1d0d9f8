#pragma once
// BattleEntryRules: which battle the hub's battle button starts, as pure functions (GameModes
// applies them; tests read them as tables).

#include <functional>
#include <optional>

#include "game/core/data/ClassEnumGameType.h"
#include "game/core/data/STR.h"

namespace battleentry {

inline constexpr int kOwnSceneLevels = 55;  // levels above this replay an earlier level's waves

// Whether chapter `section` is open in `mode` for the normal progress `wave`: normal always, True
// from wave 11s - 5, Hero from wave 11s.
bool modeOpen(ClassEnum::GameType mode, int wave, int section);
// The tip of a closed mode (none for normal).
std::optional<STR> closedTip(ClassEnum::GameType mode);

// The saved progress RandomIndex reads.
struct Progress {
    int wave = 1;
    int trueWave = 1;
    int herowave = 1;
};
struct Choice {
    int sceneIndex = 0;   // GameMananger::GetSceneIndex: the level whose waves are played
    int selectWave = 0;   // GameMananger::_isselectWave: the level the results report names
};
// The level row's WaveID of a level, none when the table has no row for it.
using WaveIdOf = std::function<std::optional<int>(int level)>;
// An integer from 1 to 55, for a Hero run beyond the reused chapters.
using RandomLevel = std::function<int()>;

// RandomIndex: the picked node's level (or the mode's progress) in normal and True mode, with the
// waves of a level above 55 taken from its row's WaveID (a level without a row plays itself); in
// Hero mode the first level of the progress's chapter up to herowave 56, a random level beyond.
Choice randomIndex(ClassEnum::GameType mode, std::optional<int> pickedWave, const Progress& progress,
                   const WaveIdOf& waveIdOf, const RandomLevel& randomLevel);

}  // namespace battleentry
