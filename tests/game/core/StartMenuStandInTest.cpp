#include <gtest/gtest.h>

#include <string>

#include "engine/core/WallClock.h"
#include "game/core/flow/StartMenuStandIn.h"
#include "tests/game/core/SceneFlowFixture.h"

namespace {

using ClassEnum::GameType;
using sceneflowtest::SceneFlowTest;

struct SelectionCase {
    std::string name;
    GameType mode;
    int wave, trueWave, herowave;  // saved progress
    int selected;                  // GameMananger::_isselectWave
    int sceneIndex;
    bool isNewWave;
    bool heroRunStarted;
};

class BattleSelectionTest : public SceneFlowTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(BattleSelectionTest, IsWrittenAsTheMenuWritesIt) {
    const SelectionCase& c = GetParam();
    start();
    player().wave = c.wave;
    player().trueWave = c.trueWave;
    player().herowave = c.herowave;
    // Starts the flag at the opposite of the expected value, so a write that leaves it alone fails
    // the case.
    game->isNewWave(!c.isNewWave);
    StartMenuStandIn::WriteSelection(world, *game, player(), c.mode);
    EXPECT_EQ(game->GetGameType(), c.mode);
    EXPECT_EQ(game->_isselectWave, c.selected);
    EXPECT_EQ(game->GetSceneIndex(), c.sceneIndex);
    EXPECT_EQ(game->isNewWave(), c.isNewWave);
    EXPECT_EQ(battle->heroRunsStarted, c.heroRunStarted ? 1 : 0);
    // Compares two truth values: the start time must equal the local clock in Start mode and
    // differ from it in the other modes.
    EXPECT_EQ(game->startgametime == engine::wallclock::nowLocal(), c.mode == GameType::Start);
}

// A saved wave of 60 stays selected but plays scene 16. A saved herowave of 14 selects 12 and is
// not new, while 12 selects itself and is new.
INSTANTIATE_TEST_SUITE_P(StartMenuStandIn, BattleSelectionTest, testing::Values(
    SelectionCase{"NormalPlaysTheSavedLevel", GameType::Start, 12, 1, 1, 12, 12, true, false},
    SelectionCase{"NormalAbove55PlaysTheReusedScene", GameType::Start, 60, 1, 1, 60, 16, true, false},
    SelectionCase{"TruePlaysItsOwnProgress", GameType::True, 40, 7, 1, 7, 7, true, false},
    SelectionCase{"HeroStartsAtItsSectionsFirstLevel", GameType::Hero, 40, 1, 14, 12, 12, false, true},
    SelectionCase{"HeroOnASectionsFirstLevelIsNew", GameType::Hero, 40, 1, 12, 12, 12, true, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(SceneFlowTest, TheStandInMenuStartsABattleThroughTheLoadingScreen) {
    engine::ComponentRegistry::add<StartMenuStandIn>();
    start();
    auto* menu = world.createObject("Menu")->addComponent<StartMenuStandIn>();
    // A leftover count makes the reset in StartBattle visible.
    game->GetGameData().killCount = 3;
    player().wave = 5;
    menu->StartBattle(GameType::Start);
    EXPECT_EQ(game->GetGameData().killCount, 0);
    frames(1);
    EXPECT_EQ(activeScene(), "LoadScene");
    EXPECT_EQ(game->GetSceneIndex(), 5);
}

}  // namespace
