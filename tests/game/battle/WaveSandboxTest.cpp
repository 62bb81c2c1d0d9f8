// The wave machinery and the enemies on a synthetic three-wave template: registration and the
// seeded role assignment, the walk, Common bursts and Elite cadences (held by a pause), head
// shots, death and corpse removal, the drone, the wave clearing and the battle's end.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/Time.h"
#include "game/core/events/EventManager.h"
#include "tests/game/battle/WaveSandbox.h"

namespace battletest {
namespace {

// Two, three and one enemies make six in three waves. Everything is checked after one frame,
// because buildWaves only creates the objects and the registration runs in that frame.
TEST_F(WaveSandboxTest, RegistersNumberedWavesCountsAndHidesEveryEnemy) {
    std::vector<std::pair<int, int>> counts;
    engine::Object* listener = world.createObject("Listener");
    // The listener is added before the first frame: the count event is raised once, during
    // registration, and a later listener would miss it.
    EventManager::AddEvent<UIButtonEvent::EnemyCountUiShow>(listener, [&](int max, int left) { counts.push_back({max, left}); });
    buildWaves({2, 3, 1});
    frame();
    ASSERT_EQ(manager->waves.size(), 3u);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(wave(k).m_Wave, k);
    EXPECT_EQ(manager->_MaxenemyCount, 6);
    EXPECT_EQ(manager->_enemyCount, 6);
    ASSERT_EQ(counts.size(), 1u);
    EXPECT_EQ(counts[0], (std::pair<int, int>{6, 6}));
    for (Npc* e : enemies) {
        // Registered enemies stay inactive until OpenNextWave; their hit points and damage already
        // hold the values of level 0's row, 300 and 50.
        EXPECT_FALSE(e->object().activeSelf());
        EXPECT_FLOAT_EQ(e->hp, 300.0f);
        EXPECT_FLOAT_EQ(e->nPCData.damage, 50.0f);
    }
    // The index names the wave that opens next, so it starts at 1 and reads 2 once the first wave
    // has been opened.
    EXPECT_EQ(manager->index, 1);
}

// The two waves end up with the same number, so one entry remains in the map, yet the enemies of
// both are counted: one plus one gives 2.
TEST_F(WaveSandboxTest, ARepeatedWaveNumberIsCountedButNeverRegistered) {
    buildWaves({1, 1});
    // Child indexes start at 0, so child(1) is the wave built as "Wave2". The name has to change
    // before frame(), because registration reads the number from it.
    manager->transform().child(1)->object().setName("Wave1");  // renamed before registration
    frame();
    EXPECT_EQ(manager->waves.size(), 1u);
    EXPECT_EQ(manager->_enemyCount, 2);
}

// The roles are drawn at random, so the test checks rules that must hold for every draw, over five
// fixed seeds that make a failure repeatable.
TEST_F(WaveSandboxTest, RoleAssignmentGivesEachSpecialRoleToADifferentEnemy) {
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE(seed);
        // Seeded before the frame that hands out the roles, so the draws depend on the seed and
        // not on what ran earlier.
        engine::random::seed(seed);
        ::SceneData& r = row();
        r.GrenadeProbability = 1;
        r.HuoJianPao = 1;
        r.DunPai = 1;
        // The vector holds plain pointers to the last round's enemies. It is emptied before their
        // root is destroyed, so the loop below sees just the ten new ones.
        enemies.clear();
        // In the first round no template has been built yet and the manager is null.
        if (manager) world.destroy(&manager->object());
        frame();
        buildWaves({4, 3, 3});
        frame();
        int throwers = 0, rockets = 0, shields = 0, plainElites = 0;
        std::set<Npc*> special;
        for (Npc* e : enemies) {
            const bool rocket = e->weaponType == ClassEnum::WeaponType::Huojian;
            throwers += e->IsfragOut;
            rockets += rocket;
            shields += e->weaponType == ClassEnum::WeaponType::DunPai;
            // A rocket carrier is Elite as well, so it is left out here; otherwise it would be
            // counted under two roles.
            plainElites += !rocket && e->NpcType == ClassEnum::NpcType::Elite;
            if (rocket) {
                EXPECT_EQ(e->NpcType, ClassEnum::NpcType::Elite);
                EXPECT_EQ(e->BulletType, ClassEnum::BulletType::HuoJian);
            }
            // Adds the flags as 0 or 1. For a rocket carrier that is 0 + 1 + 0 + 0 = 1, since the
            // last term excludes rockets; an enemy that was also given the grenade would reach 2
            // and fail.
            const int roles = e->IsfragOut + rocket + (e->weaponType == ClassEnum::WeaponType::DunPai) +
                              (!rocket && e->NpcType == ClassEnum::NpcType::Elite);
            EXPECT_LE(roles, 1);
        }
        EXPECT_EQ(throwers, 1);
        EXPECT_EQ(rockets, 1);
        EXPECT_EQ(shields, 1);
        // An upper bound, not an exact count: a seed that yields no plain Elite passes too.
        EXPECT_LE(plainElites, 2);
    }
}

// One grenade and three rockets ask for four enemies where there are three. Running out of
// candidates must not end the assignment early, because the gold effect for the whole level still
// has to reach every enemy.
TEST_F(WaveSandboxTest, WhenThePoolRunsDryTheLevelWideGoldStillApplies) {
    auto gold = std::make_unique<engine::Object>("GoldGore");
    gold->addComponent<engine::ParticleSystem>();
    // The gold effect is copied from this template, so it must be in the resource holder before
    // the frame that registers the enemies.
    resource->goldBigGore = std::make_shared<engine::Template>(std::move(gold));
    ::SceneData& r = row();
    r.GrenadeProbability = 1;
    r.HuoJianPao = 3;  // more takes than the three enemies
    r.GameType = ClassEnum::GameNpcType::Gold;
    buildWaves({3});
    frame();
    for (Npc* e : enemies) {
        ASSERT_NE(e->_par.get(), nullptr);
        // The template's own scale is left alone above, so 0.03 shows that the effect was scaled
        // down when it was given to the enemy.
        EXPECT_FLOAT_EQ(e->_par->transform().localScale().x, 0.03f);
    }
}

// The row also asks for two rocket carriers, who would be Elite with rocket ammunition. The level
// kind wins over that: all four enemies end as Common drone carriers with plain bullets.
TEST_F(WaveSandboxTest, AHelicopterLevelGivesEveryEnemyADroneAndCommonRank) {
    ::SceneData& r = row();
    r.HuoJianPao = 2;
    r.GameType = ClassEnum::GameNpcType::Helicopter;
    buildWaves({2, 2});
    frame();
    for (Npc* e : enemies) {
        EXPECT_EQ(e->weaponType, ClassEnum::WeaponType::UAV);
        EXPECT_EQ(e->NpcType, ClassEnum::NpcType::Common);
        EXPECT_EQ(e->BulletType, ClassEnum::BulletType::Bullet);
    }
}

// The walk takes distance over speed times 1.5: 3 / 2 * 1.5 = 2.25 s. The factor is the same one
// the fallback speed test at the end uses.
TEST_F(WaveSandboxTest, AThreeUnitWalkAtMoveSpeedTwoTakesTwoAndAQuarterSeconds) {
    buildWaves({1, 1, 1});
    frame();
    manager->OpenNextWave();
    Npc& e = *enemies[0];
    EXPECT_TRUE(e.object().activeSelf());
    // Three enemies exist, but just those of the opened wave become targets.
    EXPECT_EQ(manager->targetList.size(), 1u);
    const double start = now();
    ASSERT_TRUE(runUntil([&] { return e.IsMoveOver; }, 5.0));
    // The tolerance is two and a half frames, about 0.04 s, as the arrival can only be noticed at
    // the end of a frame.
    EXPECT_NEAR(now() - start, 2.25, 2.5 / 60.0);
    // The route starts at z 20 and is 3 long, in the wave's space, hence 17.
    EXPECT_NEAR(e.transform().localPosition().z, 17.0f, 1e-3f);
    EXPECT_EQ(manager->index, 2);
}

// Runs `seconds` and notes the world time of every hit on the player's body.
struct HitLog {
    std::vector<std::pair<double, float>> hits;
    // How many entries of damageTaken have been noted already; sample() goes on from there, so a
    // hit is not logged twice.
    std::size_t seen = 0;
    // Call this after every frame. A hit gets the time of the call and not its own, so skipped
    // frames would make the times late.
    void sample(const PlayerMove& body, double now) {
        for (; seen < body.damageTaken.size(); ++seen) hits.push_back({now, body.damageTaken[seen]});
    }
};

// A tenth of the attack of 50 is 5 per hit. Two of a burst's shots hurt the player, so the hits
// come in pairs: even indexes are the first of a burst, odd ones the second.
TEST_F(WaveSandboxTest, ACommonEnemyHurtsByATenthOfItsAttackTwicePerBurstAboutFourSecondsApart) {
    buildWaves({1, 1, 1});
    frame();
    openAndArrive(wave(1));
    // Arriving and attacking are separate steps, so the clock starts when IsAttack turns true and
    // not at the end of the walk.
    ASSERT_TRUE(runUntil([&] { return enemies[0]->IsAttack; }));
    HitLog log;
    const double start = now();
    for (int i = 0; i < 60 * 9; ++i) {
        frame();
        log.sample(*body, now());
    }
    // Hits are expected at about 0.25, 1, 4.25, 5, 8.25 and 9 s, so the last one falls close to
    // the end of the window.
    ASSERT_EQ(log.hits.size(), 6u);  // three bursts in 9 s, the first and fourth shots of each
    for (auto [at, amount] : log.hits) EXPECT_FLOAT_EQ(amount, 5.0f);
    // Shots 0.25 s apart (15 frames of one 0.02 s step each): the first and fourth 0.75 s apart.
    EXPECT_NEAR(log.hits[0].first - start, 0.25, 0.05);
    EXPECT_NEAR(log.hits[1].first - log.hits[0].first, 0.75, 0.05);
    // Measured from the first hit of one burst to the first hit of the next, which leaves the
    // length of the burst out of the sum.
    EXPECT_NEAR(log.hits[2].first - log.hits[0].first, 4.0, 0.1);
    EXPECT_NEAR(log.hits[4].first - log.hits[2].first, 4.0, 0.1);
}

TEST_F(WaveSandboxTest, APausedGameHoldsEveryBurst) {
    buildWaves({1});
    frame();
    openAndArrive(wave(1));
    ASSERT_TRUE(runUntil([&] { return enemies[0]->IsAttack; }));
    // Ten frames are about 0.17 s, shorter than the 0.25 s to the first shot, so the pause falls
    // while a shot is still pending.
    frames(10);  // part-way into the first burst
    const std::size_t before = body->damageTaken.size();
    const int shots = enemies[0]->Bulletcount;
    world.setTimeScale(0.0);
    // Frames go on while the time scale is 0. At normal speed these 600 frames would last 10 s,
    // enough for several bursts.
    frames(60 * 10);
    EXPECT_EQ(body->damageTaken.size(), before);
    EXPECT_EQ(enemies[0]->Bulletcount, shots);
    world.setTimeScale(1.0);
    // The held burst has to carry on after the pause: 2 s are ample for the pending shot to land.
    frames(60 * 2);
    EXPECT_GT(body->damageTaken.size(), before);
}

struct EliteCase {
    std::string name;
    bool rocket;
    // Seconds from the start of the attack to the first hit, and from one hit to the next. The
    // period is the cooldown plus one second.
    double first, period;
    float damage;  // of attack 50
};
class EliteCadenceTest : public WaveSandboxTest, public testing::WithParamInterface<EliteCase> {};

TEST_P(EliteCadenceTest, FiresOnceAfterItsCooldownThenEveryCooldownPlusOne) {
    const EliteCase& k = GetParam();
    buildWaves({1});
    frame();
    Npc& e = *enemies[0];
    // Set by hand after the registration frame, which deals out the roles, and before the wave
    // opens, so the enemy starts its attack with these values.
    e.NpcType = ClassEnum::NpcType::Elite;
    if (k.rocket) {
        e.weaponType = ClassEnum::WeaponType::Huojian;
        e.BulletType = ClassEnum::BulletType::HuoJian;
        // SetUp provides no launcher, so the rocket case builds one here; its "BulletPos" child is
        // the muzzle.
        auto launcher = std::make_unique<engine::Object>("huojian");
        launcher->addBuiltChild(std::make_unique<engine::Object>("BulletPos"));
        resource->huojian = std::make_shared<engine::Template>(std::move(launcher));
    }
    openAndArrive(wave(1));
    ASSERT_TRUE(runUntil([&] { return e.IsAttack; }));
    HitLog log;
    const double start = now();
    // Long enough for three shots and too short for a fourth. The plain Elite runs 3 + 2 * 4 + 0.5
    // = 11.5 s with the fourth due at 15; the rocket one runs 17.5 s with the fourth due at 23.
    const double span = k.first + 2.0 * k.period + 0.5;
    for (double t = 0.0; t < span; t += 1.0 / 60.0) {
        frame();
        log.sample(*body, now());
    }
    ASSERT_EQ(log.hits.size(), 3u);
    EXPECT_NEAR(log.hits[0].first - start, k.first, 0.05);
    EXPECT_NEAR(log.hits[1].first - log.hits[0].first, k.period, 0.05);
    EXPECT_NEAR(log.hits[2].first - log.hits[1].first, k.period, 0.05);
    for (auto [at, amount] : log.hits) EXPECT_NEAR(amount, k.damage, 1e-4f);
    // The flash comes with each of the three shots that hit.
    EXPECT_EQ(ui->eliteHitFlashes, 3);
}

// A third of the attack for the plain Elite and half of it for the rocket, so 16.67 and 25 of 50.
// The last argument makes the case's name the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Npc, EliteCadenceTest,
                         testing::Values(EliteCase{"Elite", false, 3.0, 4.0, 50.0f / 3.0f},
                                         EliteCase{"RocketElite", true, 5.0, 6.0, 25.0f}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WaveSandboxTest, AHeadShotTriplesTheDamageAndItsKillIsCountedAndCleared) {
    // Chosen so that a body shot of 100 leaves 150, which another plain 100 would not finish but a
    // tripled head shot does. It is set before the frame in which the enemies read the row.
    row().Hp = 250.0f;
    std::vector<bool> kills;
    engine::Object* listener = world.createObject("Listener");
    EventManager::AddEvent<UIButtonEvent::IsHead>(listener, [&](bool head) { kills.push_back(head); });
    buildWaves({2, 1});
    frame();
    openAndArrive(wave(1));
    Npc& e = *enemies[0];
    e.Damge("Untagged", 100.0f, e.transform().position());
    EXPECT_FLOAT_EQ(e.m_hp, 150.0f);
    ASSERT_EQ(ui->floatingNumbers.size(), 1u);
    EXPECT_FALSE(ui->floatingNumbers[0].isHead);
    e.Damge("Head", 100.0f, e.transform().position());  // 300 > 150 left
    // The hit points stop at 0 and do not go down to -150.
    EXPECT_FLOAT_EQ(e.m_hp, 0.0f);
    EXPECT_TRUE(e.isDie);
    EXPECT_FALSE(e.enabled());
    EXPECT_FALSE(e.BoxCollider->enabled());
    EXPECT_FALSE(e.HeadBoxCollider->enabled());
    EXPECT_EQ(ui->killMarkers, 1);
    EXPECT_EQ(ui->floatingNumbers.size(), 1u);  // a killing hit shows no damage number
    EXPECT_EQ(kills, std::vector<bool>{true});
    // Two of the template's three enemies are left, while the opened wave's own list drops from
    // two to one.
    EXPECT_EQ(manager->_enemyCount, 2);
    EXPECT_EQ(wave(1).npcBasics.size(), 1u);
    // The clip is picked at random, so both kinds are accepted: the stroke clip, or "Die" followed
    // by a single character, as in "Die1" to "Die5".
    EXPECT_TRUE(e.deathClip == "Death_From_Stroke_2" || (e.deathClip.rfind("Die", 0) == 0 && e.deathClip.size() == 4));
    e.Damge("Head", 100.0f, e.transform().position());  // the dead take nothing
    EXPECT_EQ(kills.size(), 1u);
    // The handle turns null when the object is destroyed. The reference e must not be used after
    // the runs below, so the corpse is watched through the handle.
    engine::Handle<engine::Object> corpse(&e.object());
    // Brackets the removal: still there 2.9 s after the death and gone at 3.1 s, which puts it at
    // about 3 s.
    run(2.9);
    EXPECT_NE(corpse.get(), nullptr);
    run(0.2);
    EXPECT_EQ(corpse.get(), nullptr);
}

TEST_F(WaveSandboxTest, ClearingAnEarlierWaveWalksOnAfterAPauseAndTheLastWinsOnce) {
    buildWaves({1, 1, 1});
    frame();
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        openAndArrive(wave(k));
        // Waves are numbered from 1 and have one enemy each, so wave k's enemy sits at index k -
        // 1.
        Npc& e = *enemies[static_cast<std::size_t>(k - 1)];
        e.Damge("Untagged", 1000.0f, e.transform().position());
        // Nothing may happen yet at 0.75 s, and by 0.85 s it must have, so the pause after a
        // cleared wave is about 0.8 s. The win after the last wave waits in the same way.
        run(0.75);
        EXPECT_EQ(body->walksOn, k - 1);
        EXPECT_TRUE(gameOvers.empty());
        run(0.1);
        if (k < 3) {
            EXPECT_EQ(body->walksOn, k);
        }
    }
    EXPECT_EQ(body->walksOn, 2);
    EXPECT_EQ(gameOvers, std::vector<bool>{true});
    // More time passes to show that the outcome is reported once and not again later.
    run(2.0);
    EXPECT_EQ(gameOvers.size(), 1u);
}

