// The gun controller on a headless firing range: set-up, shots while the fire button is held, the
// damage on the tracer's arrival, critical hits, the shotgun and the sniper scope.

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/VisualComponents.h"
#include "game/core/resources/ResourcesPool.h"
#include "engine/core/Time.h"
#include "game/battle/enemies/Weapon.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {
namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// Records the world time of every shot (each time the clip count drops).
struct ShotClock {
    std::vector<double> shots;
    int last = -1;
    void sample(const PlayerCon& con, double now) {
        if (last >= 0 && con.ShowGunbullet < last) shots.push_back(now);
        last = con.ShowGunbullet;
    }
};

using PlayerConSetUpTest = FiringRangeTest;

TEST_F(PlayerConSetUpTest, LoadsBothCarriedGunsNamedAfterTheirGunTypeWithOnlyTheFirstShown) {
    PlayerCon& c = buildRig();
    ASSERT_EQ(c.GunPool.size(), 2u);
    EXPECT_EQ(c.GunPool[0]->name(), "AR_15");  // gun 1's GunType member
    EXPECT_EQ(c.GunPool[1]->name(), "AUG");
    EXPECT_TRUE(c.GunPool[0]->activeSelf());
    EXPECT_FALSE(c.GunPool[1]->activeSelf());
    EXPECT_EQ(c.GunPool[0]->parent()->name(), "GunPosition");
    EXPECT_EQ(c.gunObj.get(), c.GunPool[0].get());
    EXPECT_NE(c.anim.get(), nullptr);
    EXPECT_EQ(c.BulletPosPool.size(), 1u);
    EXPECT_EQ(c.FireEffectList.size(), 1u);
    EXPECT_NE(c.pointLight.get(), nullptr);
    EXPECT_EQ(c.Gunbullet, 30);
    EXPECT_EQ(c.ShowGunbullet, 30);
    EXPECT_EQ(ui->bulletText, "30/30");
    EXPECT_EQ(c.NextChangeId, kShotgun);
    EXPECT_FLOAT_EQ(c.limit, 8.0f);  // sensitivity 25
    EXPECT_EQ(c.fsm->CurrentStateID(), StateID::DaijiState);
}

// The controller looks the save record up at each use: once the store is made again, the aim
// limit, a gun loading and the crit roll read the new record, never the freed one.
TEST_F(PlayerConSetUpTest, AStoreMadeAgainIsTheOneItReads) {
    PlayerCon& c = buildRig();
    store_->ManualSave();
    ::PlayerInfo& fresh = remakeStore();
    fresh.Sensitivity = 55;
    fresh.HandB = kPistol;
    fresh.TalentLevelList[2] = 50;  // clip +50 %
    fresh.TalentLevelList[1] = 100;  // every hit a critical one
    c.SetLimit();
    EXPECT_FLOAT_EQ(c.limit, 14.0f) << "sensitivity 55 of the new record";
    EXPECT_EQ(c.playerInfo, &fresh) << "the field follows the store of the call";
    c.HeroWeaponInfo(0, false);
    EXPECT_EQ(c.subId, kPistol);
    EXPECT_EQ(c.Gunbullet, 45);
    run(0.05);  // an aim step finds the dummy
    c.ToAttack();
    run(0.2);
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(c.cirt, 2.0f);
}

struct ProfileCase {
    std::string name;
    int gun;
    float addShake, cameraShake, reduce, yLimit;
    int smallRange;
    std::int64_t vibrateMs;
};
class PlayerConShakeProfileTest : public FiringRangeTest, public testing::WithParamInterface<ProfileCase> {};

TEST_P(PlayerConShakeProfileTest, FollowsTheGunKind) {
    const ProfileCase& k = GetParam();
    record().HandA = k.gun;
    PlayerCon& c = buildRig();
    EXPECT_FLOAT_EQ(c.AddShakeRange, k.addShake);
    EXPECT_FLOAT_EQ(c.CameraShakeA, k.cameraShake);
    EXPECT_FLOAT_EQ(c.ShakeReduceTime, k.reduce);
    EXPECT_FLOAT_EQ(c.YmoveLimit, k.yLimit);
    EXPECT_EQ(c.SmallRange, k.smallRange);
    EXPECT_EQ(c.shakeTime, k.vibrateMs);
}

