#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteLookup.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiMaterial.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/ParticleSystem.h"

#include "tests/support/LeakTracking.h"

namespace {

constexpr int kWidth = 128, kHeight = 64;

// A row of coloured cells with a label in each, a particle burst in the middle of the draw order,
// a clipped strip and a faded group: enough for a change in the middle to shift or alter what
// follows it in the batcher's vertex list.
struct Scene {
    engine::World world;
    engine::RectTransform* cells[8] = {};
    engine::Text* labels[8] = {};
    engine::ParticleSystem* burst = nullptr;
    engine::RectTransform* clipped = nullptr;
    engine::RectMask* mask = nullptr;
    engine::CanvasGroup* group = nullptr;

    Scene() {
        engine::UiSystem::install(world);
        world.findService<engine::Input>()->setScreenSize(kWidth, kHeight);
        auto* root = engine::RectTransform::create(world, "Canvas");
        auto* canvas = root->object().addComponent<engine::Canvas>();
        canvas->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        for (int i = 0; i < 8; ++i) {
            auto* cell = engine::RectTransform::create(world, "Cell", root);
            cell->setAnchors({0, 0}, {0, 0});
            cell->setPivot({0, 0});
            cell->setSizeDelta({16, 24});
            cell->setAnchoredPosition({16.0f * static_cast<float>(i), 40});
            cell->object().addComponent<engine::Image>()->setColor(
                {0.1f * static_cast<float>(i), 0.2f, 1.0f - 0.1f * static_cast<float>(i), 1});
            auto* label = engine::RectTransform::create(world, "Label", cell);
            label->setAnchors({0, 0}, {1, 1});
            label->setSizeDelta({0, 0});
            labels[i] = label->object().addComponent<engine::Text>();
            labels[i]->setText(std::to_string(i));
            labels[i]->setFontSize(12);
            labels[i]->setRaycastTarget(false);
            cells[i] = cell;
            if (i == 3) {
                auto* fx = engine::RectTransform::create(world, "Burst", root);
                fx->setAnchors({0, 0}, {0, 0});
                fx->setAnchoredPosition({64, 20});
                burst = fx->object().addComponent<engine::ParticleSystem>();
                burst->startSize = 6;
                burst->startSpeed = 30;
                burst->coneAngleDegrees = 180;
                burst->startLifetimeSeconds = 1;
                burst->emissionRate = 60;
            }
        }
        auto* strip = engine::RectTransform::create(world, "Strip", root);
        strip->setAnchors({0, 0}, {1, 0});
        strip->setPivot({0.5f, 0});
        strip->setSizeDelta({-64, 16});
        mask = strip->object().addComponent<engine::RectMask>();
        group = strip->object().addComponent<engine::CanvasGroup>();
        clipped = engine::RectTransform::create(world, "Clipped", strip);
        clipped->setAnchors({0, 0}, {0, 0});
        clipped->setPivot({0, 0});
        clipped->setSizeDelta({128, 16});
        clipped->setAnchoredPosition({-32, 0});
        clipped->object().addComponent<engine::Image>()->setColor({1, 1, 0, 1});
        auto* tail = engine::RectTransform::create(world, "Tail", root);
        tail->setAnchors({0, 0}, {0, 0});
        tail->setPivot({0, 0});
        tail->setSizeDelta({8, 8});
        tail->setAnchoredPosition({120, 0});
        tail->object().addComponent<engine::Image>()->setColor({0, 1, 0, 1});
    }
};

class CanvasPassReuseTest : public testing::Test {
protected:
    void SetUp() override {
        VORTANE_LSAN_DISABLE();
        leakTrackingOff_ = true;
        const char* old = std::getenv("SDL_VIDEODRIVER");
        const std::string saved = old ? old : "";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        engine::WindowConfig config;
        config.width = kWidth;
        config.height = kHeight;
        config.vsync = false;
        config.catchQuitSignals = false;
        std::string error;
        window = engine::PlatformWindow::open(config, error);
        if (old) setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
        else unsetenv("SDL_VIDEODRIVER");
        if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
    }
    void TearDown() override {
        window.reset();
        if (leakTrackingOff_) VORTANE_LSAN_ENABLE();
    }
    std::unique_ptr<engine::PlatformWindow> window;

private:
    bool leakTrackingOff_ = false;
};

engine::RgbaImage drawFrame(engine::RenderContext& context, engine::CanvasPass& pass, engine::World& world) {
    context.beginFrame(kWidth, kHeight);
    context.beginUi();
    pass.draw(world);
    context.endUi();
    return engine::screenshot::readFramebuffer(kWidth, kHeight);
}

int differingPixels(const engine::RgbaImage& a, const engine::RgbaImage& b) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) n += a.atFromBottom(x, y) == b.atFromBottom(x, y) ? 0 : 1;
    return n;
}

