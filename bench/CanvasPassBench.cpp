// The canvas pass over the 500-widget canvas (a column of 20 rows, each a horizontal layout of 12
// buttons with a label, as in UiBench) with a guide mask of each shape over it and two particle
// bursts of 100 particles (goal: 100 us or less per pass). Two figures:
//   BM_CanvasPassBuild: the pass's own work — walking the draw list, reusing or building each
//     image's triangles and each text's placed glyphs, filling the batcher's one vertex list.
//     Once warm, no GL call is made in it: the batcher hands the layer to GL only in endUi(), which is
//     outside this timing.
//   BM_CanvasPassSubmitted: the same plus endUi(): one upload of the layer's vertices and a draw
//     call per batch. On Mesa's software renderer the driver runs the vertex shader for every
//     vertex on this thread there, so most of the difference is the driver's, not ours.
// The GPU's own drawing is waited for outside the timing in both. Needs a GL window: run under
// xvfb-run, or on SDL's offscreen driver when there is no display:
//
//   xvfb-run -a -s '-screen 0 1280x720x24' build-bench/bench/bench_CanvasPassBench
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/CanvasBench.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/visual/ParticleSystem.h"

namespace {

struct Screen {
    engine::World world;
    engine::UiSystem* ui = nullptr;

    // `effects`: the two masks and the two bursts over the widgets (else the widgets alone).
    explicit Screen(bool effects) {
        ui = &engine::UiSystem::install(world);
        world.findService<engine::Input>()->setScreenSize(1280, 720);
        auto* root = engine::RectTransform::create(world, "Canvas");
        auto* canvas = root->object().addComponent<engine::Canvas>();
        canvas->setReferenceResolution({1920, 1080});
        auto* panel = engine::RectTransform::create(world, "Panel", root);
        panel->setAnchors({0, 0}, {1, 1});
        panel->setSizeDelta({-40, -40});
        panel->object().addComponent<engine::Image>();
        auto* column = panel->object().addComponent<engine::VerticalLayoutGroup>();
        column->setChildControl(0, true);
        column->setChildControl(1, true);
        column->setSpacing(4);
        for (int r = 0; r < 20; ++r) {
            auto* row = engine::RectTransform::create(world, "Row", panel);
            row->object().addComponent<engine::Image>()->setColor({0.2f, 0.2f, 0.3f, 1});
            auto* h = row->object().addComponent<engine::HorizontalLayoutGroup>();
            h->setChildControl(0, true);
            h->setChildControl(1, true);
            h->setSpacing(2);
            for (int c = 0; c < 12; ++c) {
                auto* cell = engine::RectTransform::create(world, "Button", row);
                cell->object().addComponent<engine::Image>()->setColor({0.3f, 0.5f, 0.8f, 1});
                cell->object().addComponent<engine::Button>();
                auto* label = engine::RectTransform::create(world, "Label", cell);
                label->setAnchors({0, 0}, {1, 1});
                label->setSizeDelta({0, 0});
                auto* text = label->object().addComponent<engine::Text>();
                text->setText("<color=#FFFF00>Buy</color> 100");
                text->setRaycastTarget(false);
            }
        }
        for (int i = 0; i < (effects ? 2 : 0); ++i) {
            auto* fx = engine::RectTransform::create(world, "Burst", root);
            fx->setAnchoredPosition({i == 0 ? -300.0f : 300.0f, 0});
            auto* particles = fx->object().addComponent<engine::ParticleSystem>();
            particles->startSize = 24;
            particles->startSpeed = 100;
            particles->coneAngleDegrees = 180;
            particles->startLifetimeSeconds = 1;
            particles->emissionRate = 100;
        }
        const char* shaders[] = {"UI/RectGuidance", "UI/CircleGuidance"};
        for (const char* shader : shaders) {
            if (!effects) break;
            auto* mask = engine::RectTransform::create(world, "Mask", root);
            mask->setAnchors({0, 0}, {1, 1});
            mask->setSizeDelta({0, 0});
            auto* image = mask->object().addComponent<engine::Image>();
            image->setColor({0, 0, 0, 0.6f});
            image->material().setShaderName(shader);
            image->material().setVector("_Center", {100, 50, 0, 0});
            image->material().setFloat("_SliderX", 200);
            image->material().setFloat("_SliderY", 100);
            image->material().setFloat("_Slider", 150);
        }
        // A second of particles, so both bursts are full.
        for (int i = 0; i < 60; ++i) world.step(1.0 / 60.0);
    }
};

// The pass, kept out of line so a profiler can count exactly it (callgrind's
// --toggle-collect='*timedPass*').
[[gnu::noinline]] void timedPass(engine::CanvasPass& pass, engine::World& world) { pass.draw(world); }

void canvasPass(benchmark::State& state, bool timeSubmission) {
    const auto window = canvasbench::openWindow(state);
    if (!window) return;
    {
        canvasbench::Renderer renderer;
        engine::RenderContext& context = renderer.context;
        engine::CanvasPass& pass = renderer.pass;
        Screen screen(state.range(0) != 0);
        renderer.warmUp(screen.world, *window);
        for (auto _ : state) {
            context.beginUi();
            timedPass(pass, screen.world);
            if (!timeSubmission) state.PauseTiming();
            context.endUi();
            if (timeSubmission) state.PauseTiming();
            glFinish();
            state.ResumeTiming();
        }
        state.counters["graphics"] = pass.graphicsDrawn();
        state.counters["particleSystems"] = pass.particleSystemsDrawn();
        state.counters["drawCalls"] = context.ui().drawCallsLastFrame();
        // Of the layer's vertices, how many were written again in the last frame (the rest stayed
        // in place from the frame before): the particles, which are rebuilt every frame.
        state.counters["vertices"] = static_cast<double>(context.ui().verticesLastFrame());
        state.counters["uploaded"] = static_cast<double>(context.ui().verticesUploadedLastFrame());
        state.SetLabel(window->rendererDescription());
    }
}
void BM_CanvasPassBuild(benchmark::State& state) { canvasPass(state, false); }
void BM_CanvasPassSubmitted(benchmark::State& state) { canvasPass(state, true); }
// Argument 1: with the masks and bursts; 0: the widgets alone, for comparison.
BENCHMARK(BM_CanvasPassBuild)->Unit(benchmark::kMicrosecond)->UseRealTime()->Arg(1)->Arg(0);
BENCHMARK(BM_CanvasPassSubmitted)->Unit(benchmark::kMicrosecond)->UseRealTime()->Arg(1)->Arg(0);

}  // namespace