INSTANTIATE_TEST_SUITE_P(PlayerCon, PlayerConShakeProfileTest,
                         testing::Values(ProfileCase{"Rifle", kRifle, 0.1f, 0.2f, 0.2f, 0.15f, 1, 20},
                                         ProfileCase{"Shotgun", kShotgun, 0.7f, 0.5f, 0.3f, 0.4f, 2, 100},
                                         ProfileCase{"Sniper", kSniper, 0.7f, 0.5f, 0.3f, 0.4f, 2, 100}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerConSetUpTest, MuzzleColourBrightensAtLevelFiftyAndForATryOut) {
    record().HandA = kPistol;  // grade 3, owned at level 49
    PlayerCon& c = buildRig();
    const engine::Color dim{150 / 255.0f, 59 / 255.0f, 1.0f, 1.0f};
    const engine::Color bright{1.0f, 30 / 255.0f, 217 / 255.0f, 1.0f};
    EXPECT_EQ(c.pointLight->color, dim);
    EXPECT_EQ(c.FireEffectList[0]->startColor, dim);
    EXPECT_EQ(c.BulletPosPool.size(), 2u);  // FirePointNum 2
    record().weaponDatas[2].lv = 50;
    c.HeroWeaponInfo(kPistol, false);
    EXPECT_EQ(c.pointLight->color, bright);
    record().weaponDatas[2].lv = 1;
    c.isTryOutGun = true;
    c.HeroWeaponInfo(kPistol, true);
    EXPECT_EQ(c.pointLight->color, bright);
}

TEST_F(PlayerConSetUpTest, ReloadingTheGunsReplacesTheOldModelsInsteadOfPilingThemUp) {
    PlayerCon& c = buildRig();
    for (int i = 0; i < 3; ++i) c.HeroWeaponInfo(0, false);
    frame();  // destruction takes effect at the end of the frame
    engine::Transform* holder = c.gunPosition.get();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->childCount(), 2);
    int shown = 0;
    for (int i = 0; i < holder->childCount(); ++i) shown += holder->child(i)->object().activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, 1);
}

using PlayerConFireTest = FiringRangeTest;

TEST_F(PlayerConFireTest, HeldFireShootsEveryIntervalLessFortyMillisecondsAndEachShotHitsSeventyMillisecondsLater) {
    PlayerCon& c = buildRig();
    MobileTouchInput::SetButton("Shoot");
    ShotClock clock;
    clock.last = c.ShowGunbullet;
    for (int i = 0; i < 60; ++i) {  // one second
        frame();
        clock.sample(c, now());
    }
    ASSERT_GE(clock.shots.size(), 9u);
    for (std::size_t i = 1; i < clock.shots.size(); ++i) {
        const double gap = clock.shots[i] - clock.shots[i - 1];
        // 0.06 s: the gap ends in the update of the first frame past it, and the next physics step
        // after that frame asks for the next shot; at 60 frames a second, within two steps.
        EXPECT_GE(gap, 0.06 - 1e-6) << "shot " << i;
        EXPECT_LE(gap, 0.06 + 2 * 0.02 + 1e-6) << "shot " << i;
    }
    ASSERT_GE(dummy->hits.size(), clock.shots.size() - 2);
    for (std::size_t i = 0; i < dummy->hits.size(); ++i) {
        const double delay = dummy->hits[i].time - clock.shots[i];
        // Both times are read at frame ends; the tracer's 0.07 s tween starts in the physics step
        // that fired and moves by whole frames from that frame on, so it lands within one frame of
        // 0.07 s either way.
        EXPECT_GE(delay, 0.07 - kFrameSeconds - 1e-6) << "hit " << i;
        EXPECT_LE(delay, 0.07 + kFrameSeconds + 1e-6) << "hit " << i;
    }
    EXPECT_TRUE(ui->aimMarkerRed);
    EXPECT_EQ(c.fsm->CurrentStateID(), StateID::KaiqiangdanfaState);
}

