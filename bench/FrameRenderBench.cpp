// One frame of the gallery scene in the window at 1280 x 720 (goal: 60 fps, 16.7 ms or less, on
// Mesa's software renderer): the world's step (layout, particles) plus drawing its cameras and
// canvases and swapping the buffers, which waits for the rasteriser to finish. Vsync and the
// frame cap are off. Runs under xvfb-run, or on SDL's offscreen driver when there is no display:
//
//   xvfb-run -a -s '-screen 0 1280x720x24' build/bench/bench_FrameRenderBench
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/loop/AppContext.h"
#include "engine/render/SdlFrontend.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/VisualComponents.h"

namespace {

void GalleryFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);

    engine::Paths paths;
    paths.contentDir = VORTANE_CONTENT_DIR;
    paths.dataDir = std::filesystem::temp_directory_path() / ("vortane-bench-" + std::to_string(getpid()));
    engine::World world;
    auto& app = world.addService<engine::AppContext>(engine::CommandLine{}, engine::Settings{}, paths);
    world.setScenesFolder(paths.scenesDir());
    world.setAssetResolver(&app.assets);

    engine::WindowConfig config;
    config.vsync = false;
    config.catchQuitSignals = false;
    engine::SdlFrontend frontend(config);
    std::string error;
    if (!frontend.open(world, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::registerVisualComponents();
    engine::registerVisualAssetTypes(app.assets);
    engine::registerSpriteAssets(app.assets);
    engine::UiSystem::install(world);
    auto scene = engine::SceneDocument::read(paths.scenesDir() / "Gallery.json");
    if (!scene || !world.replaceScene(*scene)) {
        state.SkipWithError("the gallery scene did not load");
        return;
    }
    // Warm up: shaders compile, textures and glyphs load on the first frames.
    for (int i = 0; i < 10; ++i) {
        world.step(1.0 / 60);
        frontend.present(world);
    }
    for (auto _ : state) {
        frontend.pumpEvents(world);
        world.step(1.0 / 60);
        frontend.present(world);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetLabel(frontend.window()->rendererDescription());
    frontend.close(world);
    std::filesystem::remove_all(paths.dataDir);
}

}  // namespace

BENCHMARK(GalleryFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3.0);
