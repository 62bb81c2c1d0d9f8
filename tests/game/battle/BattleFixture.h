#pragma once
// A headless firing range: the sample data tables (20 guns) with a few guns given real numbers, a
// save whose carried guns are a rifle (HandA) and a shotgun (HandB), gun templates with the gun
// animator, fire points, muzzle flashes and a light, a tracer template in the projectile pool, the
// player rig (camera tagged main, "Rotate/GunPosition") looking down +z, and a dummy enemy on
// layer 8 ten units ahead with a body and a "Head" collider. Time is stepped by hand.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneDocument.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Screen.h"
#include "game/battle/gun/Bullet.h"
#include "game/battle/enemies/ColliderBasic.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/battle/screen/ShootButton.h"
#include "game/battle/screen/UITouchMove.h"
#include "game/battle/screen/UICon.h"
#include "game/core/BattleHooks.h"
#include "game/core/BattleOutcome.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/data/Data.h"
#include "game/core/data/EnumNames.h"
#include "game/core/events/EventManager.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/resources/ResourcesPool.h"
#include "tests/game/core/RuntimeFixture.h"

namespace battletest {

// The battle's end as the wave manager and the death state report it, appended to `outcomes`
// (true: won); a test hands it in with world.addServiceAs<BattleOutcome, RecordingOutcome>.
struct RecordingOutcome final : BattleOutcome {
    explicit RecordingOutcome(std::vector<bool>& into) : outcomes(into) {}
    void GameOver(bool won) override { outcomes.push_back(won); }
    std::vector<bool>& outcomes;
};

// A Hero run record of the test's own, handed to the gun controller and the body as the skill
// manager's would be.
struct HeroRecordHooks final : BattleHooks {
    explicit HeroRecordHooks(ClassEnum::HeroData* record) : run(record) {}
    ClassEnum::HeroData* heroRecord() override { return run; }
    ClassEnum::HeroData* run;
};

constexpr int kRifle = 1;    // Interval 0.1, 30 shots, reload clip 1.0 s
constexpr int kShotgun = 2;  // 8 shells
constexpr int kSniper = 3;   // Interval 1.0, 5 shots
constexpr int kPistol = 5;   // 3 shots, grade 3

// The Hero skill rows as the shipped data asset has them (the sample tables have none).
inline std::vector<SkillData> heroSkillRows() {
    std::vector<SkillData> rows;
    const std::pair<SkillType, const char*> amounts[] = {{SkillType::Hp, "20"},     {SkillType::AddHp, "10"},
                                                         {SkillType::AddDamage, "15"}, {SkillType::Gold, "50"},
                                                         {SkillType::Bullet, "4"},  {SkillType::Dodge, "15"},
                                                         {SkillType::Seckill, "30|2"}};
    for (const auto& [type, number] : amounts) {
        SkillData row;
        row.Type = type;
        row.Number = number;
        row.Probability = "30+10+5";
        row.Des = std::string(enumName(type));
        rows.push_back(row);
    }
    return rows;
}

// The gun animator every test gun uses: each trigger jumps (Any State, no blend) to its state; the
// shot and the reload run out into idle, the other clips hold their last pose until the next
// trigger (so a wait for 0.95 of them can't fall between two frames).
inline std::shared_ptr<engine::AnimatorController> gunController(float reloadSeconds = 1.0f,
                                                                 bool withReloadState = true) {
    engine::Json states = engine::Json::array();
    auto state = [&](const char* name, float length, bool loop) {
        states.push_back({{"name", name}, {"clip", name}, {"length", length}, {"loop", loop}});
    };
    state("Daiji", 1.0f, true);
    state("Run", 1.0f, true);
    state("Kaiqiang", 0.1f, false);
    if (withReloadState) state("Huandan", reloadSeconds, false);
    state("HuandanStart", 0.3f, false);
    state("HuandanEnd", 0.3f, false);
    state("Fangxiaqiang", 0.3f, false);
    state("Taiqiqiang", 0.3f, false);
    engine::Json parameters = engine::Json::array();
    engine::Json transitions = engine::Json::array();
    auto onTrigger = [&](const char* trigger, const char* to) {
        if (!withReloadState && std::string(to) == "Huandan") return;
        parameters.push_back({{"name", trigger}, {"type", "trigger"}});
        transitions.push_back({{"from", "Any State"}, {"to", to}, {"duration", 0.0},
                               {"conditions", engine::Json::array({{{"parameter", trigger}, {"mode", "if"}}})}});
    };
    onTrigger("Tri_Daiji", "Daiji");
    onTrigger("Tri_Run", "Run");
    onTrigger("Tri_Kaiqiang", "Kaiqiang");
    onTrigger("Tri_Huandan", "Huandan");
    onTrigger("Tri_HuandanStart", "HuandanStart");
    onTrigger("Tri_HuandanEnd", "HuandanEnd");
    onTrigger("Tri_Fangxiaqiang", "Fangxiaqiang");
    onTrigger("Tri_Taiqiqiang", "Taiqiqiang");
    for (const char* from : {"Kaiqiang", "Huandan"}) {
        if (!withReloadState && std::string(from) == "Huandan") continue;
        transitions.push_back({{"from", from}, {"to", "Daiji"}, {"hasExitTime", true}, {"exitTime", 1.0}, {"duration", 0.0}});
    }
    engine::Json doc = {{"parameters", parameters}, {"defaultState", "Daiji"}, {"states", states}, {"transitions", transitions}};
    return engine::AnimatorController::fromJson(doc, "TestGun");
}

// A gun model: the animator on the root, `firePoints` bones "Bone00n" each with a "FIRESPOT" and a
// "Point001" holding the "MuzzleFlashEffect", and a "Light".
inline std::shared_ptr<const engine::Template> gunTemplate(const std::string& name,
                                                           std::shared_ptr<engine::AnimatorController> controller,
                                                           int firePoints = 1) {
    auto root = std::make_unique<engine::Object>(name);
    root->addComponent<engine::Animator>()->controller = std::move(controller);
    auto light = std::make_unique<engine::Object>("Light");
    light->addComponent<engine::Light>();
    root->addBuiltChild(std::move(light));
    for (int i = 0; i < firePoints; ++i) {
        auto bone = std::make_unique<engine::Object>("Bone00" + std::to_string(i + 1));
        auto spot = std::make_unique<engine::Object>("FIRESPOT");
        spot->transform().setLocalPosition({0.1f * static_cast<float>(i), 0.0f, 0.5f});
        bone->addBuiltChild(std::move(spot));
        auto point = std::make_unique<engine::Object>("Point001");
        auto flash = std::make_unique<engine::Object>("MuzzleFlashEffect");
        flash->addComponent<engine::ParticleSystem>();
        point->addBuiltChild(std::move(flash));
        bone->addBuiltChild(std::move(point));
        root->addBuiltChild(std::move(bone));
    }
    return std::make_shared<engine::Template>(std::move(root));
}

class FiringRangeTest : public coretest::RuntimeTest {
protected:
    void SetUp() override {
        coretest::RuntimeTest::SetUp();
        EventManager::clearAll();
        MobileTouchInput::Reset();
        engine::random::seed(7);
        engine::Screen::of(world).setSize(1000, 500);
        tuneGuns();
        ::PlayerInfo& p = record();
        p.HandA = kRifle;
        p.HandB = kShotgun;
        p.Sensitivity = 25;
        p.TalentLevelList.assign(6, 0);
        p.EquipList.assign(6, 0);
        p.EquipLevelList.assign(6, 0);
        p.WeaponLevelBulletList.assign(20, 0);
        p.weaponDatas = {ClassEnum::WeaponData(kRifle, 10, 1), ClassEnum::WeaponData(kShotgun, 60, 2),
                         ClassEnum::WeaponData(kPistol, 49, 3)};
        for (const GunData& row : Data::SetGunData())
            ResourceMananger::AddWeaponPrefab(row.HeroesName, gunTemplate(row.HeroesName, gunController(), row.FirePointNum));
        auto tracer = std::make_unique<engine::Object>("Tracer");
        tracer->addComponent<Bullet>();
        ResourcesPool::Get(world).bulletpreffb = std::make_shared<engine::Template>(std::move(tracer));
        ui = world.createObject("UICon")->addComponent<UICon>();
        buildTarget();
    }
    void TearDown() override {
        EventManager::clearAll();
        MobileTouchInput::Reset();
        Skill::SkillMananger::Clear();
        coretest::RuntimeTest::TearDown();
    }

