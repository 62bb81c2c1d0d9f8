#pragma once
// What the canvas pass benchmarks share: a GL window (SDL's offscreen driver when there is no
// display) and the UI renderer over it, warmed up on the world to be drawn so programs are compiled
// and glyphs cached before the timing starts. Each benchmark times its own loop, since they differ in
// what runs between passes.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/PlatformWindow.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/Gl.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteLookup.h"
#include "engine/scene/World.h"

namespace canvasbench {

// Null, with the benchmark skipped, when no window can be opened.
inline std::unique_ptr<engine::PlatformWindow> openWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::WindowConfig config;
    config.vsync = false;
    config.catchQuitSignals = false;
    std::string error;
    auto window = engine::PlatformWindow::open(config, error);
    if (!window) state.SkipWithError(("no window: " + error).c_str());
    return window;
}

// The UI renderer; made after the window and gone before it (it holds GL objects).
struct Renderer {
    engine::RenderContext context{VORTANE_CONTENT_DIR};
    engine::SpriteLookup sprites{context.textures(), nullptr};
    engine::CanvasPass pass{context, sprites};

    // One whole UI frame of `world`, waited for.
    void frame(engine::World& world, const engine::PlatformWindow& window) {
        context.beginFrame(window.drawableWidth(), window.drawableHeight());
        context.beginUi();
        pass.draw(world);
        context.endUi();
        glFinish();
    }
    void warmUp(engine::World& world, const engine::PlatformWindow& window) {
        for (int i = 0; i < 5; ++i) frame(world, window);
    }
};

}  // namespace canvasbench
