// One frame of a battle with a full wave of generated zombies walking their routes: their move
// and turn tweens, their playing walk clips, their body and head colliders under one aim ray a
// frame, and the visibility check of every body part against the camera. The argument is the
// number of zombies (10, 30, 100, 300). Goals: the wave of 30 in 35 us or less per frame, and the
// time per zombie ("per_enemy") at 300 within 1.5 times that at 10, so a bigger wave costs only
// its zombies. "hits" is how many of the timed frames' rays met a collider, so a change that lost
// the colliders or moved the zombies out of the aim shows here rather than as a speed-up.
//
// One timed frame is frame() below, kept out of line so a profiler can count exactly it (the
// instructions per frame are the total over the calls to frame):
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*frame*'
//       build-rel/bench/bench_WaveBench --benchmark_filter=/30 --benchmark_min_time=0.01

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "engine/anim/AnimTypes.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Ray.h"
#include "engine/visual/VisualComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/enemies/Npc.h"
#include "game/battle/enemies/NpcTranfrom.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/data/AniData.h"
#include "game/core/Components.h"
#include "game/core/data/Data.h"
#include "game/core/resources/Resource.h"

namespace {

// One timed frame: the step and the aim ray. True when the ray met a collider.
[[gnu::noinline]] bool frame(engine::World& world, const engine::Ray& aim) {
    world.step(1.0 / 60.0);
    const auto hit = engine::Physics::of(world).raycast(aim, 1000.0f, 1 << 8);
    benchmark::DoNotOptimize(hit);
    return hit.has_value();
}

void WaveWalking(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    engine::registerVisualComponents();
    engine::registerPhysicsComponents();
    registerCoreComponents();
    registerBattleComponents();
    engine::AssetDatabase db(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources");
    engine::registerVisualAssetTypes(db);
    engine::registerSpriteAssets(db);
    engine::registerAnimTypes(db);
    Data::SetAniData({::AniData{ClassEnum::MoveType::Walk, 2.0f, 1.0f, 1.0f},
                      ::AniData{ClassEnum::MoveType::Run, 4.0f, 1.0f, 1.0f},
                      ::AniData{ClassEnum::MoveType::Jump, 4.0f, 1.0f, 1.0f}});

    // One zombie of the generated waves, copied into one wave with a long straight route each:
    // rows of ten, 1.5 m apart, a row every 3 m, the sixth of each row straight ahead in the aim.
    auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) /
                                        "StreamingAssets/AssetBundles/waveprefab/waveprefab.ab");
    if (!text) {
        state.SkipWithError("no wave bundle");
        return;
    }
    engine::Json bundle = engine::Json::parse(*text);
    engine::Json zombie;
    for (const auto& child : bundle["assets"]["Wave0"]["data"]["children"][0]["children"])
        if (child["name"].get<std::string>().rfind("Zombie", 0) == 0) zombie = child;
    zombie["components"].erase(2);  // the route is laid here
    auto zombieTemplate = engine::Template::fromJson(zombie, &db, "Zombie");

    engine::World world;
    world.setAssetResolver(&db);
    engine::Tweens::of(world);
    engine::Object* cam = world.createObject("Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0.0f, 1.6f, 0.0f});
    engine::Camera* camera = cam->addComponent<engine::Camera>();
    world.createObject("Resource")->addComponent<Resource>();
    for (const char* clip : {"Idel", "Walk", "Run", "Jumpxh", "Hit", "Die1"})
        Resource::Get()->animationClips.push_back(db.load<engine::AnimationClipData>(std::string("Enemy/Clips/") + clip));

    engine::Object* root = world.createObject("WaveRoot");
    WaveMnanger* manager = root->addComponent<WaveMnanger>();
    engine::Object* waveObject = world.createObject("Wave1", &root->transform());
    waveObject->addComponent<Wave>();
    for (int i = 0; i < enemies; ++i) {
        const float x = -7.5f + static_cast<float>(i % 10) * 1.5f, z = 12.0f + static_cast<float>(i / 10) * 3.0f;
        engine::Object* e = world.instantiate(zombieTemplate->root(), &waveObject->transform());
        e->transform().setLocalPosition({x, 0.0f, z});
        engine::Object* point = world.createObject("Point", &waveObject->transform());
        point->transform().setLocalPosition({x, 0.0f, z + 5000.0f});  // walks for the whole run
        NpcTranfrom* wp = point->addComponent<NpcTranfrom>();
        wp->movePosData.movetype = ClassEnum::MoveType::Walk;
        e->addComponent<Npc>()->movePosList.emplace_back(wp);
    }
    world.step(1.0 / 60.0);  // registration
    manager->OpenNextWave();
    world.step(1.0 / 60.0);
    const engine::Ray aim = camera->viewportPointToRay({0.5f, 0.5f, 0.0f});
    std::int64_t hits = 0;
    for (auto _ : state) hits += frame(world, aim) ? 1 : 0;
    state.counters["seen"] = static_cast<double>(manager->viewtargetList.size());
    state.counters["walking"] = static_cast<double>(engine::Tweens::of(world).activeCount());
    state.counters["hits"] = static_cast<double>(hits);
    // Seconds of one frame divided by the zombies in it.
    state.counters["per_enemy"] =
        benchmark::Counter(static_cast<double>(enemies), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}
BENCHMARK(WaveWalking)->Unit(benchmark::kMicrosecond)->Arg(10)->Arg(30)->Arg(100)->Arg(300);

}  // namespace