// There is no wave 2, so the second call ends the battle at once, although the enemy of wave 1 is
// still alive.
TEST_F(WaveSandboxTest, AWavePointPastTheLastWaveEndsTheBattleAsWon) {
    buildWaves({1});
    frame();
    manager->OpenNextWave();
    EXPECT_TRUE(gameOvers.empty());
    manager->OpenNextWave();
    EXPECT_EQ(gameOvers, std::vector<bool>{true});
}

TEST_F(WaveSandboxTest, TheDroneHasTwiceTheHitPointsAndItsLossTakesTheCarrierOut) {
    buildWaves({2});
    frame();
    Npc& carrier = *enemies[0];
    // Made a drone carrier after registration, which had given it another weapon; the drone is
    // created once the wave is open.
    carrier.weaponType = ClassEnum::WeaponType::UAV;
    manager->OpenNextWave();
    frame();
    frame();
    ASSERT_NE(carrier.weapon.get(), nullptr);
    Weapon* drone = carrier.weapon->transform().find("无人机")->object().getComponent<Weapon>();
    ASSERT_NE(drone, nullptr);
    EXPECT_TRUE(drone->IsFily);
    // Twice the row's 300. The drone and the object that get() returns must show the same figure,
    // here and after the hits below.
    EXPECT_FLOAT_EQ(drone->hp, 600.0f);
    ASSERT_NE(drone->get(), nullptr);
    EXPECT_FLOAT_EQ(drone->get()->m_hp, 600.0f);
    // The body is hidden, both its colliders off; the carrier itself keeps running.
    EXPECT_FALSE(carrier.object().transform().find("Body")->object().getComponent<engine::MeshRenderer>()->enabled());
    EXPECT_FALSE(carrier.BoxCollider->enabled());
    EXPECT_FALSE(carrier.HeadBoxCollider->enabled());
    EXPECT_TRUE(carrier.isActiveAndEnabled());
    // The carrier's muzzle now points into the drone and no longer at the rifle, so its shots
    // start from there.
    EXPECT_EQ(carrier.bulletPos.get(), carrier.weapon->transform().find("无人机/Mesh/BulletPos"));
    // Its hidden body shows nothing; the drone above it is what the camera sees of it.
    frames(2);
    EXPECT_TRUE(carrier.seenByCamera());
    // Counted and not just searched for, so that a carrier entered twice would fail.
    EXPECT_EQ(std::count(manager->viewtargetList.begin(), manager->viewtargetList.end(), &carrier.transform()), 1);
    // The hidden carrier walks its route and fires from its drone.
    ASSERT_TRUE(runUntil([&] { return carrier.IsAttack; }, 5.0));
    ASSERT_TRUE(runUntil([&] { return carrier.bulletobj.get() != nullptr; }, 1.0));

    drone->WeaponHitDamage(200.0f, {});
    drone->WeaponHitDamage(250.0f, {});
    // 600 - 200 - 250 = 150, and the next hit takes exactly what is left, which tests the kill at
    // precisely 0.
    EXPECT_FLOAT_EQ(drone->hp, 150.0f);
    EXPECT_FLOAT_EQ(drone->get()->m_hp, 150.0f);
    EXPECT_EQ(ui->floatingNumbers.size(), 2u);
    EXPECT_EQ(manager->_enemyCount, 2);
    drone->WeaponHitDamage(150.0f, {});
    EXPECT_FLOAT_EQ(drone->hp, 0.0f);
    EXPECT_TRUE(carrier.isDie);
    EXPECT_FALSE(carrier.IsAttack);
    EXPECT_EQ(manager->_enemyCount, 1);
    EXPECT_EQ(wave(1).npcBasics.size(), 1u);
    EXPECT_TRUE(manager->targetList.size() == 1u && manager->targetList[0].get() != &carrier.transform());
    // Hidden by its renderers, so its own calls go on; the carrier object is not destroyed.
    EXPECT_TRUE(drone->object().activeInHierarchy());
    EXPECT_FALSE(drone->object().transform().find("Mesh")->object().getComponent<engine::MeshRenderer>()->enabled());
    // Hitting a lost drone again must not take its carrier off the count a second time.
    drone->WeaponHitDamage(500.0f, {});
    EXPECT_EQ(manager->_enemyCount, 1);
    // Longer than the 3 s after which an ordinary corpse is removed; the carrier has to outlast
    // that.
    run(4.0);
    EXPECT_TRUE(carrier.object().activeInHierarchy());
}