// The pass keeps its graphics' vertices where the batcher put them last frame. Whatever changes
// in the middle of an unchanged run (a widget gone or back, a text rewritten in place, a burst
// starting or ending, a mask or group toggled), the next frame must be exactly what a pass with
// no history draws from the same scene, and an unchanged frame must upload nothing but the
// particles. `afterList`: the change comes after the UI pass listed the graphics (end-of-frame
// code), so the list still names a widget that is hidden by the time it is drawn.
TEST_F(CanvasPassReuseTest, AChangeInTheMiddleDrawsWhatAFreshPassDraws) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
        bool afterList = false;
    };
    const Case cases[] = {
        {"nothing", [](Scene&) {}},
        {"widget removed mid-run", [](Scene& s) { s.cells[2]->object().setActive(false); }},
        {"widget destroyed mid-run", [](Scene& s) { s.world.destroy(&s.cells[5]->object()); }},
        {"widget moved mid-run", [](Scene& s) { s.cells[4]->setAnchoredPosition({70, 30}); }},
        {"text rewritten in place, same length", [](Scene& s) { s.labels[1]->setText("7"); }},
        {"text grows", [](Scene& s) { s.labels[1]->setText("1234"); }},
        {"text recoloured", [](Scene& s) { s.labels[6]->setColor({1, 0, 0, 1}); }},
        // A text that only moves or fades is placed again from its kept lines.
        {"text moved by fractions of a pixel", [](Scene& s) { s.cells[1]->setAnchoredPosition({16.37f, 40.61f}); }},
        {"text moved and faded",
         [](Scene& s) {
             s.cells[2]->setAnchoredPosition({33.5f, 38.25f});
             s.labels[2]->setAlpha(0.4f);
         }},
        {"text moved and narrowed (it wraps)", [](Scene& s) { s.cells[7]->setSizeDelta({7.3f, 24}); }},
        {"text rewritten and moved",
         [](Scene& s) {
             s.cells[0]->setAnchoredPosition({0.5f, 39.5f});
             s.labels[0]->setText("99");
         }},
        {"burst ends", [](Scene& s) { s.burst->stop(true, engine::ParticleStop::StopEmittingAndClear); }},
        {"mask switched off", [](Scene& s) { s.mask->setEnabled(false); }},
        {"group faded", [](Scene& s) { s.group->setAlpha(0.5f); }},
        {"group hidden", [](Scene& s) { s.group->setAlpha(0.0f); }},
        {"image given a guide material",
         [](Scene& s) {
             engine::UiMaterial& m = s.cells[3]->object().getComponent<engine::Image>()->material();
             m.setShaderName("UI/CircleGuidance");
             m.setVector("_Center", {-8, 20, 0, 0});  // a hole in the middle of the cell (the canvas centre is 0, 0)
             m.setFloat("_Slider", 6);
         }},
        {"widget hidden after the list was made", [](Scene& s) { s.cells[6]->object().setActive(false); }, true},
    };
    for (const Case& c : cases) {
        engine::RenderContext context(VORTANE_CONTENT_DIR);
        engine::SpriteLookup sprites(context.textures(), nullptr);
        engine::CanvasPass pass(context, sprites);
        Scene scene;
        for (int i = 0; i < 30; ++i) scene.world.step(1.0 / 60);  // the burst is under way
        drawFrame(context, pass, scene.world);
        drawFrame(context, pass, scene.world);
        const engine::UiBatcher& batcher = context.ui();
        const std::size_t particleVertices = static_cast<std::size_t>(6 * scene.burst->particles().size());
        ASSERT_GT(particleVertices, 0u) << c.what;
        EXPECT_EQ(batcher.verticesUploadedLastFrame(), particleVertices) << c.what << ": only the particles are new";

        if (c.afterList) {
            scene.world.step(1.0 / 60);
            c.change(scene);
        } else {
            c.change(scene);
            scene.world.step(1.0 / 60);
        }
        const engine::RgbaImage kept = drawFrame(context, pass, scene.world);
        engine::CanvasPass fresh(context, sprites);
        const engine::RgbaImage expected = drawFrame(context, fresh, scene.world);
        EXPECT_EQ(differingPixels(kept, expected), 0) << c.what;
        // And the pass that kept its vertices goes on drawing the changed scene right once it
        // reuses them again (its first frame after the fresh pass's copies them).
        scene.world.step(1.0 / 60);
        drawFrame(context, pass, scene.world);
        const engine::RgbaImage later = drawFrame(context, pass, scene.world);
        EXPECT_EQ(batcher.verticesUploadedLastFrame(), 6 * scene.burst->particles().size()) << c.what;
        engine::CanvasPass fresh2(context, sprites);
        EXPECT_EQ(differingPixels(later, drawFrame(context, fresh2, scene.world)), 0) << c.what << ", a frame later";
    }
}

// A burst that starts after the rest has been kept adds its vertices in the middle of the list;
// what follows must still be drawn, and a steady frame afterwards uploads only the burst again.
TEST_F(CanvasPassReuseTest, ABurstStartingMidListShiftsWhatFollowsAndSettles) {
    engine::RenderContext context(VORTANE_CONTENT_DIR);
    engine::SpriteLookup sprites(context.textures(), nullptr);
    engine::CanvasPass pass(context, sprites);
    Scene scene;
    scene.burst->stop(true, engine::ParticleStop::StopEmittingAndClear);
    scene.world.step(1.0 / 60);
    drawFrame(context, pass, scene.world);
    drawFrame(context, pass, scene.world);
    EXPECT_EQ(context.ui().verticesUploadedLastFrame(), 0u) << "a still scene uploads nothing";

    scene.burst->play();
    for (int i = 0; i < 10; ++i) scene.world.step(1.0 / 60);
    ASSERT_FALSE(scene.burst->particles().empty());
    const engine::RgbaImage kept = drawFrame(context, pass, scene.world);
    engine::CanvasPass fresh(context, sprites);
    EXPECT_EQ(differingPixels(kept, drawFrame(context, fresh, scene.world)), 0);

    drawFrame(context, pass, scene.world);
    drawFrame(context, pass, scene.world);
    EXPECT_EQ(context.ui().verticesUploadedLastFrame(), 6 * scene.burst->particles().size());
}

}  // namespace