    void tuneGuns() {
        for (GunData& g : Data::SetGunData()) {
            g.gunProp = GunProp::rifle;
            g.Interval = 0.1f;
            g.BulletCount = 30;
            g.ReloadTime = 2.0f;
            g.Dps = 50.0f;
            g.DamageAdd = 1.0f;
            g.FirePointNum = 1;
        }
        GunData& shotgun = Data::SetGunData()[kShotgun - 1];
        shotgun.gunProp = GunProp::shotgun;
        shotgun.BulletCount = 8;
        shotgun.Interval = 0.5f;
        GunData& sniper = Data::SetGunData()[kSniper - 1];
        sniper.gunProp = GunProp::sniper;
        sniper.BulletCount = 5;
        sniper.Interval = 1.0f;
        GunData& pistol = Data::SetGunData()[kPistol - 1];
        pistol.gunProp = GunProp::pistol;
        pistol.BulletCount = 3;
        pistol.FirePointNum = 2;
        pistol.Grade = 3;
    }

    // The dummy: a 2 x 2 x 0.2 body at z 10 and a "Head" box above it, both on layer 8.
    void buildTarget() {
        dummyObject = world.createObject("Dummy");
        dummyObject->setLayer(8);
        dummyObject->transform().setPosition({0.0f, 0.0f, 10.0f});
        dummyObject->addComponent<engine::BoxCollider>()->size = {2.0f, 2.0f, 0.2f};
        dummy = dummyObject->addComponent<NpcBasic>();
        engine::Object* head = world.createObject("Head", &dummyObject->transform());
        head->setLayer(8);
        head->setTag("Head");
        head->transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        head->addComponent<engine::BoxCollider>()->size = {0.8f, 0.8f, 0.2f};
        head->addComponent<ColliderBasic>();
    }