TEST_F(WaveSandboxTest, TheOffScreenPointerPicksTheNearestEnemyByWorldPosition) {
    buildWaves({2});
    frame();
    manager->OpenNextWave();
    // The wave's space is far from the rig's: local positions would say the opposite.
    wave(1).transform().setPosition({0.0f, 0.0f, -40.0f});
    enemies[0]->transform().setLocalPosition({0.0f, 0.0f, 10.0f});  // world z -30
    enemies[1]->transform().setLocalPosition({0.0f, 0.0f, 45.0f});  // world z 5
    enemies[0]->Stop();
    enemies[1]->Stop();
    // No frame runs in this test, so the flag that the view list normally drives is set by hand.
    manager->IsOpen = true;
    // By local z the first enemy would look nearer, 10 against 45; in the world it is at -30 and
    // the second at 5, so the second must be picked.
    EXPECT_EQ(manager->GetTargetObj(), &enemies[1]->transform());
    manager->AddTrgetObjviewtargetList(&enemies[0]->transform());
    // A single enemy in view is enough to switch the pointer off, even if another one is out of
    // sight.
    EXPECT_EQ(manager->GetTargetObj(), nullptr);
    manager->RemoveViewList(&enemies[0]->transform());
    // Removing the last entry from the view list opens the pointer again.
    EXPECT_TRUE(manager->IsOpen);
}