TEST_F(PlayerConFireTest, ReleasedFireStopsShootingAndAMissDealsNothing) {
    PlayerCon& c = buildRig();
    aimAway();
    MobileTouchInput::SetButton("Shoot");
    run(0.3);
    MobileTouchInput::SetButtonDown("Shoot");
    run(1.5);
    const int after = c.ShowGunbullet;
    EXPECT_LT(after, 30);
    EXPECT_FALSE(ui->aimMarkerRed);
    run(0.5);
    EXPECT_EQ(c.ShowGunbullet, after);
    EXPECT_TRUE(dummy->hits.empty());
    // every tracer, misses included, is back in the pool a second after its arrival
    const ResourcesPool& pool = ResourcesPool::Get(world);
    EXPECT_EQ(pool.freeList(ClassEnum::BulletType::Bullet).size(), pool.madeList(ClassEnum::BulletType::Bullet).size());
}

TEST_F(PlayerConFireTest, DamageIsTheGunDamageTimesTheCritFactor) {
    struct Case {
        int critTalent;
        float critEquip;
        float factor;
    };
    for (const Case& k : {Case{0, 0.0f, 1.0f}, Case{100, 0.3f, 2.3f}}) {
        SCOPED_TRACE(k.critTalent);
        record().TalentLevelList[1] = k.critTalent;
        PlayerCon& c = buildRig();
        WeaponDataMnanger::Get(world).critEquipAdd = k.critEquip;  // as the last statistics request left it
        run(0.05);  // an aim step finds the dummy
        c.ToAttack();
        run(0.2);
        ASSERT_EQ(dummy->hits.size(), 1u);
        // with a talent of 100 only a roll of exactly 100 misses the crit
        EXPECT_FLOAT_EQ(dummy->hits[0].damage, c.Gundamage * k.factor);
        dummy->hits.clear();
        world.destroy(&c.object());
        frame();
    }
}

TEST_F(PlayerConFireTest, CritsFollowTheRandomSeed) {
    record().TalentLevelList[1] = 50;
    PlayerCon& c = buildRig();
    run(0.05);
    // One shot per seed; the same seeds give the same crits, and a talent of 50 gives some.
    auto damages = [&] {
        dummy->hits.clear();
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            c._Cmaear_X = c._Cmaear_Y = 0.0f;
            c.Swip(0.0f, 0.0f);  // undo the last shot's recoil
            run(0.05);
            engine::random::seed(seed);
            c.ToAttack();
            run(0.3);
        }
        std::vector<float> out;
        for (const auto& h : dummy->hits) out.push_back(h.damage);
        return out;
    };
    const std::vector<float> first = damages();
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(damages(), first);
    int crits = 0;
    for (float d : first) {
        const bool crit = d == c.Gundamage * 2.0f;
        EXPECT_TRUE(crit || d == c.Gundamage) << d;
        crits += crit ? 1 : 0;
    }
    EXPECT_GT(crits, 0);
    EXPECT_LT(crits, 12);
}

TEST_F(PlayerConFireTest, AHeadShotReachesTheEnemyThroughItsHeadCollider) {
    PlayerCon& c = buildRig();
    // pitch up until the centre ray meets the head: atan(1.5 / 10) is about 8.5 degrees
    c.Swip(0.0f, 8.5f);
    run(0.05);
    c.ToAttack();
    run(0.2);
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_EQ(dummy->hits[0].tag, "Head");
    EXPECT_TRUE(ui->lastHitWasHead);
}