    // The rig: "Player" with a main camera, "Rotate/GunPosition" and the gun controller.
    PlayerCon& buildRig() {
        engine::Object* rig = world.createObject("Player");
        engine::Object* cam = world.createObject("Camera", &rig->transform());
        cam->setTag("MainCamera");
        engine::Camera* camera = cam->addComponent<engine::Camera>();
        camera->setFieldOfView(45.0f);
        engine::Object* rotate = world.createObject("Rotate", &rig->transform());
        world.createObject("GunPosition", &rotate->transform());
        con = rig->addComponent<PlayerCon>();
        con->camera = camera;
        con->RotateTrans = &rotate->transform();
        frame();
        return *con;
    }

    double now() const { return world.time().time; }
    // Frames until `done` holds (at most `limitSeconds`); true when it held.
    template <class F>
    bool runUntil(F done, double limitSeconds = 5.0) {
        for (double t = 0.0; t < limitSeconds; t += 1.0 / 60.0) {
            if (done()) return true;
            frame();
        }
        return done();
    }
    void run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += 1.0 / 60.0) frame();
    }
    void aimAway() { con->Swip(60.0f, 0.0f); }  // nothing on layer 8 to the right

    UICon* ui = nullptr;
    engine::Object* dummyObject = nullptr;
    NpcBasic* dummy = nullptr;
    PlayerCon* con = nullptr;
};

}  // namespace battletest