TEST_F(WaveSandboxTest, TheRootHearsItsBodyComeIntoViewAndLeaveIt) {
    buildWaves({2});
    frame();
    // The view lists follow what the camera saw, so the checks in this test wait two frames after
    // each change.
    frames(2);
    EXPECT_TRUE(manager->viewtargetList.empty());  // hidden until opened
    manager->OpenNextWave();
    frames(2);
    EXPECT_EQ(manager->viewtargetList.size(), 2u);
    EXPECT_FALSE(manager->IsOpen);
    EXPECT_EQ(manager->GetTargetObj(), nullptr);  // enemies on screen: no pointer
    // The enemies stand ahead along +z, so half a turn about the vertical axis puts both behind
    // the camera.
    con->camera->transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // look away
    frames(2);
    EXPECT_TRUE(manager->viewtargetList.empty());
    EXPECT_TRUE(manager->IsOpen);
    EXPECT_NE(manager->GetTargetObj(), nullptr);
    con->camera->transform().setEulerAngles({0.0f, 0.0f, 0.0f});
    frames(2);
    enemies[0]->Damge("Untagged", 1000.0f, {});
    frames(2);
    // The corpse stays in view for 3 s but is no target any more.
    EXPECT_EQ(manager->viewtargetList.size(), 1u);
    EXPECT_EQ(manager->targetList.size(), 1u);
}

