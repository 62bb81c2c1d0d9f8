/*
 * Follows a battle from its end to the next scene: GameOver records the outcome at once, and a
 * second later the progress is written and the results or the next Hero level come up. The tests
 * set the mode, level and saved progress on the manager, end the battle, then run frames and read
 * the active scene. An outcome stands until WaveDataReset, so tests that play several battles call
 * it between them. Other tests cover which world's manager hears of the end, what pausing does to
 * the wait, and how leaving waits for projectiles.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/core/BattleOutcome.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/resources/ResourcesPool.h"
#include "tests/game/core/SceneFlowFixture.h"

namespace {

using ClassEnum::GameType;
using sceneflowtest::SceneFlowTest;

// The three progress counters of the save, one per mode: Start moves wave, True moves trueWave and
// Hero moves herowave.
struct Progress {
    int wave;
    int trueWave;
    int herowave;
};

// What a battle starts from and what must hold once the wait is over.
struct EndCase {
    std::string name;
    GameType mode;
    bool won;
    bool isNewWave;
    int sceneIndex;
    Progress saved;
    Progress expected;
    bool openWave;             // a new section is announced to the menu
    std::string nextScene;     // what loads 1 s after the end
    int nextSceneIndex;
};

class BattleEndTest : public SceneFlowTest, public testing::WithParamInterface<EndCase> {};

TEST_P(BattleEndTest, ProgressAndTheNextSceneFollowTheModeAndOutcomeOneSecondLater) {
    const EndCase& c = GetParam();
    start();
    player().wave = c.saved.wave;
    player().trueWave = c.saved.trueWave;
    player().herowave = c.saved.herowave;
    game->GetGameType(c.mode);
    game->isNewWave(c.isNewWave);
    game->GetSceneIndex(c.sceneIndex);
    // Gives the battle a fresh record, so nothing carries over from elsewhere.
    battle->hero = ClassEnum::HeroData{};

    game->GameOver(c.won);
    // GetFailure() is true after a win and false after a loss, and GetIsGameExit() follows it
    // here. Callers must read both that way round.
    EXPECT_EQ(game->GetFailure(), c.won);
    EXPECT_EQ(game->GetIsGameExit(), c.won);
    // 0.95 s and then 0.1 s put the two sets of checks just before and just after the 1 s mark.
    run(0.95);
    EXPECT_EQ(activeScene(), firstScene) << "nothing happens before the 1 s wait is over";
    EXPECT_EQ(player().wave, c.saved.wave);
    run(0.1);
    EXPECT_EQ(activeScene(), c.nextScene);
    EXPECT_EQ(player().wave, c.expected.wave);
    EXPECT_EQ(player().trueWave, c.expected.trueWave);
    EXPECT_EQ(player().herowave, c.expected.herowave);
    EXPECT_EQ(game->IsOpenWave, c.openWave);
    EXPECT_EQ(game->GetSceneIndex(), c.nextSceneIndex);
}

// Start and True go by the new-wave flag. Hero compares the level with herowave instead: level 12
// at herowave 12 moves to 13 with the flag off, and level 14 at herowave 20 stays at 20 with it
// on. Of the multiples of 11 here, normal progress of 22, 33 and 99 opens a section and 110
// doesn't. True mode looks at wave (33), not trueWave (5), so even a replay announces one. A Hero
// win chains to level + 1, except on 22, where the results come up.
INSTANTIATE_TEST_SUITE_P(GameMananger, BattleEndTest, testing::Values(
    EndCase{"NormalWinOnASectionEnd", GameType::Start, true, true, 22, {22, 1, 1}, {23, 1, 1}, true, "BalanceScene", 22},
    EndCase{"NormalWinOn99", GameType::Start, true, true, 99, {99, 1, 1}, {100, 1, 1}, true, "BalanceScene", 99},
    EndCase{"NormalWinOn110OpensNothing", GameType::Start, true, true, 110, {110, 1, 1}, {111, 1, 1}, false, "BalanceScene", 110},
    EndCase{"ReplayedNormalLevelMakesNoProgress", GameType::Start, true, false, 5, {12, 1, 1}, {12, 1, 1}, false, "BalanceScene", 5},
    EndCase{"NormalProgressStopsAt500", GameType::Start, true, true, 500, {500, 1, 1}, {500, 1, 1}, false, "BalanceScene", 500},
    EndCase{"NormalLossMakesNoProgress", GameType::Start, false, true, 22, {22, 1, 1}, {22, 1, 1}, false, "BalanceScene", 22},
    EndCase{"TrueWinReadsTheNormalProgressForTheSection", GameType::True, true, true, 5, {33, 5, 1}, {33, 6, 1}, true, "BalanceScene", 5},
    EndCase{"ReplayedTrueLevelMakesNoProgress", GameType::True, true, false, 3, {33, 5, 1}, {33, 5, 1}, true, "BalanceScene", 3},
    EndCase{"HeroWinChainsToTheNextLevel", GameType::Hero, true, false, 12, {1, 1, 12}, {1, 1, 13}, false, "LoadScene", 13},
    EndCase{"HeroWinOnASectionEndShowsTheResults", GameType::Hero, true, false, 22, {1, 1, 22}, {1, 1, 23}, false, "BalanceScene", 22},
    EndCase{"ReplayedHeroLevelChainsWithoutProgress", GameType::Hero, true, true, 14, {1, 1, 20}, {1, 1, 20}, false, "LoadScene", 15},
    EndCase{"HeroLossShowsTheResults", GameType::Hero, false, false, 12, {1, 1, 12}, {1, 1, 12}, false, "BalanceScene", 12}),
    [](const auto& info) { return info.param.name; });

// What a won Hero level hands on: the body's hit points, the main gun's clip when it is in hand
// and loaded, one more spare magazine; the kill counters run on and the server hears of it.
TEST_F(SceneFlowTest, AChainedHeroLevelCarriesTheRunRecordAndTheCountersOn) {
    start();
    // state is what the battle reports of the player at the end; hp and clip are what the next
    // level must receive.
    struct Carry {
        const char* name;
        std::optional<BattleHooks::PlayerState> state;
        float hp;
        float clip;
    };
    const int main = 3, second = 7;
    const Carry cases[] = {
        {"main gun in hand", BattleHooks::PlayerState{37.5f, main, 5}, 37.5f, 5.0f},
        {"main gun with an empty clip", BattleHooks::PlayerState{20.0f, main, 0}, 20.0f, 0.0f},
        {"second gun in hand", BattleHooks::PlayerState{12.0f, second, 9}, 12.0f, 0.0f},
        {"no body or gun", std::nullopt, 80.0f, 0.0f},
    };
    player().HandA = main;
    player().HandB = second;
    game->GetGameType(GameType::Hero);
    // Set once, before the loop: the count of 7 has to survive four chained levels and the resets
    // between them.
    game->GetGameData().killCount = 7;
    for (const Carry& c : cases) {
        SCOPED_TRACE(c.name);
        // A new record for each case, so the expected 4 magazines don't add up over the loop. The
        // 80 hit points and clip of 4 differ from the reported values, which shows what was
        // replaced: without a state the hit points stay at 80, but the clip still goes to 0.
        battle->hero = ClassEnum::HeroData{};
        battle->hero->CurrentHp = 80.0f;
        battle->hero->WeaponBulletCount = 4.0f;
        battle->state = c.state;
        services->serverEvents.clear();
        log.clear();
        // The last case moved the level to 2 and herowave on, so both go back to 1.
        game->GetSceneIndex(1);
        player().herowave = 1;
        game->WaveDataReset();  // the loading routine's, as each battle starts
        game->GameOver(true);
        run(1.05);
        EXPECT_EQ(activeScene(), "LoadScene");
        EXPECT_EQ(game->GetSceneIndex(), 2);
        EXPECT_FLOAT_EQ(battle->hero->CurrentHp, c.hp);
        EXPECT_FLOAT_EQ(battle->hero->WeaponBulletCount, c.clip);
        EXPECT_EQ(battle->hero->bulletcount, 4);
        ASSERT_EQ(services->serverEvents.size(), 1u);
        EXPECT_EQ(services->serverEvents[0], std::make_pair(std::string("进入Hero关卡"), std::string()));
        EXPECT_TRUE(log.contains("2    gaemsceneindex"));
        EXPECT_EQ(game->GetGameData().killCount, 7);
    }
}

TEST_F(SceneFlowTest, AHeroWinOnTheLastLevelGoesOnAtARandomLevelBelow135) {
    start();
    game->GetGameType(GameType::Hero);
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        // Twenty fixed seeds give varied but repeatable draws for the range check below.
        engine::random::seed(seed);
        game->GetSceneIndex(135);
        // Without this the second GameOver would be ignored, because the first outcome still
        // stands.
        game->WaveDataReset();
        game->GameOver(true);
        run(1.05);
        EXPECT_EQ(activeScene(), "LoadScene");
        EXPECT_GE(game->GetSceneIndex(), 0);
        EXPECT_LE(game->GetSceneIndex(), 134);
    }
}

// The first outcome of a battle stands: the last wave and the player's death in one frame must
// not pay twice or turn a win into a loss.
TEST_F(SceneFlowTest, OnlyTheFirstGameOverOfABattleCounts) {
    start();
    player().wave = 22;
    game->GetGameType(GameType::Start);
    game->isNewWave(true);
    game->GameOver(true);
    game->GameOver(false);
    game->GameOver(true);
    EXPECT_TRUE(game->GetFailure());
    // The second and third calls are each refused with a log line, whichever outcome they carry.
    EXPECT_EQ(log.count("the battle has already ended"), 2);
    run(1.05);
    // 22 to 23: the win is paid once, although GameOver(true) was called twice.
    EXPECT_EQ(player().wave, 23);
    EXPECT_EQ(activeScene(), "BalanceScene");

    // The next battle ends on its own.
    game->WaveDataReset();
    EXPECT_FALSE(game->GetFailure());
    game->GameOver(false);
    EXPECT_FALSE(game->GetFailure());
    EXPECT_FALSE(game->GetIsGameExit());
}

// The battle reports its end through its world's BattleOutcome, which the manager provides when
// it is enabled: a battle in another world, or one outliving the manager, reaches no manager.
TEST_F(SceneFlowTest, TheBattleEndReachesTheManagerOfItsOwnWorldOnly) {
    engine::World other;
    start();
    // The other world has no manager, so the call is logged and goes nowhere.
    BattleOutcome::of(other).GameOver(false);
    EXPECT_FALSE(game->GetFailure());
    EXPECT_EQ(log.count("with no game manager to tell"), 1);
    BattleOutcome::of(world).GameOver(true);
    EXPECT_TRUE(game->GetFailure());
    // Shows that the call on the other world did not use up this world's one outcome.
    EXPECT_EQ(log.count("the battle has already ended"), 0);

    world.destroy(&game->object());
    frames(1);
    BattleOutcome::of(world).GameOver(true);
    // The log is not cleared in between, so 2 means one more message, now from the world whose
    // manager is gone.
    EXPECT_EQ(log.count("with no game manager to tell"), 2);
}

TEST_F(SceneFlowTest, GameOverRecallsTheProjectilesAndItsWaitStallsWhilePaused) {
    start();
    game->GameOver(false);
    // The recall starts in the GameOver call itself, not after the wait.
    EXPECT_TRUE(ResourcesPool::Get(world).isRecycle());
    world.setTimeScale(0.0);
    // Three seconds of frames at time scale 0 must not use up any of the 1 s wait, so a full
    // second is still needed after the pause.
    run(3.0);
    EXPECT_EQ(activeScene(), firstScene);
    world.setTimeScale(1.0);
    run(1.05);
    EXPECT_EQ(activeScene(), "BalanceScene");
}

TEST_F(SceneFlowTest, EnteringTheLoadingScreenStartsNewCountersAndTheBattleIsUndecided) {
    start();
    game->GetGameData().killCount = 9;
    game->GetGameData().headCount = 4;
    // Leaves a decided battle behind, so the check below shows that CutScene clears it.
    game->IsFailure = true;
    LoadScene::CutScene(world, "LoadScene");
    // The counters are cleared inside CutScene, while the scene itself changes a frame later. A
    // chained Hero level also ends in LoadScene but keeps its kill count.
    EXPECT_EQ(game->GetGameData().killCount, 0);
    EXPECT_EQ(game->GetGameData().headCount, 0);
    EXPECT_FALSE(game->GetFailure());
    frames(1);
    EXPECT_EQ(activeScene(), "LoadScene");
}

TEST_F(SceneFlowTest, LeavingABattleWaitsForTheProjectilesBeforeTheMenuComesUp) {
    start();
    game->Cut();
    frames(60);
    EXPECT_EQ(activeScene(), firstScene) << "the menu must not replace the battle while projectiles are out";
    // Stands for the projectiles coming back to the pool, which is what the exit waits for; the 60
    // frames before it show that time alone doesn't end the wait.
    ResourcesPool::Get(world).SetBulletParent();
    frames(2);
    EXPECT_EQ(activeScene(), "StartScene");
}

}  // namespace
