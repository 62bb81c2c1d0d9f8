// One frame of a scene of 2,000 objects, each with a component that updates every frame, and 500
// routines waiting on timers.

#include <benchmark/benchmark.h>

#include "engine/scene/World.h"

namespace {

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
    for (auto _ : state) world.step(1.0 / 60.0);
    state.counters["routines"] = static_cast<double>(world.routines().runningCount());
}
BENCHMARK(FrameStep)->Unit(benchmark::kMicrosecond);

}  // namespace
