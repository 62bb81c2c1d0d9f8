#pragma once
// A headless wave sandbox on the firing range: a synthetic wave template built in code (a root
// with the wave manager, waves "Wave1".."WaveN", each enemy a capsule body on layer 8 with a
// "Head" sphere, a right-hand bone "Bone001" holding the rifle "AK47/BulletPos", an Animation with
// the shared clips, and a route of waypoints in the wave's space), level 0's row tuned per test,
// the player's body and a rocket template in the projectile pool. Time is stepped by hand.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/visual/MeshRenderer.h"
#include "game/battle/enemies/Npc.h"
#include "game/battle/enemies/NpcTranfrom.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/battle/enemies/Weapon.h"
#include "game/core/data/AniData.h"
#include "game/core/resources/Resource.h"
#include "tests/game/battle/BattleFixture.h"

namespace battletest {

// The clips every sandbox enemy gets through the resource holder, with their lengths in seconds.
inline std::vector<std::shared_ptr<const engine::AnimationClipData>> sandboxClips() {
    std::vector<std::shared_ptr<const engine::AnimationClipData>> clips;
    const std::pair<const char*, float> named[] = {
        {"Idel", 1.0f},  {"Walk", 1.0f},   {"Run", 0.8f},   {"Jumpxh", 0.9f}, {"squat", 1.0f},
        {"Idelsquat", 0.5f}, {"dunxiazhanqi", 0.5f}, {"ShouLei", 1.2f}, {"Hit", 0.4f}, {"Walk_R", 0.8f},
        {"Walk_L", 0.8f}, {"Die1", 1.0f}, {"Die2", 1.0f}, {"Die3", 1.0f}, {"Die4", 1.0f}, {"Die5", 1.0f},
        {"Death_From_Stroke_2", 1.2f}};
    for (auto [name, length] : named) {
        const bool loops = std::string(name) == "Idel" || std::string(name) == "Walk" || std::string(name) == "Run";
        clips.push_back(std::make_shared<engine::AnimationClipData>(name, length, loops ? engine::WrapMode::Loop : engine::WrapMode::Once));
    }
    return clips;
}

class WaveSandboxTest : public FiringRangeTest {
protected:
    void SetUp() override {
        FiringRangeTest::SetUp();
        dummyObject->setActive(false);  // the range's dummy is not part of any wave
        Data::SetAniData({::AniData{ClassEnum::MoveType::Walk, 2.0f, 1.0f, 1.0f},
                          ::AniData{ClassEnum::MoveType::Run, 4.0f, 1.0f, 1.0f},
                          ::AniData{ClassEnum::MoveType::Jump, 4.0f, 1.0f, 1.0f}});
        ::SceneData level;
        level.Scene = 0;
        Data::SceneData({level});
        ::SceneData& r = row();
        r.Hp = 300.0f;
        r.Attack = 50.0f;
        r.elude = -1.0f;  // no dodges unless a test asks for them
        r.GrenadeProbability = 0;
        r.HuoJianPao = r.DunPai = r.UAV = 0;
        r.GameType = ClassEnum::GameNpcType::One;
        record().wave = 0;
        resource = world.createObject("Resource")->addComponent<Resource>();
        resource->animationClips = sandboxClips();
        resource->wurenji = droneTemplate();
        auto rocket = std::make_unique<engine::Object>("Rocket");
        rocket->addComponent<Bullet>();
        ResourcesPool::Get(world).HuoJianBulletPfb = std::make_shared<engine::Template>(std::move(rocket));
        body = world.createObject("PlayerBody")->addComponent<PlayerMove>();
        body->hp = body->m_hp = 1000.0f;
        world.addServiceAs<BattleOutcome, RecordingOutcome>(gameOvers);
        buildRig();
    }

    static ::SceneData& row() { return *Data::GetSceneData(0); }

