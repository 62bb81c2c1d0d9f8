// The gun controller's side of the Hero skills: the damage skill at every loading, the instant
// kill's timer on physics steps and its 101-fold hit, and the Hero revive's refill of the clip in
// hand.

#include <gtest/gtest.h>

#include "game/battle/BattleComponents.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/hero/SkillEffects.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/GameMananger.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

class PlayerConHeroSkillsTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        engine::Object* holder = world.createObject("GameMananger");
        holder->setActive(false);  // only its state is needed, not its start-up
        game = holder->addComponent<GameMananger>();
        game->GetGameType(ClassEnum::GameType::Hero);
        game->SetPlayerCamearRo(true);
        GameMananger::Instance = game;
        Data::skillDatas(heroSkillRows());
        Skill::SkillMananger::OnEnable();
        world.addServiceAs<BattleHooks, BattleHooksLive>();  // the skill manager's run
    }
    void TearDown() override {
        GameMananger::Instance = nullptr;
        FiringRangeTest::TearDown();
    }
    GameMananger* game = nullptr;
};

TEST_F(PlayerConHeroSkillsTest, TheDamageSkillRaisesEveryLoadingsDamageByItsShareTimesTheStacks) {
    PlayerCon& c = buildRig();
    const float base = c.Gundamage;
    Skill::SkillMananger::AddState(SkillType::AddDamage);
    c.HeroCurData();  // a level start with the skill held loads the guns again
    EXPECT_FLOAT_EQ(c.Gundamage, base * (1.0f + 0.15f));
    Skill::SkillMananger::AddState(SkillType::AddDamage);
    c.HeroWeaponInfo(0, false);
    EXPECT_FLOAT_EQ(c.Gundamage, base * (1.0f + 0.30f));
}

TEST_F(PlayerConHeroSkillsTest, TheFirstHitOnAnEnemyAfterTheIntervalIsMultipliedByAHundredAndOne) {
    Skill::SkillMananger::AddState(SkillType::Seckill);
    for (int i = 0; i < 5; ++i) Skill::SkillMananger::AddState(SkillType::Seckill);  // six stacks: 0 s
    PlayerCon& c = buildRig();
    EXPECT_EQ(c.SeckillSkillBasic, nullptr);
    c.HeroCurData();
    ASSERT_EQ(c.SeckillSkillBasic, Skill::SkillMananger::GetSkillobj(SkillType::Seckill));
    auto* kill = static_cast<Skill::SkillSeckill*>(c.SeckillSkillBasic);
    EXPECT_FLOAT_EQ(kill->m_Time, 0.0f);
    kill->m_Time = 1.0f;  // a one-second interval keeps the test short
    kill->waittime = 0.0f;
    // A shot at scenery (nothing under the aim) leaves it ready...
    aimAway();
    run(1.2);
    EXPECT_GE(kill->waittime, 1.0f);  // the physics steps advanced it
    c.ToAttack();
    run(0.2);
    EXPECT_GE(kill->waittime, 1.0f);
    // ...and the next hit on the enemy spends it.
    c.Swip(-60.0f, 0.0f);
    run(0.3);
    c.ToAttack();
    run(0.2);
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(dummy->hits[0].damage, c.Gundamage * 101.0f);
    EXPECT_LT(kill->waittime, 1.0f);
    c.ToAttack();  // the interval starts over: an ordinary hit
    run(0.2);
    ASSERT_EQ(dummy->hits.size(), 2u);
    EXPECT_FLOAT_EQ(dummy->hits[1].damage, c.Gundamage);
}

TEST_F(PlayerConHeroSkillsTest, TheHeroReviveRefillsTheClipInHandNotTheGunTable) {
    PlayerCon& c = buildRig();
    PlayerMove* body = c.object().addComponent<PlayerMove>();
    frame();
    body->MStart();
    c.ShowGunbullet = 4;
    const int tableClip = Data::SetGunData()[static_cast<std::size_t>(c._gundata.ID - 1)].BulletCount;
    body->ResetResurrectionData();
    EXPECT_EQ(c.ShowGunbullet, c.Gunbullet);
    EXPECT_EQ(ui->bulletText, std::to_string(c.Gunbullet) + "/" + std::to_string(c.Gunbullet));
    EXPECT_EQ(Data::SetGunData()[static_cast<std::size_t>(c._gundata.ID - 1)].BulletCount, tableClip);
    EXPECT_EQ(Skill::SkillMananger::GetHero()->bulletcount, 3);  // topped up to 3
    EXPECT_TRUE(body->IsResurrectionCd);
}

}  // namespace
}  // namespace battletest
