// The canvas pass over the battle screen of a level scene (its Canvas from Level_City's document)
// during a full wave: 20 floating damage numbers in flight, 12 kill-feed lines, the enemy bar, an
// elite countdown marker, the medal, the enemy counter and pointer (goal: 100 us or less per
// pass). Between passes the world steps 1/60 s outside the timing, so the numbers move and their
// vertices are rebuilt as in a battle; a fresh burst of numbers starts every second and a kill
// line every half second. BM_BattleScreenCanvasPass times the pass's own work; the layer's upload
// and draw calls (endUi) are outside it, as in BM_CanvasPassBuild. Needs a GL window: run under
// xvfb-run, or on SDL's offscreen driver when there is no display:
//
//   xvfb-run -a -s '-screen 0 1280x720x24' build-bench/bench/bench_BattleScreenBench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/CanvasBench.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/ScreenProjector.h"
#include "engine/visual/Screen.h"
#include "game/battle/BattleComponents.h"
#include "game/battle/screen/UICon.h"
#include "game/core/Components.h"

namespace {

// Enemies 10 to 30 m in front of a camera at the origin, spread across the view.
engine::FunctionProjector projector{[](const engine::Vector3& p) {
    const float depth = std::max(1.0f, p.z);
    return engine::Vector3(640.0f + p.x * 900.0f / depth, 300.0f + p.y * 900.0f / depth, depth);
}};

struct Battle {
    engine::World world;
    UICon* screen = nullptr;
    int frame = 0;

    Battle() {
        registerCoreComponents();
        registerBattleComponents();
        engine::UiSystem::install(world);
        engine::Tweens::of(world);
        world.findService<engine::Input>()->setScreenSize(1280, 720);
        engine::Screen::of(world).setSize(1280, 720);
        const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/Level_City.json");
        const engine::Json scene = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
        if (scene.is_discarded() || !scene.contains("objects")) return;
        for (const engine::Json& object : scene["objects"])
            if (object["name"] == "Canvas")
                if (auto layout = engine::Template::fromJson(object, nullptr, "Canvas"))
                    screen = world.instantiate(layout->root())->getComponent<UICon>();
        if (!screen) return;
        world.step(1.0 / 60.0);
        screen->testProjector = &projector;
        screen->SetEmemyText(40, 23);
        screen->UpDataBulletCount(17, 30);
        // A second of battle, so every kind of widget is on screen.
        for (int i = 0; i < 60; ++i) step();
    }
    engine::Vector3 enemy(int i) const { return engine::Vector3(-6.0f + (i % 7) * 2.0f, 0.0f, 10.0f + (i % 5) * 4.0f); }
    void step() {
        if (frame % 60 == 0)
            for (int i = 0; i < 20; ++i) screen->HpMove(20.0f + i, enemy(i), false, i % 4 == 0);
        if (frame % 30 == 0 && frame < 12 * 30) screen->ShowKillMsg("You", "Walker", frame % 60 == 0);
        screen->SpineTime(static_cast<float>((frame % 240) / 60.0), enemy(3));
        world.step(1.0 / 60.0);
        ++frame;
    }
};

// The timed pass, kept out of line so a profiler can count exactly it (callgrind's
// --toggle-collect='*timedPass*').
[[gnu::noinline]] void timedPass(engine::CanvasPass& pass, engine::World& world) { pass.draw(world); }

void BM_BattleScreenCanvasPass(benchmark::State& state) {
    const auto window = canvasbench::openWindow(state);
    if (!window) return;
    {
        canvasbench::Renderer renderer;
        Battle battle;
        if (!battle.screen) {
            state.SkipWithError("the level scene has no battle screen");
            return;
        }
        // Four seconds of battle drawn before the timing, so every size the numbers pass
        // through has its font opened and its glyphs in the atlas, as a few seconds into a real
        // battle: the timed passes are the steady ones, whatever the number of iterations.
        for (int i = 0; i < 240; ++i) {
            renderer.frame(battle.world, *window);
            battle.step();
        }
        for (auto _ : state) {
            renderer.context.beginUi();
            timedPass(renderer.pass, battle.world);
            state.PauseTiming();
            renderer.context.endUi();
            glFinish();
            battle.step();
            state.ResumeTiming();
        }
        state.counters["graphics"] = renderer.pass.graphicsDrawn();
        state.counters["numbers"] = static_cast<double>(battle.screen->textMoves.size());
        state.SetLabel(window->rendererDescription());
    }
}
BENCHMARK(BM_BattleScreenCanvasPass)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
