// The gun controller between shots: the clip reload timed by the gun animator, the shell-by-shell
// shotgun reload, the swap, a pick from the gun list, the Hero run's magazines, and death.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/core/GameMananger.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

using PlayerConReloadTest = FiringRangeTest;

TEST_F(PlayerConReloadTest, AnEmptiedClipReloadsInNineTenthsOfTheReloadClipPlusATenth) {
    record().HandA = kPistol;  // 3 shots; the reload clip is 1.0 s
    PlayerCon& c = buildRig();
    MobileTouchInput::SetButton("Shoot");
    ASSERT_TRUE(runUntil([&] { return c.isHuanDan; }));
    const double started = now();
    EXPECT_EQ(c.ShowGunbullet, 0);
    EXPECT_EQ(ui->bulletText, "0/3");
    ASSERT_TRUE(runUntil([&] { return !c.isHuanDan; }));
    const double took = now() - started;
    // 0.9 x 1.0 + 0.1; the trigger is seen by the animator one frame after it is set
    EXPECT_GE(took, 1.0 - 1e-6);
    EXPECT_LE(took, 1.0 + 2 * kFrameSeconds + 1e-6);
    EXPECT_EQ(c.ShowGunbullet, 3);
    EXPECT_EQ(ui->bulletText, "3/3");
    EXPECT_EQ(c._currState, Transition::NullTransition);
    run(0.2);  // still held: the gun fires again
    EXPECT_LT(c.ShowGunbullet, 3);
}

TEST_F(PlayerConReloadTest, TheReloadButtonRefillsAPartClipAndIgnoresAFullOne) {
    PlayerCon& c = buildRig();
    EventManager::Send(UIButtonEvent::btn_HuandanDown);
    frame();
    EXPECT_FALSE(c.isHuanDan);  // full clip
    c.ShowGunbullet = 12;
    EventManager::Send(UIButtonEvent::btn_HuandanDown);
    EXPECT_TRUE(c.isHuanDan);
    run(0.8);
    EXPECT_EQ(c.ShowGunbullet, 12);  // not before 0.9 of the clip + 0.1 s
    c.ToAttack();                    // refused while reloading
    EXPECT_EQ(c.ShowGunbullet, 12);
    ASSERT_TRUE(runUntil([&] { return !c.isHuanDan; }, 0.5));
    EXPECT_EQ(c.ShowGunbullet, 30);
    EXPECT_EQ(ui->bulletText, "30/30");
}

TEST_F(PlayerConReloadTest, AShotgunLoadsTheMissingShellsOneEveryHalfSecond) {
    record().HandA = kShotgun;
    record().HandB = kRifle;
    PlayerCon& c = buildRig();
    c.ShowGunbullet = 2;
    c.ToHuandan();
    ASSERT_TRUE(c.isShotgunHuanDan);
    std::vector<double> loads;
    int last = c.ShowGunbullet;
    const double started = now();
    ASSERT_TRUE(runUntil([&] {
        if (c.ShowGunbullet != last) {
            loads.push_back(now() - started);
            last = c.ShowGunbullet;
        }
        return !c.isShotgunHuanDan;
    }, 6.0));
    ASSERT_EQ(loads.size(), 6u);
    for (std::size_t i = 1; i < loads.size(); ++i) EXPECT_NEAR(loads[i] - loads[i - 1], 0.5, kFrameSeconds + 1e-6);
    EXPECT_EQ(c.ShowGunbullet, 8);
    EXPECT_EQ(ui->bulletText, "8/8");
}

TEST_F(PlayerConReloadTest, AGunWhoseAnimatorNeverReachesItsReloadStateStillReloads) {
    ResourceMananger::Reset();  // the registry keeps the first template of a name
    for (const GunData& row : Data::SetGunData())
        ResourceMananger::AddWeaponPrefab(row.HeroesName, gunTemplate(row.HeroesName, gunController(1.0f, false)));
    PlayerCon& c = buildRig();
    c.ShowGunbullet = 5;
    engine::LogCapture log;
    c.ToHuandan();
    const double started = now();
    ASSERT_TRUE(runUntil([&] { return !c.isHuanDan; }, 3.0));
    // no "Huandan" state: the wait gives up after 0.5 s, then the 0.1 s
    EXPECT_GE(now() - started, 0.6 - 1e-6);
    EXPECT_LE(now() - started, 0.6 + 3 * kFrameSeconds);
    EXPECT_EQ(c.ShowGunbullet, 30);
    EXPECT_TRUE(log.contains("never reached animator state \"Huandan\""));
}

TEST_F(PlayerConReloadTest, ASwapPutsTheGunAwayTakesUpTheOtherAndRefusesShotsMeanwhile) {
    PlayerCon& c = buildRig();
    const engine::Handle<engine::Object> rifle = c.GunPool[0];
    EventManager::Send(UIButtonEvent::btn_SwappedGunsDown);
    EXPECT_EQ(c._currState, Transition::ToSwappedGuns);
    EXPECT_EQ(c.fsm->CurrentStateID(), StateID::SwappedGunsState);
    EXPECT_EQ(c._gundata.ID, kShotgun);
    EXPECT_EQ(c.Gunbullet, 8);
    c.ToAttack();
    EXPECT_EQ(c.ShowGunbullet, 8);  // refused while swapping
    ASSERT_TRUE(runUntil([&] { return c._currState != Transition::ToSwappedGuns; }, 2.0));
    frame();
    EXPECT_EQ(rifle.get(), nullptr);  // the old model is gone
    ASSERT_FALSE(c.GunPool.empty());
    EXPECT_EQ(c.gunObj->name(), "AUG");
    EXPECT_TRUE(c.gunObj->activeSelf());
    EXPECT_EQ(c.gunPosition->childCount(), 2);
    run(0.05);
    c.ToAttack();
    EXPECT_EQ(c.ShowGunbullet, 7);
    EXPECT_EQ(c.fsm->CurrentStateID(), StateID::KaiqiangdanfaState);
}

