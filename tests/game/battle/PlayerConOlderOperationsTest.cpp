// The gun controller's operations that no control calls (the older turning, the older gun toggle,
// the recovery of a pitch kick, the trigger reset), the drone rule of the aim, the reload's
// "name3" line, and the spinning decoration Rotate.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/Weapon.h"
#include "game/battle/gun/FSMState.h"
#include "game/battle/gun/PlayerStates.h"
#include "game/battle/gun/Rotate.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

using PlayerConOlderOperationsTest = FiringRangeTest;

// Local angles brought into (-180, 180].
engine::Vector3 angles(const engine::Camera& cam) {
    const engine::Vector3 e = cam.transform().localEulerAngles();
    return {PlayerCon::NormalizeAngle(e.x), PlayerCon::NormalizeAngle(e.y), PlayerCon::NormalizeAngle(e.z)};
}

// The aim on a drone's flying part shows the drone's own record (the one its Weapon made), not
// the carrier's; before, a collider without an NpcBasic of its own showed nothing.
TEST_F(PlayerConOlderOperationsTest, TheAimOnADroneShowsTheDronesOwnRecord) {
    engine::Object* carrier = world.createObject("Carrier");
    carrier->transform().setPosition({0.0f, 0.0f, 6.0f});
    NpcBasic* carrierRecord = carrier->addComponent<NpcBasic>();
    carrierRecord->hp = carrierRecord->m_hp = 40.0f;
    engine::Object* flying = world.createObject(PlayerCon::kDroneColliderName, &carrier->transform());
    flying->setLayer(8);
    flying->addComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.2f};
    Weapon* drone = flying->addComponent<Weapon>();
    drone->IsFily = true;
    buildRig();
    ASSERT_NE(drone->get(), nullptr);
    ASSERT_NE(drone->get(), carrierRecord);
    MobileTouchInput::SetButton("Shoot");
    frame();
    EXPECT_EQ(ui->npcBasic.get(), drone->get());
}

