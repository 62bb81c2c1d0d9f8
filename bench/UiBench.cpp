// One UI layout pass and hit tests over a 500-widget canvas: a column of 20 rows, each row a
// horizontal layout of 12 buttons with a label, all under a scaled canvas (goal: 100 us or less
// for a pass with four hit tests).
#include <benchmark/benchmark.h>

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

namespace {

struct Screen {
    engine::World world;
    engine::UiSystem* ui = nullptr;
    engine::VerticalLayoutGroup* column = nullptr;
    int graphics = 0;

    Screen() {
        ui = &engine::UiSystem::install(world);
        world.findService<engine::Input>()->setScreenSize(1920, 1080);
        auto* root = engine::RectTransform::create(world, "Canvas");
        auto* canvas = root->object().addComponent<engine::Canvas>();
        canvas->setReferenceResolution({1280, 720});
        auto* panel = engine::RectTransform::create(world, "Panel", root);
        panel->setAnchors({0, 0}, {1, 1});
        panel->setSizeDelta({-40, -40});
        panel->object().addComponent<engine::Image>();
        column = panel->object().addComponent<engine::VerticalLayoutGroup>();
        column->setChildControl(0, true);
        column->setChildControl(1, true);
        column->setSpacing(4);
        ++graphics;
        for (int r = 0; r < 20; ++r) {
            auto* row = engine::RectTransform::create(world, "Row", panel);
            row->object().addComponent<engine::Image>();
            auto* h = row->object().addComponent<engine::HorizontalLayoutGroup>();
            h->setChildControl(0, true);
            h->setChildControl(1, true);
            h->setSpacing(2);
            ++graphics;
            for (int c = 0; c < 12; ++c) {
                auto* cell = engine::RectTransform::create(world, "Button", row);
                cell->object().addComponent<engine::Image>();
                cell->object().addComponent<engine::Button>();
                auto* label = engine::RectTransform::create(world, "Label", cell);
                label->setAnchors({0, 0}, {1, 1});
                label->setSizeDelta({0, 0});
                auto* text = label->object().addComponent<engine::Text>();
                text->setText("<color=#FFFF00>Buy</color> 100");
                text->setRaycastTarget(false);
                graphics += 2;
            }
        }
        world.step(1.0 / 60.0);
    }

    void hitTests(benchmark::State& state) {
        engine::UiRaycastHit hit;
        for (const engine::Vector2 p : {engine::Vector2(100, 1000), engine::Vector2(960, 540),
                                        engine::Vector2(1800, 60), engine::Vector2(5, 5)}) {
            const bool found = ui->raycast(p, hit);
            benchmark::DoNotOptimize(found);
        }
        state.counters["graphics"] = static_cast<double>(ui->drawList().size());
    }
};

// Nothing changed since the last pass: the cost of every frame the UI stands still.
void BM_UiPassSteady(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) {
        screen.ui->update(screen.world);
        screen.hitTests(state);
    }
}
BENCHMARK(BM_UiPassSteady)->Unit(benchmark::kMicrosecond);

// The column's spacing changes every pass, so every row and every button is laid out again.
void BM_UiPassFullRelayout(benchmark::State& state) {
    Screen screen;
    float spacing = 4.0f;
    for (auto _ : state) {
        spacing = spacing == 4.0f ? 5.0f : 4.0f;
        screen.column->setSpacing(spacing);
        screen.ui->update(screen.world);
        screen.hitTests(state);
    }
}
BENCHMARK(BM_UiPassFullRelayout)->Unit(benchmark::kMicrosecond);

}  // namespace
