// The menu hub. BM_HubFrame: one frame of the hub at level 12 as a player sees it (the world's
// step with the UI's layout, pointer events, tweens and the ring's turn, then the canvas pass over
// StartScene's canvas; goal: 100 us or less). The hub comes from StartScene's document in a world
// with the game's components, without a game manager (the hub then reads no save and shows its
// layout's numbers). Needs a GL window: run under xvfb-run, or on SDL's offscreen driver.
//
// BM_StartUpToHub: the shipped game headless from a fresh data folder, from start-up to the hub's
// first frame (the first screen's loading bar, the data, the menu scene), one run per iteration.
//
//   xvfb-run -a -s '-screen 0 1280x720x24' build-bench/bench/bench_MenuHubBench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/CanvasBench.h"
#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Screen.h"
#include "game/GameSetup.h"
#include "game/core/Components.h"
#include "game/menu/MenuComponents.h"
#include "game/menu/hub/UiMainPanel.h"

namespace {

struct Hub {
    engine::World world;
    UiMainPanel* hub = nullptr;

    Hub() {
        registerCoreComponents();
        registerMenuComponents();
        engine::UiSystem::install(world);
        engine::Tweens::of(world);
        world.findService<engine::Input>()->setScreenSize(1280, 720);
        engine::Screen::of(world).setSize(1280, 720);
        const auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/StartScene.json");
        const engine::Json scene = text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
        if (scene.is_discarded() || !scene.contains("objects")) return;
        for (const engine::Json& object : scene["objects"])
            if (object["name"] == "Canvas")
                if (auto layout = engine::Template::fromJson(object, nullptr, "Canvas"))
                    hub = world.instantiate(layout->root())->getComponentInChildren<UiMainPanel>(true);
        // A second of the hub, so its start-up tweens are under way.
        for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
    }
};

void BM_HubFrame(benchmark::State& state) {
    const auto window = canvasbench::openWindow(state);
    if (!window) return;
    {
        canvasbench::Renderer renderer;
        Hub hub;
        if (!hub.hub) {
            state.SkipWithError("StartScene has no hub");
            return;
        }
        renderer.warmUp(hub.world, *window);
        for (auto _ : state) {
            hub.world.step(1.0 / 60.0);
            renderer.context.beginUi();
            renderer.pass.draw(hub.world);
            state.PauseTiming();
            renderer.context.endUi();
            glFinish();
            state.ResumeTiming();
        }
        state.counters["graphics"] = renderer.pass.graphicsDrawn();
        state.SetLabel(window->rendererDescription());
    }
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_StartUpToHub(benchmark::State& state) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "vortane-bench-hub";
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(data);
        engine::Application::Options options;
        options.defaultContentDir = VORTANE_CONTENT_DIR;
        options.setup = registerGame;
        options.afterFrame = [](engine::Application& app) {
            if (app.world().findObjectOfType<UiMainPanel>()) app.quitAfterFrames(1);
        };
        engine::Application app(std::move(options));
        const std::string dataDir = data.string();
        const char* argv[] = {"vortane", "--headless", "--frames", "2000", "--data-dir", dataDir.c_str()};
        state.ResumeTiming();
        app.run(6, const_cast<char**>(argv));
    }
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_StartUpToHub)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}  // namespace