    // The drone: "无人机" tagged "Weapon" with the Weapon component, a body "Mesh" with the muzzle.
    static std::shared_ptr<const engine::Template> droneTemplate() {
        auto root = std::make_unique<engine::Object>("wurenji");
        auto flying = std::make_unique<engine::Object>("无人机");
        flying->setTag("Weapon");
        flying->setLayer(8);
        flying->addComponent<engine::SphereCollider>();
        auto mesh = std::make_unique<engine::Object>("Mesh");
        mesh->addComponent<engine::MeshRenderer>();
        auto muzzle = std::make_unique<engine::Object>("BulletPos");
        mesh->addBuiltChild(std::move(muzzle));
        engine::Object& meshRef = flying->addBuiltChild(std::move(mesh));
        Weapon* w = flying->addComponent<Weapon>();
        w->mesh = &meshRef.transform();
        root->addBuiltChild(std::move(flying));
        return std::make_shared<engine::Template>(std::move(root));
    }

    // The wave template: `perWave[k]` enemies in wave k + 1, each walking from (x, 0, 20) to
    // (x, 0, 20 - walk) in the wave's space.
    WaveMnanger* buildWaves(const std::vector<int>& perWave, float walk = 3.0f) {
        engine::Object* level = world.createObject("StartLoad");
        engine::Object* root = world.createObject("WaveRoot", &level->transform());
        manager = root->addComponent<WaveMnanger>();
        for (std::size_t k = 0; k < perWave.size(); ++k) {
            engine::Object* waveObject = world.createObject("Wave" + std::to_string(k + 1), &root->transform());
            waveObject->addComponent<Wave>();
            for (int i = 0; i < perWave[k]; ++i) enemies.push_back(buildEnemy(*waveObject, static_cast<float>(i) * 2.0f, walk));
        }
        return manager;
    }

    Npc* buildEnemy(engine::Object& wave, float x, float walk) {
        engine::Object* e = world.createObject("Zombie", &wave.transform());
        e->setLayer(8);
        e->transform().setLocalPosition({x, 0.0f, 20.0f});
        e->addComponent<engine::CapsuleCollider>();
        e->addComponent<engine::Animation>()->playAutomatically = false;
        world.createObject("Body", &e->transform())->addComponent<engine::MeshRenderer>();
        engine::Object* bip = world.createObject("Bip001", &e->transform());
        engine::Object* hand = world.createObject("Bone001", &bip->transform());
        engine::Object* rifle = world.createObject("AK47", &hand->transform());
        world.createObject("BulletPos", &rifle->transform());
        engine::Object* head = world.createObject("Head", &bip->transform());
        head->setTag("Head");
        head->setLayer(8);
        head->transform().setLocalPosition({0.0f, 1.7f, 0.0f});
        head->addComponent<engine::SphereCollider>();
        head->addComponent<ColliderBasic>();
        engine::Object* wp = world.createObject("Point", &wave.transform());
        wp->transform().setLocalPosition({x, 0.0f, 20.0f - walk});
        NpcTranfrom* point = wp->addComponent<NpcTranfrom>();
        point->movePosData.movetype = ClassEnum::MoveType::Walk;
        point->movePosData.eluderange = 2.0f;
        Npc* npc = e->addComponent<Npc>();
        npc->movePosList.emplace_back(point);
        return npc;
    }

    // Opens the next wave and runs until every enemy of it has finished its route.
    void openAndArrive(Wave& wave) {
        manager->OpenNextWave();
        ASSERT_TRUE(runUntil([&] {
            for (const auto& h : wave.npcBasics)
                if (h.get() && !h->IsMoveOver) return false;
            return true;
        }, 10.0));
    }
    Wave& wave(int k) { return *manager->waves.at(k).get(); }

    Resource* resource = nullptr;
    PlayerMove* body = nullptr;
    WaveMnanger* manager = nullptr;
    std::vector<Npc*> enemies;
    std::vector<bool> gameOvers;
};

}  // namespace battletest