TEST_F(PlayerConFireTest, AShotOnAnAttachmentTaggedWeaponDamagesTheAttachmentNotItsCarrier) {
    PlayerCon& c = buildRig();
    // A shield-like attachment of the dummy between the gun and the dummy's body.
    engine::Object* part = world.createObject("Attachment", &dummyObject->transform());
    part->setLayer(8);
    part->setTag("Weapon");
    part->transform().setLocalPosition({0.0f, 0.0f, -2.0f});
    part->addComponent<engine::BoxCollider>()->size = {1.0f, 1.0f, 0.2f};
    dummy->hp = 50.0f;
    Weapon* attachment = part->addComponent<Weapon>();
    run(0.05);
    ASSERT_FLOAT_EQ(attachment->hp, 100.0f);  // twice the carrier's full hit points
    const float before = attachment->hp;
    c.ToAttack();
    run(0.2);
    EXPECT_NEAR(attachment->hp, before - c.GetDamage(), 1e-3f);
    EXPECT_TRUE(dummy->hits.empty());
}

TEST_F(PlayerConFireTest, ShotgunFlySixTracersForTheDamageOfOneShot) {
    record().HandA = kShotgun;
    record().HandB = kRifle;
    PlayerCon& c = buildRig();
    run(0.05);
    c.ToAttack();
    frame();
    const ResourcesPool& pool = ResourcesPool::Get(world);
    const auto inFlight = pool.madeList(ClassEnum::BulletType::Bullet).size() - pool.freeList(ClassEnum::BulletType::Bullet).size();
    EXPECT_EQ(inFlight, 6u);
    run(0.3);
    ASSERT_EQ(dummy->hits.size(), 1u);
    EXPECT_FLOAT_EQ(dummy->hits[0].damage, c.Gundamage);
    EXPECT_EQ(c.ShowGunbullet, 7);
}

// The shipped tracer: from the moment it is shown it lies ahead of the muzzle along its flight,
// never reaching back through the gun towards the player.
TEST_F(PlayerConFireTest, TheShippedTracerLeavesTheMuzzleInFrontOfTheGun) {
    engine::registerVisualComponents();
    engine::AssetDatabase db(VORTANE_CONTENT_DIR "/Resources");
    engine::registerVisualAssetTypes(db);
    ResourcesPool::Get(world).bulletpreffb = db.load<engine::Template>("Models/Tracer");
    ASSERT_TRUE(ResourcesPool::Get(world).bulletpreffb);
    PlayerCon& c = buildRig();
    run(0.05);
    c.ToAttack();
    const ResourcesPool& pool = ResourcesPool::Get(world);
    for (int f = 0; f < 3; ++f) {  // the first frames of the flight, while it is still near the gun
        frame();
        ASSERT_TRUE(c.BulletPos.get());
        const engine::Vector3 muzzle = c.BulletPos->position();
        int seen = 0;
        for (const auto& made : pool.madeList(ClassEnum::BulletType::Bullet)) {
            const engine::Object* tracer = made.get();
            if (!tracer || !tracer->activeInHierarchy()) continue;
            const auto* streak = tracer->getComponentInChildren<engine::MeshRenderer>();
            ASSERT_TRUE(streak);
            if (!streak->enabled()) continue;
            ++seen;
            const engine::Vector3 along = tracer->transform().forward();
            const engine::Matrix4 m = streak->transform().localToWorldMatrix();
            for (float x : {-0.5f, 0.5f})
                for (float y : {-0.5f, 0.5f})
                    for (float z : {-0.5f, 0.5f}) {
                        const engine::Vector3 corner(m * engine::Vector4(x, y, z, 1.0f));
                        EXPECT_GE(glm::dot(corner - muzzle, along), -0.01f) << "frame " << f << ": behind the muzzle";
                    }
        }
        EXPECT_EQ(seen, 1) << "frame " << f;
    }
}