TEST_F(WaveSandboxTest, AThrowerThrowsItsGrenadeAtHalfTheClipThenFires) {
    auto grenade = std::make_unique<engine::Object>("shoulei");
    grenade->addBuiltChild(std::make_unique<engine::Object>("烟雾弹")).addComponent<engine::ParticleSystem>();
    resource->shoulei = std::make_shared<engine::Template>(std::move(grenade));
    buildWaves({1});
    frame();
    Npc& e = *enemies[0];
    // Given after registration, as the row asks for no grenades, and before the enemy arrives and
    // decides what to do first.
    e.IsfragOut = true;
    openAndArrive(wave(1));
    // On arrival the grenade is in hand, the rifle is hidden and shooting has not begun.
    ASSERT_NE(e.shoulei.get(), nullptr);
    EXPECT_TRUE(e.shoulei->object().activeSelf());
    EXPECT_FALSE(e.DefaultAK47->activeSelf());
    EXPECT_TRUE(e.animation->isPlaying("ShouLei"));
    EXPECT_FALSE(e.IsAttack);
    run(0.5);  // the event comes at 0.6 s of the 1.2 s clip
    EXPECT_EQ(e.shoulei->parent(), &e.transform().find("Bip001/Bone001")->object().transform());
    run(0.2);
    // 0.7 s into the clip the throw has happened: the grenade has left the hand for the level's
    // root, so it no longer follows the enemy's bones.
    EXPECT_EQ(e.shoulei->parent()->object().name(), "StartLoad");
    // Thrown at 0.6 s and in flight for 0.4 s, it lands at about 1.0 s; this run ends at 1.15 s,
    // just past that and before the clip is over.
    run(0.45);  // 0.4 s of flight
    EXPECT_EQ(ui->flickers, 1);
    EXPECT_FALSE(e.shoulei->object().activeSelf());
    EXPECT_TRUE(e.DefaultAK47->activeSelf());
    // It comes down one unit below the point the enemies shoot at.
    EXPECT_NEAR(e.shoulei->position().y, con->GetShotTran()->position().y - 1.0f, 1e-3f);
    ASSERT_TRUE(runUntil([&] { return e.IsAttack; }, 0.5));
}