TEST_F(PlayerConOlderOperationsTest, TheOlderDragTurnsByItsStepsAndOnlyBackTowardsTheMiddleAtTheEdges) {
    PlayerCon& c = buildRig();
    c.limit = 6.0f;
    // From (100, 100) to (180, 70): pitch 30 / 120 x 6; yaw 6 x (-80 clamped to -60) / -160.
    c.SetRotate({100.0f, 100.0f, 0.0f}, {180.0f, 70.0f, 0.0f});
    EXPECT_NEAR(c.reduceY, 1.5f, 1e-4f);
    EXPECT_NEAR(c.reduceX, 2.25f, 1e-4f);
    EXPECT_NEAR(c.StartPos.x, 136.0f, 1e-3f);
    EXPECT_NEAR(c.StartPos.y, 86.5f, 1e-3f);
    EXPECT_EQ(c.StartPos, c.vector);
    EXPECT_NEAR(angles(*c.camera.get()).x, 1.5f, 1e-3f);
    EXPECT_NEAR(c.RotateTrans->localEulerAngles().y, 2.25f, 1e-3f);
    // Equal points: no step.
    c.SetRotate({5.0f, 5.0f, 0.0f}, {5.0f, 5.0f, 0.0f});
    EXPECT_EQ(c.reduceX, 0.0f);
    EXPECT_EQ(c.reduceY, 0.0f);
    // Looking 35 degrees down: a step further down is cut to 0, one back up is kept.
    c.camera->transform().setLocalEulerAngles({35.0f, 0.0f, 0.0f});
    c.SetRotate({0.0f, 30.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(c.reduceY, 0.0f);
    c.SetRotate({0.0f, 0.0f, 0.0f}, {0.0f, 30.0f, 0.0f});
    EXPECT_NEAR(c.reduceY, -1.5f, 1e-4f);
}

TEST_F(PlayerConOlderOperationsTest, APitchKickIsGivenBackOverThreeFramesAndTheDelayedTurnLandsAfterTwentyMilliseconds) {
    PlayerCon& c = buildRig();
    c.RecoverTranEuler();  // nothing to give back
    EXPECT_FALSE(c.isRoutineRunning("waitToRecoverTranEuler"));
    c.EulerXAdd = 4.0f;
    const float before = angles(*c.camera.get()).x;
    c.RecoverTranEuler();
    frame();
    frame();
    frame();
    EXPECT_NEAR(angles(*c.camera.get()).x, before - 3 * 4.0f * 0.25f / 5.0f, 1e-3f);
    run(0.35);
    EXPECT_FALSE(c.isRoutineRunning("waitToRecoverTranEuler"));
    EXPECT_NEAR(c.EulerXAdd, 0.0f, 1e-4f);

    const float yaw = PlayerCon::NormalizeAngle(c.RotateTrans->localEulerAngles().y);
    c.waitToLetTransRotate({0.0f, 5.0f, 0.0f});
    EXPECT_NEAR(PlayerCon::NormalizeAngle(c.RotateTrans->localEulerAngles().y), yaw, 1e-4f);
    run(0.05);
    EXPECT_NEAR(PlayerCon::NormalizeAngle(c.RotateTrans->localEulerAngles().y), yaw + 5.0f, 1e-3f);

    c.waitToFreshSniperHp(dummy);
    EXPECT_TRUE(c.isRoutineRunning("waitToFreshSniperHp"));
    run(0.2);
    EXPECT_FALSE(c.isRoutineRunning("waitToFreshSniperHp"));
}

// The older toggle lowers the gun in hand, takes up the other carried gun with a full clip and
// can't be asked again until that is done; a second toggle comes back.
TEST_F(PlayerConOlderOperationsTest, TheOlderToggleSwitchesBetweenTheCarriedGunsOneChangeAtATime) {
    PlayerCon& c = buildRig();
    c.ShowGunbullet = 4;
    c.ToHuandan();
    ASSERT_TRUE(c.isHuanDan);
    c.cutgun();
    EXPECT_FALSE(c.isHuanDan) << "the change stops the reload";
    EXPECT_FALSE(c.CanChange);
    EXPECT_EQ(c._gundata.ID, kShotgun);
    c.cutgun();  // refused while the change runs
    EXPECT_EQ(c._gundata.ID, kShotgun);
    ASSERT_TRUE(runUntil([&] { return c.CanChange; }, 3.0));
    EXPECT_EQ(c.ShowGunbullet, 8);
    EXPECT_EQ(ui->bulletText, "8/8");
    EXPECT_EQ(c.gunObj->name(), "AUG");
    EXPECT_TRUE(c.gunObj->activeSelf());
    int shown = 0;
    for (const auto& model : c.GunPool) shown += model.get() && model->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
    c.cutgun();
    ASSERT_TRUE(runUntil([&] { return c.CanChange; }, 3.0));
    EXPECT_EQ(c._gundata.ID, kRifle);
    EXPECT_EQ(c.ShowGunbullet, 30);
}

TEST_F(PlayerConOlderOperationsTest, ClearAllTriggerDropsEveryPendingGunTrigger) {
    PlayerCon& c = buildRig();
    engine::Animator* a = c.anim.get();
    ASSERT_NE(a, nullptr);
    for (const char* t : {"Tri_Daiji", "Tri_Huandan", "Tri_Kaiqiang", "Tri_Fangxiaqiang", "Tri_Taiqiqiang", "Tri_Run"})
        a->setTrigger(t);
    c.ClearAllTrigger();
    for (const char* t : {"Tri_Daiji", "Tri_Huandan", "Tri_Kaiqiang", "Tri_Fangxiaqiang", "Tri_Taiqiqiang", "Tri_Run"})
        EXPECT_FALSE(a->getTrigger(t)) << t;
}

TEST_F(PlayerConOlderOperationsTest, DoFireIsAShotRequestAndAReloadSaysWhetherItsClipStartedAtOnce) {
    PlayerCon& c = buildRig();
    c.DoFire(false);
    EXPECT_TRUE(c.isFire);
    EXPECT_EQ(c.ShowGunbullet, 29);
    run(0.2);
    engine::LogCapture log;
    engine::log::setMinimumLevel(engine::LogLevel::Info);
    c.ToHuandan();
    engine::log::setMinimumLevel(engine::LogLevel::Warning);
    EXPECT_EQ(log.count("Falsename3"), 1);
    // The state's own hook for a gun change exists and does nothing.
    DaijiState idle(&c);
    idle.CutGun(GunType::AR_15);
}

TEST(RotateTest, SpinsAHundredDegreesASecondAboutTheVerticalFromItsStartingPose) {
    engine::World world;
    engine::Object* spinner = world.createObject("Spinner");
    spinner->transform().setEulerAngles({0.0f, 30.0f, 0.0f});
    Rotate* rotate = spinner->addComponent<Rotate>();
    world.step(1.0 / 60.0);
    const float first = rotate->angle.y;
    EXPECT_GE(first, 30.0f - 1e-3f) << "it goes on from the pose the scene gave it";
    EXPECT_LE(first, 30.0f + 100.0f / 60.0f + 1e-3f);
    for (int i = 0; i < 30; ++i) world.step(1.0 / 60.0);
    EXPECT_NEAR(rotate->angle.y, first + 50.0f, 0.01f);
    const engine::Vector3 e = spinner->transform().eulerAngles();
    EXPECT_NEAR(std::fmod(e.y + 360.0f, 360.0f), first + 50.0f, 0.05f);
    EXPECT_NEAR(e.x, 0.0f, 0.01f);
    world.setTimeScale(0.0);
    world.step(1.0 / 60.0);
    EXPECT_NEAR(rotate->angle.y, first + 50.0f, 0.01f) << "a paused game holds it";
}

}  // namespace
}  // namespace battletest
