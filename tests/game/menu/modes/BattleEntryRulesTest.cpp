// Which battle the battle button starts: the mode gates and RandomIndex's choice.
#include "game/menu/modes/BattleEntryRules.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace {

using ClassEnum::GameType;

// The gate is measured against the last level of the shown chapter, 11 times its number. Hero
// needs that level itself, True five less, and Start is open even in chapter 9 at wave 1. Each
// limit is tried at its exact value and one below or short of it.
TEST(BattleEntryRules, ModeGatesOfTheShownChapter) {
    const struct {
        GameType mode;
        int wave, section;
        bool open;
    } cases[] = {
        {GameType::Start, 1, 9, true},
        {GameType::True, 17, 2, true},    // 17 >= 22 - 5
        {GameType::True, 16, 2, false},
        {GameType::Hero, 17, 2, false},   // 17 < 22
        {GameType::Hero, 22, 2, true},
        {GameType::Hero, 11, 1, true},
        {GameType::Hero, 10, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(battleentry::modeOpen(c.mode, c.wave, c.section), c.open)
            << static_cast<int>(c.mode) << " wave " << c.wave << " chapter " << c.section;
    // Start has no closed state, so its tip is an empty optional; a caller has to check before
    // using it.
    EXPECT_EQ(battleentry::closedTip(GameType::True), STR::Tip_Lv6Open);
    EXPECT_EQ(battleentry::closedTip(GameType::Hero), STR::Tip_Lv11Open);
    EXPECT_EQ(battleentry::closedTip(GameType::Start), std::nullopt);
}

// sceneIndex is the level whose waves are loaded, and selectWave the level the battle counts as.
// The two part when a row replays earlier waves. The three numbers of progress are the normal,
// True and Hero progress, in that order.
struct ChoiceCase {
    std::string name;
    GameType mode;
    std::optional<int> picked;
    battleentry::Progress progress;
    int sceneIndex, selectWave;
};

class RandomIndexTest : public testing::TestWithParam<ChoiceCase> {};

TEST_P(RandomIndexTest, ChoosesTheLevelToPlay) {
    const ChoiceCase& c = GetParam();
    // Level rows above 55 replay an earlier level's waves; 501 and up have no row.
    const std::map<int, int> waveIds{{58, 14}, {60, 16}, {80, 36}};
    // An empty answer makes the level play itself, as 503 does.
    const auto waveIdOf = [&](int level) -> std::optional<int> {
        if (auto it = waveIds.find(level); it != waveIds.end()) return it->second;
        return std::nullopt;
    };
    // The random source is fixed at 42, so the one case that draws a level has a known result.
    const battleentry::Choice choice = battleentry::randomIndex(c.mode, c.picked, c.progress, waveIdOf, [] { return 42; });
    EXPECT_EQ(choice.sceneIndex, c.sceneIndex);
    EXPECT_EQ(choice.selectWave, c.selectWave);
}

// In the True case progress 58 picks row 58 and so waves 14, while selectWave stays at the normal
// progress, 80. Hero progress 14 lies in chapter 2, which starts at 12. Hero progress 56 is itself
// the first level of chapter 6; 57 is the first value to take the random level.
INSTANTIATE_TEST_SUITE_P(BattleEntry, RandomIndexTest, testing::Values(
    ChoiceCase{"NormalPlaysItsProgress", GameType::Start, std::nullopt, {12, 1, 1}, 12, 12},
    ChoiceCase{"NormalAt60PlaysRow60sWaves", GameType::Start, std::nullopt, {60, 1, 1}, 16, 60},
    ChoiceCase{"APickPlaysThePickedLevel", GameType::Start, 5, {12, 1, 1}, 5, 5},
    ChoiceCase{"TrueReadsItsOwnProgress", GameType::True, std::nullopt, {80, 58, 1}, 14, 80},
    ChoiceCase{"ALevelWithoutARowPlaysItself", GameType::Start, std::nullopt, {503, 1, 1}, 503, 503},
    ChoiceCase{"HeroStartsAtItsChaptersFirstLevel", GameType::Hero, std::nullopt, {40, 1, 14}, 12, 40},
    ChoiceCase{"HeroAt56IsStillItsChapter", GameType::Hero, std::nullopt, {60, 1, 56}, 56, 60},
    ChoiceCase{"HeroBeyond56IsRandom", GameType::Hero, std::nullopt, {60, 1, 57}, 42, 60}),
    [](const auto& info) { return info.param.name; });

}  // namespace