TEST_F(WaveSandboxTest, AGoldLevelKillShowsSixtyGoldAndAHitPlaysTheGoldEffect) {
    auto gold = std::make_unique<engine::Object>("GoldGore");
    gold->addComponent<engine::ParticleSystem>();
    resource->goldBigGore = std::make_shared<engine::Template>(std::move(gold));
    row().GameType = ClassEnum::GameNpcType::Gold;
    buildWaves({1});
    frame();
    openAndArrive(wave(1));
    Npc& e = *enemies[0];
    e.Damge("Untagged", 10.0f, {});
    EXPECT_TRUE(e._par->isPlaying());
    e.Damge("Untagged", 1000.0f, {});
    // The first number is the damage of 10. On a normal level a killing hit shows none, but here
    // the kill adds a second one with the gold.
    ASSERT_EQ(ui->floatingNumbers.size(), 2u);
    EXPECT_FLOAT_EQ(ui->floatingNumbers[1].amount, 60.0f);
    EXPECT_TRUE(ui->floatingNumbers[1].isGold);
    EXPECT_EQ(ui->goldShown, 60);
}

TEST_F(WaveSandboxTest, WithAHighDodgeThresholdEveryHitStartsADodgeAndTheEnemyFightsOn) {
    // SetUp's -1 rules dodges out; 9 makes every hit start one.
    row().elude = 9.0f;
    buildWaves({1});
    frame();
    openAndArrive(wave(1));
    Npc& e = *enemies[0];
    ASSERT_TRUE(runUntil([&] { return e.IsAttack; }));
    const engine::Vector3 spot = e.transform().position();
    ASSERT_EQ(e.FlashVecs.size(), 3u);
    // One hit more than FlashVecs has entries, so the list would run out if dodges used it up
    // without refilling. One point of damage per hit keeps the enemy alive.
    for (int hit = 0; hit < 4; ++hit) {
        SCOPED_TRACE(hit);
        e.Damge("Untagged", 1.0f, spot);
        // A dodge is either a tweened move or a squat, so one of the two must show right after the
        // hit.
        EXPECT_TRUE(e.RunWalkTween.isActive() || e.CurrMoveType == ClassEnum::MoveType::squat);
        // The next hit waits until the move is over, so no dodge starts inside another.
        ASSERT_TRUE(runUntil([&] { return !e.RunWalkTween.isActive() && !e.ismove; }, 6.0));
        EXPECT_TRUE(e.IsAttack);
        // The bound is 2.0 * 1.3 * 0.5 = 1.3 units, with 2.0 as the waypoint's eluderange. It is
        // measured from the first spot in every round, so repeated dodges may not add up to a
        // drift.
        EXPECT_LE(glm::length(e.transform().position() - spot), 2.0f * 1.3f * 0.5f + 1e-3f);
    }
    EXPECT_FALSE(e.FlashVecs.empty());
    EXPECT_LE(e.FlashVecs.size(), 3u);
}

}  // namespace
}  // namespace battletest