TEST_F(PlayerConFireTest, TwoFirePointsAlternateShotByShot) {
    record().HandA = kPistol;
    PlayerCon& c = buildRig();
    std::vector<engine::Transform*> used;
    for (int i = 0; i < 3; ++i) {
        c.ToDamage(c.hit);
        used.push_back(c.BulletPos.get());
    }
    EXPECT_EQ(used[0], c.BulletPosPool[0].get());
    EXPECT_EQ(used[1], c.BulletPosPool[1].get());
    EXPECT_EQ(used[2], c.BulletPosPool[0].get());
}

TEST_F(PlayerConFireTest, SniperPressZoomsAndReleaseFires) {
    record().HandA = kSniper;
    PlayerCon& c = buildRig();
    std::vector<bool> scopeImage;
    engine::Object* listener = world.createObject("Listener");
    EventManager::AddEvent<UIButtonEvent::ShowSniperImage>(listener, [&](bool shown) { scopeImage.push_back(shown); });

    MobileTouchInput::SetButton("Shoot");
    run(0.2);
    EXPECT_TRUE(c.isopenSniper);
    EXPECT_FLOAT_EQ(c.camera->fieldOfView(), 10.0f);
    EXPECT_EQ(scopeImage, std::vector<bool>{true});
    EXPECT_EQ(c.ShowGunbullet, 5);  // pressing does not fire
    EXPECT_TRUE(dummy->hits.empty());

    MobileTouchInput::SetButtonDown("Shoot");
    run(0.2);
    EXPECT_EQ(c.ShowGunbullet, 4);
    EXPECT_FALSE(c.isopenSniper);
    EXPECT_FLOAT_EQ(c.camera->fieldOfView(), 45.0f);
    EXPECT_EQ(scopeImage, (std::vector<bool>{true, false}));
    EXPECT_EQ(dummy->hits.size(), 1u);
    run(1.0);  // the sniper's shot returns the machine to idle after its gap
    EXPECT_EQ(c.fsm->CurrentStateID(), StateID::DaijiState);
}

TEST_F(PlayerConFireTest, SniperPressWithNothingUnderTheCentreOpensNothingAndItsReleaseFiresNothing) {
    record().HandA = kSniper;
    PlayerCon& c = buildRig();
    aimAway();
    MobileTouchInput::SetButton("Shoot");
    run(0.2);
    EXPECT_FALSE(c.isopenSniper);
    EXPECT_FLOAT_EQ(c.camera->fieldOfView(), 45.0f);
    MobileTouchInput::SetButtonDown("Shoot");
    run(0.2);
    EXPECT_EQ(c.ShowGunbullet, 5);
}

struct SwipCase {
    std::string name;
    float startYaw, startPitch, x, y, yaw, pitch;
};
class PlayerConSwipTest : public FiringRangeTest, public testing::WithParamInterface<SwipCase> {};

