// The battle's answers to the scene flow, as installBattle puts them in a world: the Hero run
// record it keeps and hands to the gun controller, the body's hit points and gun in hand.

#include <gtest/gtest.h>

#include "game/battle/BattleComponents.h"
#include "game/battle/body/PlayerMove.h"
#include "game/core/GameMananger.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

class BattleHooksLiveTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        engine::Object* holder = world.createObject("GameMananger");
        holder->setActive(false);
        game = holder->addComponent<GameMananger>();
        GameMananger::Instance = game;
        installBattle(world);
    }
    void TearDown() override {
        GameMananger::Instance = nullptr;
        FiringRangeTest::TearDown();
    }
    GameMananger* game = nullptr;
};

TEST_F(BattleHooksLiveTest, AHeroRunIsKeptAndHandedToTheGunController) {
    BattleHooks& hooks = BattleHooks::of(world);
    EXPECT_EQ(hooks.heroRecord(), nullptr);
    hooks.startHeroRun();
    ClassEnum::HeroData* run = hooks.heroRecord();
    ASSERT_NE(run, nullptr);
    EXPECT_FLOAT_EQ(run->maxhp, 100.0f);
    EXPECT_FLOAT_EQ(run->CurrentHp, 100.0f);
    game->GetGameType(ClassEnum::GameType::Hero);
    game->SetPlayerCamearRo(true);
    EXPECT_EQ(buildRig().heroData, run) << "a Hero level's gun controller takes the run from the hooks";
    run->bulletcount = 9;
    hooks.startHeroRun();  // a new run starts afresh
    EXPECT_NE(hooks.heroRecord()->bulletcount, 9);
}

TEST_F(BattleHooksLiveTest, ThePlayerStateIsTheBodysHitPointsAndTheGunInHand) {
    BattleHooks& hooks = BattleHooks::of(world);
    EXPECT_FALSE(hooks.playerState());  // no battle under way
    PlayerCon& c = buildRig();
    PlayerMove* body = c.object().addComponent<PlayerMove>();
    frame();
    body->hp = 42.0f;
    const auto state = hooks.playerState();
    ASSERT_TRUE(state);
    EXPECT_FLOAT_EQ(state->hp, 42.0f);
    EXPECT_EQ(state->gunInHand, c._gundata.ID);
    EXPECT_EQ(state->shownClip, c.ShowGunbullet);
}

}  // namespace
}  // namespace battletest