TEST_F(PlayerConReloadTest, APickFromTheGunListLoadsThatGunAtLevelFiftyWithAFullClip) {
    PlayerCon& c = buildRig();
    c.ShowGunbullet = 4;
    c.ToHuandan();  // a reload in progress is stopped by the change
    EventManager::Broadcast<UIButtonEvent::TryOutNewWeapons>(kPistol);
    EXPECT_FALSE(c.isHuanDan);
    const float levelFifty = WeaponDataMnanger::Get(world).M_GetGunData(kPistol, true).damage;
    const float owned = WeaponDataMnanger::Get(world).M_GetGunData(kPistol, false).damage;  // level 49
    ASSERT_NE(levelFifty, owned);
    EXPECT_FLOAT_EQ(c.Gundamage, levelFifty);
    EXPECT_EQ(c.ShowGunbullet, 3);
    EXPECT_TRUE(c.isTryOutGun);
    EXPECT_EQ(c.NextChangeId, kPistol);
    ASSERT_TRUE(runUntil([&] { return c.gunObj.get() && c.gunObj->name() == "M9" && c.gunObj->activeSelf(); }, 2.0));
    run(1.0);
    // the reload it stopped left the queue at reloading until the take-up ended; now it fires
    EXPECT_NE(c._currState, Transition::ToHuandan);
    c.ToAttack();
    EXPECT_EQ(c.ShowGunbullet, 2);
}

// A Hero run: the game manager says Hero and the run record is handed over.
class PlayerConHeroTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        engine::Object* holder = world.createObject("GameMananger");
        holder->setActive(false);  // only its state is needed, not its start-up
        GameMananger* game = holder->addComponent<GameMananger>();
        game->GetGameType(ClassEnum::GameType::Hero);
        game->SetPlayerCamearRo(true);
        GameMananger::Instance = game;
        world.addServiceAs<BattleHooks, HeroRecordHooks>(&hero);
    }
    void TearDown() override {
        GameMananger::Instance = nullptr;
        FiringRangeTest::TearDown();
    }
    ClassEnum::HeroData hero;
};

TEST_F(PlayerConHeroTest, LoadingTakesTheClipFromASpareMagazineUnlessAClipWasCarriedOver) {
    hero.bulletcount = 3;
    PlayerCon& c = buildRig();
    EXPECT_EQ(hero.bulletcount, 2);
    EXPECT_FLOAT_EQ(hero.WeaponBulletCount, 30.0f);
    hero.WeaponBulletCount = 7.0f;
    c.HeroWeaponInfo(0, false);
    EXPECT_EQ(c.ShowGunbullet, 7);  // the carried clip's contents
    EXPECT_EQ(c.Gunbullet, 30);     // the clip keeps its size
    EXPECT_EQ(ui->bulletText, "7/30");
    EXPECT_EQ(hero.bulletcount, 2);
    // so a reload fills the whole clip, not seven bullets
    c.ToHuandan();
    ASSERT_TRUE(runUntil([&] { return !c.isHuanDan; }, 2.0));
    EXPECT_EQ(c.ShowGunbullet, 30);
}

TEST_F(PlayerConHeroTest, ASecondReloadRequestDuringAReloadSpendsNoMagazine) {
    hero.bulletcount = 3;
    PlayerCon& c = buildRig();  // 2 spare magazines left
    EventManager::Send(UIButtonEvent::btn_HuandanDown);  // a full clip reloads too in a Hero run
    EXPECT_TRUE(c.isHuanDan);
    EXPECT_EQ(hero.bulletcount, 1);
    EventManager::Send(UIButtonEvent::btn_HuandanDown);
    EXPECT_EQ(hero.bulletcount, 1);
    ASSERT_TRUE(runUntil([&] { return !c.isHuanDan; }, 2.0));
    hero.bulletcount = 0;
    EventManager::Send(UIButtonEvent::btn_HuandanDown);
    EXPECT_FALSE(c.isHuanDan);  // no magazine, no reload
}

using PlayerConDeathTest = FiringRangeTest;

TEST_F(PlayerConDeathTest, DeathStopsInputTiltsTheCameraAndReportsTheLossOnce) {
    std::vector<bool> outcomes;
    world.addServiceAs<BattleOutcome, RecordingOutcome>(outcomes);
    PlayerCon& c = buildRig();
    engine::LogCapture log;
    EventManager::Broadcast<UIButtonEvent::Isresurgence>(false);
    EXPECT_TRUE(c.isDead);
    EXPECT_EQ(c.fsm->CurrentStateID(), StateID::DeadState);
    EXPECT_EQ(c.fsm->CurrentState()->ID(), StateID::DaijiState);  // the state object stays
    EXPECT_TRUE(log.contains("死亡"));
    MobileTouchInput::SetButton("Shoot");
    run(0.9);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_EQ(c.ShowGunbullet, 30);  // no input after death
    run(0.2);
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_NEAR(PlayerCon::NormalizeAngle(c.camera->transform().eulerAngles().x), -90.0f, 0.5f);
}

}  // namespace
}  // namespace battletest