TEST_P(PlayerConSwipTest, TurnsTheViewWithinSeventyDegrees) {
    const SwipCase& k = GetParam();
    PlayerCon& c = buildRig();
    c._Cmaear_X = k.startYaw;
    c._Cmaear_Y = k.startPitch;
    c.Swip(k.x, k.y);
    EXPECT_NEAR(c._Cmaear_X, k.yaw, 1e-4);
    EXPECT_NEAR(c._Cmaear_Y, k.pitch, 1e-4);
    const engine::Vector3 cam = c.camera->transform().localEulerAngles();
    EXPECT_NEAR(PlayerCon::NormalizeAngle(cam.y), k.yaw, 1e-3);
    EXPECT_NEAR(PlayerCon::NormalizeAngle(cam.x), k.pitch, 1e-3);
    EXPECT_NEAR(PlayerCon::NormalizeAngle(c.RotateTrans->localEulerAngles().y), k.yaw, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(PlayerCon, PlayerConSwipTest,
                         testing::Values(SwipCase{"Plain", 0, 0, 2, 1, 2, -1},
                                         SwipCase{"YawStopsAtSeventy", 69, 0, 5, 0, 70, 0},
                                         SwipCase{"YawStopsAtMinusSeventy", -69, 0, -5, 0, -70, 0},
                                         SwipCase{"PitchStaysAtMinusSeventy", 0, -70, 0, 5, 0, -70},
                                         SwipCase{"PitchStopsAtSeventy", 0, 68, 0, -5, 0, 70},
                                         SwipCase{"WrappedAngleIsNormalisedFirst", 350, 0, 5, 0, -5, 0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerConFireTest, AimPadDragTurnsBySpeedAndAThirdWithTheScopeOpen) {
    record().Sensitivity = 10;  // the default: the drag turns by Speed alone
    PlayerCon& c = buildRig();
    UITouchMove* pad = world.createObject("Pad")->addComponent<UITouchMove>();
    pad->Speed = 0.2f;
    pad->Drag(10.0f, 5.0f);
    EXPECT_NEAR(c._Cmaear_X, 2.0f, 1e-5);
    EXPECT_NEAR(c._Cmaear_Y, -1.0f, 1e-5);
    c.isopenSniper = true;
    pad->Drag(10.0f, 5.0f);
    EXPECT_NEAR(c._Cmaear_X, 2.0f + 2.0f / 3.0f, 1e-5);
    EXPECT_NEAR(c._Cmaear_Y, -1.0f - 1.0f / 3.0f, 1e-5);
}

// The saved sensitivity scales the drag: 20 (the slider's top) turns twice as far as 10, 1 a tenth
// as far; 0 and values beyond the slider count as its ends.
TEST_F(PlayerConFireTest, AimPadDragScalesWithTheSavedSensitivity) {
    PlayerCon& c = buildRig();
    UITouchMove* pad = world.createObject("Pad")->addComponent<UITouchMove>();
    pad->Speed = 0.2f;
    for (const auto& [sensitivity, turned] : std::vector<std::pair<int, float>>{{10, 2.0f}, {20, 4.0f}, {5, 1.0f},
                                                                               {1, 0.2f}, {0, 0.2f}, {25, 4.0f}, {-3, 0.2f}}) {
        record().Sensitivity = sensitivity;
        c._Cmaear_X = 0.0f;
        pad->Drag(10.0f, 0.0f);
        EXPECT_NEAR(c._Cmaear_X, turned, 1e-5) << "sensitivity " << sensitivity;
    }
}

TEST_F(PlayerConFireTest, ShootIsReleasedWhenABattleStartsAndEndsAndWhenTheFireButtonGoes) {
    MobileTouchInput::SetButton("Shoot");  // left pressed by the last battle
    PlayerCon& c = buildRig();
    EXPECT_FALSE(MobileTouchInput::GetButton("Shoot"));
    MobileTouchInput::SetButton("Shoot");
    world.destroy(&c.object());
    frame();
    EXPECT_FALSE(MobileTouchInput::GetButton("Shoot"));

    engine::Object* button = world.createObject("Fire");
    button->addComponent<ShootButton>();
    frame();
    MobileTouchInput::SetButton("Shoot");
    button->setActive(false);
    EXPECT_FALSE(MobileTouchInput::GetButton("Shoot"));
    button->setActive(true);
    MobileTouchInput::SetButton("Shoot");
    world.destroy(button);
    frame();
    EXPECT_FALSE(MobileTouchInput::GetButton("Shoot"));
}

TEST(MobileTouchInput, NamesAreRegisteredOnFirstUseAndReleaseMeansSetButtonDown) {
    MobileTouchInput::Reset();
    EXPECT_FALSE(MobileTouchInput::GetButton("Shoot"));
    MobileTouchInput::SetButton("Shoot");
    EXPECT_TRUE(MobileTouchInput::GetButton("Shoot"));
    EXPECT_FALSE(MobileTouchInput::GetButton("shoot"));  // exact names
    MobileTouchInput::SetButtonDown("Shoot");
    EXPECT_FALSE(MobileTouchInput::GetButton("Shoot"));
    MobileTouchInput::SetButtonDown("X");
    EXPECT_FALSE(MobileTouchInput::GetButton("X"));
    MobileTouchInput::Reset();
}

}  // namespace
}  // namespace battletest
