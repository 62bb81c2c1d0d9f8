// One frame of a scene of 2,000 objects, each with a component that updates every frame, and 500
// routines waiting on timers; and one frame of 200 animated figures against it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/scene/World.h"

namespace {

// One timed frame, kept out of line so a profiler can count exactly it (callgrind's
// --toggle-collect='*frame*').
[[gnu::noinline]] void frame(engine::World& world) { world.step(1.0 / 60.0); }

class Spinner final : public engine::Component {
    ENGINE_COMPONENT(Spinner)
public:
    float angle = 0.0f;

protected:
    void onUpdate() override { angle += 90.0f * static_cast<float>(time().deltaTime); }
};

class Waiter final : public engine::Component {
    ENGINE_COMPONENT(Waiter)
public:
    engine::Routine loop(double seconds) {
        for (;;) co_await engine::waitSeconds(seconds);
    }
};

void FrameStep(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 2000; ++i) {
        engine::Object* o = world.createObject("Object" + std::to_string(i));
        o->addComponent<Spinner>();
        if (i < 500) {
            auto* w = o->addComponent<Waiter>();
            w->startRoutine(w->loop(0.5 + 0.001 * i));
        }
    }
    world.step(1.0 / 60.0);  // the starts
    for (auto _ : state) frame(world);
    state.counters["routines"] = static_cast<double>(world.routines().runningCount());
}
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);

// One frame of 200 animated figures, each with 10 bones moved by its clips: half play a looping
// walk through an Animator whose controller cross-fades between walk and run every few frames,
// half a looping clip of the clip-list Animation. The goal is at most twice FrameStep's time.
std::shared_ptr<engine::AnimationClipData> boneClip(const std::string& name, float length, float swingDegrees) {
    auto clip = std::make_shared<engine::AnimationClipData>(name, length, engine::WrapMode::Loop);
    static const char* const kBones[] = {"Hips", "Hips/Spine", "Hips/Spine/Chest", "Hips/Spine/Chest/Head",
                                         "Hips/Spine/Chest/ArmL", "Hips/Spine/Chest/ArmR", "Hips/LegL",
                                         "Hips/LegL/ShinL", "Hips/LegR", "Hips/LegR/ShinR"};
    for (int i = 0; i < 10; ++i) {
        engine::TransformCurve curve{kBones[i], engine::TransformCurve::Property::Rotation, {}};
        for (int k = 0; k <= 4; ++k) {
            const float t = length * static_cast<float>(k) / 4.0f;
            const float swing = swingDegrees * (k % 2 == 0 ? 0.0f : (k == 1 ? 1.0f : -1.0f)) * (i % 2 ? 1.0f : -1.0f);
            curve.keys.push_back({t, engine::Vector3(swing, 0.0f, 0.0f)});
        }
        clip->addCurve(std::move(curve));
    }
    return clip;
}

class AnimatedFigureDriver final : public engine::Component {
    ENGINE_COMPONENT(AnimatedFigureDriver)
public:
    engine::Animator* animator = nullptr;
    int frame = 0;

protected:
    void onUpdate() override {
        if (++frame % 30 == 0) animator->setBool("Running", (frame / 30) % 2 == 1);
    }
};

void AnimatedFrameStep(benchmark::State& state) {
    engine::World world;
    auto walk = boneClip("Figure/Walk", 1.2f, 30.0f);
    auto run = boneClip("Figure/Run", 0.8f, 50.0f);
    auto controller = engine::AnimatorController::fromJson(engine::Json::parse(R"({
      "parameters": [{"name": "Running", "type": "bool"}],
      "states": [{"name": "Walk", "clip": "Figure/Walk", "loop": true},
                 {"name": "Run", "clip": "Figure/Run", "loop": true}],
      "transitions": [{"from": "Walk", "to": "Run", "duration": 0.25, "conditions": [{"parameter": "Running"}]},
                      {"from": "Run", "to": "Walk", "duration": 0.25,
                       "conditions": [{"parameter": "Running", "mode": "ifNot"}]}]})"), "Figure");
    class Clips final : public engine::AssetResolver {
    public:
        std::shared_ptr<const engine::Asset> resolve(std::type_index, std::string_view name) override {
            return name == "Figure/Walk" ? walk : run;
        }
        std::shared_ptr<engine::AnimationClipData> walk, run;
    } clips;
    clips.walk = walk;
    clips.run = run;
    controller->resolveClips(clips);

    for (int i = 0; i < 200; ++i) {
        engine::Object* figure = world.createObject("Figure" + std::to_string(i));
        engine::Transform* hips = &world.createObject("Hips", &figure->transform())->transform();
        engine::Transform* spine = &world.createObject("Spine", hips)->transform();
        engine::Transform* chest = &world.createObject("Chest", spine)->transform();
        for (const char* name : {"Head", "ArmL", "ArmR"}) world.createObject(name, chest);
        for (const char* side : {"L", "R"}) {
            engine::Transform* leg = &world.createObject(std::string("Leg") + side, hips)->transform();
            world.createObject(std::string("Shin") + side, leg);
        }
        if (i % 2 == 0) {
            auto* animator = figure->addComponent<engine::Animator>();
            animator->controller = controller;
            figure->addComponent<AnimatedFigureDriver>()->animator = animator;
        } else {
            auto* animation = figure->addComponent<engine::Animation>();
            animation->clip = i % 4 == 1 ? walk : run;
        }
    }
    world.step(1.0 / 60.0);  // the starts and the first bindings
    for (auto _ : state) frame(world);
}
BENCHMARK(AnimatedFrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
