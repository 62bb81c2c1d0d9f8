// One frame of 1,000 running tweens: a third moving objects, a third scaling them, a third plain
// float tweens through a getter and a setter, with a mix of eases. Each loops back and forth
// forever, so every measured frame advances all 1,000.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

namespace {

// One timed frame, kept out of line so a profiler can count exactly it (callgrind's
// --toggle-collect='*frame*').
[[gnu::noinline]] void frame(engine::World& world) { world.step(1.0 / 60.0); }

void TweenFrame(benchmark::State& state) {
    engine::World world;
    auto& tweens = world.addService<engine::Tweens>();
    constexpr int kTweens = 1000;
    constexpr engine::Ease kEases[] = {engine::Ease::OutQuad, engine::Ease::Linear, engine::Ease::InOutSine,
                                       engine::Ease::OutBack, engine::Ease::InQuart, engine::Ease::OutBounce};
    std::vector<float> values(kTweens / 3 + 1, 0.0f);
    for (int i = 0; i < kTweens; ++i) {
        engine::Object* o = world.createObject("Tweened" + std::to_string(i));
        const float seconds = 0.5f + 0.001f * static_cast<float>(i);
        engine::Tween t;
        switch (i % 3) {
            case 0: t = tweens.move(o->transform(), {1.0f, 2.0f, 3.0f}, seconds); break;
            case 1: t = tweens.scale(o->transform(), 1.5f, seconds); break;
            default: {
                float* v = &values[static_cast<std::size_t>(i / 3)];
                t = tweens.to(o, [v] { return *v; }, [v](float x) { *v = x; }, 10.0f, seconds);
                break;
            }
        }
        t.setEase(kEases[i % 6]).setLoops(-1, engine::LoopType::Yoyo);
    }
    world.step(1.0 / 60.0);  // the tweens start
    for (auto _ : state) frame(world);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(TweenFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