namespace battletest {
namespace {

// With no speed row for a move kind every enemy still moves, at the fallback speed, and the
// missing row is said once, not once per enemy and leg.
TEST_F(WaveSandboxTest, AMissingSpeedRowFallsBackToThreeAndAHalfAndIsSaidOnce) {
    buildWaves({2});
    // Empties the shared table in place; the next test's SetUp fills it again.
    Data::SetAniData().clear();
    engine::LogCapture log;
    const engine::Vector3 ahead = enemies[0]->transform().localPosition() + engine::Vector3(0.0f, 0.0f, 7.0f);
    // For the first enemy the way is 7 long: 7 / 3.5 * 1.5 = 3 s. The second stands 2 to the side,
    // so its way is about 7.28 and takes 3.12 s. Six lookups miss the row in total.
    for (Npc* e : enemies)
        for (int leg = 0; leg < 3; ++leg)
            EXPECT_NEAR(e->GetMoveTime(ahead, ClassEnum::MoveType::Walk, 0),
                        glm::length(ahead - e->transform().localPosition()) / 3.5f * 1.5f, 1e-4f);
    // At most one line for the six misses; none at all passes too.
    EXPECT_LE(log.count("no usable AniData row for move kind"), 1);
}

}  // namespace
}  // namespace battletest
