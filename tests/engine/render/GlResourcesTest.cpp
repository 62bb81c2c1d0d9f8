/*
 * Checks the window and drawing classes by their results: log text, object addresses, draw call
 * counts and pixels read back from the framebuffer. The GL tests share a fixture that opens a 64 x
 * 64 offscreen window before the test body and closes it afterwards, so GL objects made as locals
 * are gone before their context is. A machine that cannot make such a context skips these tests
 * instead of failing them. Pixel positions count from the bottom-left corner.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformWindow.h"
#include "engine/render/CanvasPass.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screenshot.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SpriteLookup.h"
#include "engine/render/TextureCache.h"
#include "engine/render/UiBatcher.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/render/GalleryRun.h"

#include "tests/support/LeakTracking.h"

namespace {

// Sets an environment variable for the test's duration and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied because setenv may invalidate the pointer getenv returned. A
        // variable that was not set leaves old_ empty, so the destructor unsets it again instead
        // of leaving an empty string behind.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlatformWindow, NoDisplayIsReportedSoTheCallerCanRunHeadless) {
    // SDL_VIDEODRIVER is cleared along with the two display variables, since a value left in the
    // environment could select a driver that needs no display, and opening would then succeed.
    ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr), driver("SDL_VIDEODRIVER", nullptr);
    std::string error;
    auto window = engine::PlatformWindow::open({}, error);
    EXPECT_EQ(window, nullptr);
    EXPECT_NE(error.find("no display found"), std::string::npos) << error;
}

// A real GL 3.3 context without any display server: SDL's offscreen driver on Mesa's EGL.
// Mesa keeps driver allocations (its LLVM JIT among them) to process exit, which the leak checker
// of sanitizer builds would pin on these tests, so leak tracking is off while a context lives.
class GlTest : public testing::Test {
protected:
    void SetUp() override {
        VORTANE_LSAN_DISABLE();
        // Recorded before the window is opened: gtest runs TearDown even when SetUp skips, and
        // each disable has to be matched by one enable.
        leakTrackingOff_ = true;
        // Needed only while the window opens; the previous value is back as soon as SetUp returns.
        ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
        engine::WindowConfig config;
        config.width = 64;
        config.height = 64;
        config.vsync = false;
        config.catchQuitSignals = false;
        std::string error;
        window = engine::PlatformWindow::open(config, error);
        if (!window) GTEST_SKIP() << "no offscreen GL context: " << error;
    }
    void TearDown() override {
        // The context goes first, so that whatever the driver does while closing still happens
        // with leak tracking off.
        window.reset();
        if (leakTrackingOff_) VORTANE_LSAN_ENABLE();
    }
    std::unique_ptr<engine::PlatformWindow> window;

private:
    bool leakTrackingOff_ = false;
};

TEST_F(GlTest, BrokenShaderIsLoggedWithTheDriverMessageAndLeftInvalid) {
    engine::LogCapture log;
    // The vertex stage is valid and only the fragment stage uses an undeclared name, so the single
    // logged error must name the fragment stage, with no second error for a failed link.
    engine::ShaderProgram broken("probe", "#version 330 core\nvoid main() { gl_Position = vec4(1); }\n",
                                 "#version 330 core\nout vec4 c; void main() { c = undefinedThing; }\n");
    EXPECT_FALSE(broken.valid());
    EXPECT_FALSE(broken.errorLog().empty());
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("shader probe (fragment) failed to compile"));
    broken.use();
    broken.set("uAnything", 1.0f);  // harmless on an invalid program
}

TEST_F(GlTest, TextureCacheLoadsOnceAndFallsBackToWhiteWithOneLogLine) {
    const std::string dir = vortane::test::scratchDir();
    // 3 x 2 pixels of 4 bytes make 24 bytes. Unequal sides let the size checks below notice
    // swapped width and height.
    engine::RgbaImage picture{3, 2, std::vector<std::uint8_t>(3 * 2 * 4, 200)};
    ASSERT_TRUE(engine::imagefile::savePng(dir + "/pic.png", picture));

    engine::TextureCache cache(dir);
    engine::LogCapture log;
    const engine::GpuTexture& loaded = cache.get("pic.png");
    // Comparing addresses shows that the second lookup returns the same texture object, not an
    // equal copy.
    EXPECT_EQ(&cache.get("pic.png"), &loaded);
    EXPECT_EQ(loaded.width(), 3);
    EXPECT_EQ(loaded.height(), 2);
    EXPECT_FALSE(cache.isFallback(loaded));

    const engine::GpuTexture& missing = cache.get("sprites/none.png");
    EXPECT_TRUE(cache.isFallback(missing));
    EXPECT_TRUE(cache.isFallback(cache.get("sprites/none.png")));
    EXPECT_EQ(log.count("sprites/none.png"), 1);
    // Four lookups of two different paths leave two entries, so repeated lookups add nothing,
    // whether the file exists or not.
    EXPECT_EQ(cache.size(), 2u);
}

TEST_F(GlTest, BatcherClipsGroupsAndBreaksBatchesOnlyWhenItMust) {
    engine::UiBatcher ui;
    ui.begin(64, 64);
    ui.drawRect({0, 0, 64, 64}, engine::Color::black());
    ui.drawRect({0, 0, 32, 64}, engine::Color::white());   // same texture, same clip: same batch
    ui.pushClip({40, 40, 100, 100});
    ui.pushClip({0, 0, 48, 48});                            // intersected: 40..48
    // Covers 32..64 on both axes, but only 40..48 passes the two clips.
    ui.drawRect({32, 32, 32, 32}, engine::Color::red());
    ui.popClip();
    ui.pushClip({0, 0, 0, 0});                              // hides everything: nothing queued
    ui.drawRect({0, 0, 64, 64}, engine::Color::blue());
    ui.popClip();
    ui.popClip();
    ui.pushAlpha(0.5f);
    ui.pushAlpha(0.5f);                                     // 0.25 in all
    ui.drawRect({0, 0, 8, 8}, engine::Color::white());
    ui.popAlpha();
    ui.popAlpha();
    ui.end();
    // Batch one holds the black and white rectangles without a clip, batch two the red one under
    // the 40..48 clip, and batch three the faint white one after the clips are popped. The blue
    // one adds nothing.
    EXPECT_EQ(ui.drawCallsLastFrame(), 3);

    const engine::RgbaImage shot = engine::screenshot::readFramebuffer(64, 64);
    EXPECT_EQ(shot.atFromBottom(20, 20), (engine::RgbaPixel{255, 255, 255, 255}));
    EXPECT_EQ(shot.atFromBottom(44, 44), (engine::RgbaPixel{255, 0, 0, 255}));
    // Both 36 and 52 lie within the red rectangle's 32..64 and outside the white half, so black at
    // these two points can only come from clipping.
    EXPECT_EQ(shot.atFromBottom(36, 36), (engine::RgbaPixel{0, 0, 0, 255})) << "outside the inner clip";
    EXPECT_EQ(shot.atFromBottom(52, 52), (engine::RgbaPixel{0, 0, 0, 255})) << "outside the outer clip";
    EXPECT_NEAR(shot.atFromBottom(4, 4).r, 255 * 0.25 + 255 * 0.75, 2) << "white on white stays white";
    // Right of the white half, where the blue rectangle would show if the empty clip had let it
    // through.
    EXPECT_EQ(shot.atFromBottom(60, 4), (engine::RgbaPixel{0, 0, 0, 255}));
}

}  // namespace

// The canvas pass keeps what each image and text built for the next frame; every change that
// alters the drawing must still reach the screen on the very next frame, and the layer is
// uploaded and drawn at the end of the frame, in order, over what the frame drew before.
TEST_F(GlTest, CanvasPassShowsEveryChangeOnTheNextFrame) {
    engine::RenderContext context(VORTANE_CONTENT_DIR);
    engine::SpriteLookup sprites(context.textures(), nullptr);
    // One pass serves all the cases while the world is rebuilt for each, so anything kept for the
    // objects of an earlier world must not show up in a later one.
    engine::CanvasPass pass(context, sprites);
    struct Case {
        const char* what;
        std::function<void(engine::RectTransform&, engine::Image&, engine::Text&, engine::CanvasGroup&)> change;
        // Expected colours at (16, 40) and (48, 40), the middles of the left and right halves,
        // well above the text strip.
        engine::RgbaPixel atLeft, atRight;
        bool textChanges;
    };
    const engine::RgbaPixel red{255, 0, 0, 255}, blue{0, 0, 255, 255}, black{0, 0, 0, 255};
    // The panel starts at x 0..32, over the left half. Moving it by 32 puts it at 32..64, which
    // swaps the two samples; a width of 64 covers both. The label is the panel's sibling, so
    // changes to the panel must leave the text alone, while the group sits on their common parent
    // and fades both.
    const Case cases[] = {
        {"nothing", [](auto&, auto&, auto&, auto&) {}, red, black, false},
        {"colour", [](auto&, engine::Image& i, auto&, auto&) { i.setColor(engine::Color{0, 0, 1, 1}); }, blue, black, false},
        {"moved", [](engine::RectTransform& r, auto&, auto&, auto&) { r.setAnchoredPosition({32, 0}); }, black, red, false},
        {"grown", [](engine::RectTransform& r, auto&, auto&, auto&) { r.setSizeDelta({64, 64}); }, red, red, false},
        {"group faded out", [](auto&, auto&, auto&, engine::CanvasGroup& g) { g.setAlpha(0); }, black, black, true},
        {"text", [](auto&, auto&, engine::Text& t, auto&) { t.setText("WWW"); }, red, black, true},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::UiSystem::install(world);
        world.findService<engine::Input>()->setScreenSize(64, 64);
        auto* root = engine::RectTransform::create(world, "Canvas");
        auto* canvas = root->object().addComponent<engine::Canvas>();
        // Keeps canvas units equal to window pixels, so the sizes below can be read as pixel
        // positions.
        canvas->setScaleMode(engine::Canvas::ScaleMode::ConstantPixelSize);
        auto* group = root->object().addComponent<engine::CanvasGroup>();
        auto* panel = engine::RectTransform::create(world, "Panel", root);
        // Anchored to the left edge and stretched over the full height: the x size is a real width
        // of 32, while the y size is added to the parent's height, so 0 means all 64 pixels.
        panel->setAnchors({0, 0}, {0, 1});
        panel->setPivot({0, 0.5f});
        panel->setSizeDelta({32, 0});
        auto* image = panel->object().addComponent<engine::Image>();
        image->setColor(engine::Color{1, 0, 0, 1});
        auto* label = engine::RectTransform::create(world, "Label", root);
        // Stretched over the full width along the bottom edge, 16 high: the rows that greenPixels
        // counts.
        label->setAnchors({0, 0}, {1, 0});
        label->setPivot({0.5f, 0});
        label->setSizeDelta({0, 16});
        auto* text = label->object().addComponent<engine::Text>();
        text->setText("i");
        text->setFontSize(14);
        text->setColor(engine::Color{0, 1, 0, 1});
        text->setRaycastTarget(false);
        // Layout has to be stepped before the pass draws, and the pixels can be read only after
        // endUi, which is when the layer reaches the framebuffer.
        auto frame = [&] {
            world.step(1.0 / 60);
            context.beginFrame(64, 64);
            context.beginUi();
            pass.draw(world);
            context.endUi();
            return engine::screenshot::readFramebuffer(64, 64);
        };
        // Red, blue and black all have no green, so a change of the panel behind the text does not
        // alter this count.
        auto greenPixels = [](const engine::RgbaImage& shot) {
            int n = 0;
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 64; ++x) n += shot.atFromBottom(x, y).g > 128 ? 1 : 0;
            return n;
        };
        const int greenBefore = greenPixels(frame());
        frame();  // drawn again from what was kept
        c.change(*panel, *image, *text, *group);
        // Exactly one frame after the change; an update that arrives a frame late fails here.
        const engine::RgbaImage shot = frame();
        EXPECT_EQ(shot.atFromBottom(16, 40), c.atLeft) << c.what;
        EXPECT_EQ(shot.atFromBottom(48, 40), c.atRight) << c.what;
        // Without this, text that never appeared would pass the unchanged comparison below as zero
        // against zero.
        EXPECT_GT(greenBefore, 0) << c.what;
        if (c.textChanges) EXPECT_NE(greenPixels(shot), greenBefore) << c.what;
        else EXPECT_EQ(greenPixels(shot), greenBefore) << c.what;
    }
}
