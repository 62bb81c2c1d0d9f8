#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/asset/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Camera.h"
#include "engine/visual/VisualComponents.h"
#include "tests/engine/render/GalleryRun.h"
#include "tests/engine/render/PixelChecks.h"

namespace {

using engine::RectF;
using engine::RgbaImage;
using engine::RgbaPixel;

using vortane::test::describe;
using vortane::test::near;
using vortane::test::toPixel;

int countIn(const RgbaImage& image, const RectF& rect, const std::function<bool(RgbaPixel)>& test) {
    int count = 0;
    for (int y = static_cast<int>(rect.y); y < static_cast<int>(rect.top()); ++y)
        for (int x = static_cast<int>(rect.x); x < static_cast<int>(rect.right()); ++x)
            if (test(image.atFromBottom(x, y))) ++count;
    return count;
}

// The gallery scene laid out headless at the window's size: where its widgets and objects land on
// screen comes from the engine's own layout and camera, so the test follows edits to the scene.
class GalleryScene {
public:
    GalleryScene() : assets_(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources") {
        engine::registerVisualComponents();
        engine::registerVisualAssetTypes(assets_);
        engine::registerSpriteAssets(assets_);
        engine::UiSystem::install(world_);
        world_.findService<engine::Input>()->setScreenSize(1280, 720);
        world_.setAssetResolver(&assets_);
        auto doc = engine::SceneDocument::read(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/Gallery.json");
        loaded_ = doc && world_.replaceScene(*doc);
        world_.step(1.0 / 60);
    }
    bool loaded() const { return loaded_; }

    RectF rect(const char* name) const {
        const engine::Object* o = world_.find(name);
        if (!o || !engine::RectTransform::of(*o)) return {};
        const engine::UiRect r = engine::UiSpace::screenRect(*engine::RectTransform::of(*o));
        return {r.x, r.y, r.width, r.height};
    }
    engine::Color color(const char* name) const {
        const engine::Object* o = world_.find(name);
        const auto* image = o ? o->getComponent<engine::Image>() : nullptr;
        return image ? image->color() : engine::Color::clear();
    }
    // Where the main camera shows the object's position, in pixels from the bottom-left.
    engine::Vector2 onScreen(const char* name) {
        const engine::Object* o = world_.find(name);
        engine::Camera* camera = engine::Camera::main(world_);
        if (!o || !camera) return {-1, -1};
        const engine::Vector3 p = camera->worldToScreenPoint(o->transform().position());
        return {p.x, p.y};
    }
    engine::Color clearColor() { return engine::Camera::main(world_)->clearColor(); }

private:
    engine::World world_;
    engine::AssetDatabase assets_;
    bool loaded_ = false;
};

class GameScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed; scripts/setup installs it";
        ASSERT_TRUE(std::filesystem::exists(VORTANE_BINARY_DIR "/vortane")) << "build the vortane target first";
        dir = vortane::test::scratchDir();
        std::ofstream(dir + "/gallery.json") << R"({"game": {"first_scene": "Gallery"}})";
    }
    std::string dir;
};

TEST_F(GameScreenshotTest, GallerySceneIsDrawnWhereTheEngineLaysItOut) {
    GalleryScene scene;
    ASSERT_TRUE(scene.loaded());
    const std::string shotPath = dir + "/gallery.png";
    std::filesystem::remove(shotPath);
    const auto run = vortane::test::runVortane("--frames 120 --screenshot '" + shotPath + "' --settings '" + dir +
                                               "/gallery.json' --data-dir '" + dir + "/data'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("running headless"), std::string::npos) << run.output;
    auto loaded = engine::imagefile::load(shotPath);
    ASSERT_TRUE(loaded) << run.output;
    const RgbaImage& shot = *loaded;
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);

    struct Sample {
        const char* what;
        engine::Vector2 at;
        RgbaPixel expected;
    };
    const RectF swatch = scene.rect("Swatch"), clip = scene.rect("Viewport"), radial = scene.rect("Radial");
    const RectF group = scene.rect("GroupTop"), bar = scene.rect("Bar"), sliced = scene.rect("Frame");
    const RgbaPixel frame = toPixel(scene.color("List")), item = toPixel(scene.color("Item1"));
    const Sample samples[] = {
        {"sky behind the 3D view", {20, 700}, toPixel(scene.clearColor())},
        // The generated swatch picture is a red square (#E53B3B) with a label in its middle.
        {"image shows its sprite's texture", {swatch.x + 30, swatch.top() - 30}, {0xE5, 0x3B, 0x3B, 255}},
        // The generated frame (64 px, #2196F3) has a 9 px ring from 3 px in and an empty middle;
        // its 22 px slice borders keep the ring that thin however large the image is.
        {"sliced image: its border", {sliced.x + 7, sliced.y + sliced.height * 0.5f}, {0x21, 0x96, 0xF3, 255}},
        {"sliced image: the border is not stretched", {sliced.x + 20, sliced.y + sliced.height * 0.5f},
         toPixel(scene.color("Panel"))},
        {"list item inside the mask", {clip.x + 5, clip.top() - 5}, item},
        {"list item near the mask's bottom", {clip.x + 5, clip.y + 5}, item},
        {"first item clipped above the mask", {clip.x + 5, clip.top() + 10}, frame},
        {"fifth item clipped below the mask", {clip.x + 5, clip.y - 10}, frame},
        {"radial fill: clockwise from the bottom fills the left half", {radial.x + radial.width * 0.25f, radial.y + radial.height * 0.5f},
         toPixel(scene.color("Radial"))},
        {"radial fill: the right half is empty", {radial.x + radial.width * 0.75f, radial.y + radial.height * 0.5f},
         toPixel(scene.color("RadialBack"))},
        {"canvas group halves white over black", {group.x + group.width * 0.5f, group.y + group.height * 0.5f}, {128, 128, 128, 255}},
        {"horizontal fill: filled part", {bar.x + bar.width * 0.6f, bar.y + bar.height * 0.5f}, toPixel(scene.color("Bar"))},
        {"horizontal fill: empty part", {bar.x + bar.width * 0.8f, bar.y + bar.height * 0.5f}, toPixel(scene.color("BarBack"))},
    };
    for (const Sample& s : samples) {
        const RgbaPixel got = shot.atFromBottom(static_cast<int>(s.at.x), static_cast<int>(s.at.y));
        EXPECT_TRUE(near(got, s.expected)) << s.what << " at (" << s.at.x << ", " << s.at.y << "): got " << describe(got)
                                           << ", expected " << describe(s.expected);
    }

    // Text ink of each text's colour inside its rectangle (the panel behind is near black),
    // including a rich-text colour run.
    EXPECT_GT(countIn(shot, scene.rect("English"), [](RgbaPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 300)
        << "English text ink missing";
    EXPECT_GT(countIn(shot, scene.rect("Chinese"), [](RgbaPixel p) { return p.r > 200 && p.g > 170 && p.b < 110; }), 600)
        << "Chinese text ink missing (is the WenQuanYi Micro Hei font installed?)";
    EXPECT_GT(countIn(shot, scene.rect("Score"), [](RgbaPixel p) { return p.g > 200 && p.r < 140 && p.b < 140; }), 60)
        << "the <color> run of the score text is not green";
    EXPECT_GT(countIn(shot, scene.rect("Item2"), [](RgbaPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 100)
        << "list item labels missing";

    // The 3D view: the lit red box where the camera projects it, its shading, the billboard coin.
    const engine::Vector2 box = scene.onScreen("Box");
    const RgbaPixel boxCentre = shot.atFromBottom(static_cast<int>(box.x), static_cast<int>(box.y));
    EXPECT_TRUE(boxCentre.r > 50 && boxCentre.r > 2 * boxCentre.g && boxCentre.r > 2 * boxCentre.b)
        << "red box at its projection: " << describe(boxCentre);
    const engine::Vector2 coin = scene.onScreen("Coin");
    const RgbaPixel coinSide = shot.atFromBottom(static_cast<int>(coin.x) - 15, static_cast<int>(coin.y));
    EXPECT_TRUE(near(coinSide, {0xF2, 0xC2, 0x00, 255}, 20)) << "coin billboard: " << describe(coinSide);
    // Inside the sphere's outline (0.7 units at about 7.6 away is some 55 px on screen).
    const engine::Vector2 sphere = scene.onScreen("Sphere");
    int darkest = 255, brightest = 0;
    countIn(shot, {sphere.x - 30, sphere.y - 30, 60, 60}, [&](RgbaPixel p) {
        darkest = std::min<int>(darkest, p.b);
        brightest = std::max<int>(brightest, p.b);
        return false;
    });
    EXPECT_GT(brightest - darkest, 60) << "sphere looks flat: lighting missing";
}

// The screens between battles, each started on its own: the layout (a 1920 x 1080 canvas shown at
// two thirds) puts these colours at these pixels of the 1280 x 720 window, from the bottom-left.
TEST_F(GameScreenshotTest, TheScreensBetweenBattlesAreDrawnAsLaidOut) {
    struct Sample {
        const char* what;
        engine::Vector2 at;
        RgbaPixel expected;
    };
    struct Screen {
        const char* scene;
        std::vector<Sample> samples;
        const char* inkWhat;  // white text expected in this box
        RectF ink;
        const char* run = "--frames 20";  // how long the screen is shown before the picture
    };
    const RgbaPixel backdrop{0x14, 0x1A, 0x22, 255}, track{0x30, 0x3A, 0x46, 255};
    const Screen screens[] = {
        // The menu hub: the battle button, Normal in the middle of the mode carousel, the home tab
        // on, the backdrop between the box row and the battle button.
        {"StartScene",
         {{"battle button", {560, 140}, {0xE0, 0xA0, 0x30, 255}},
          {"normal button", {575, 223}, {0x33, 0xB2, 0x4D, 255}},
          {"home tab, on", {30, 40}, {0x3E, 0x5A, 0x78, 255}},
          {"backdrop beside the battle button", {450, 140}, backdrop}},
         "Normal's caption", {560, 200, 160, 45}},
        // Without the game manager the loading screen has no level to load and brings the menu
        // back behind its bar, which is what it shows here.
        {"LoadScene",
         {{"picture frame", {640, 453}, {0x2B, 0x3A, 0x4A, 255}},
          {"empty end of the bar", {1130, 80}, track},
          {"backdrop below the bar", {640, 40}, backdrop}},
         nullptr, {}},
        // Without a battle behind it the results screen shows a defeat with nothing to pay, and
        // its collect button (centred: no double offer) once the title has popped up.
        {"BalanceScene",
         {{"collect button", {540, 140}, {0x33, 0xB2, 0x4D, 255}},
          {"defeat background", {200, 360}, {0x3A, 0x22, 0x28, 255}},
          {"defeat title", {420, 623}, {0xC0, 0x39, 0x2B, 255}},
          {"backdrop beside the panel", {100, 360}, backdrop}},
         "collect button caption", {560, 120, 160, 40}, "--fixed-step --frames 60"},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.scene);
        const std::string name = screen.scene;
        std::ofstream(dir + "/" + name + ".json") << R"({"game": {"first_scene": ")" << name << R"("}})";
        const std::string shotPath = dir + "/" + name + ".png";
        std::filesystem::remove(shotPath);
        const auto run = vortane::test::runVortane(std::string(screen.run) + " --screenshot '" + shotPath + "' --settings '" + dir + "/" +
                                                   name + ".json' --data-dir '" + dir + "/data-" + name + "'");
        ASSERT_EQ(run.exitCode, 0) << run.output;
        auto loaded = engine::imagefile::load(shotPath);
        ASSERT_TRUE(loaded) << run.output;
        for (const Sample& s : screen.samples) {
            const RgbaPixel got = loaded->atFromBottom(static_cast<int>(s.at.x), static_cast<int>(s.at.y));
            EXPECT_TRUE(near(got, s.expected)) << s.what << " at (" << s.at.x << ", " << s.at.y << "): got " << describe(got)
                                               << ", expected " << describe(s.expected);
        }
        if (screen.inkWhat) {
            EXPECT_GT(countIn(*loaded, screen.ink, [](RgbaPixel p) { return p.r > 200 && p.g > 200 && p.b > 200; }), 100)
                << screen.inkWhat << " missing";
        }
    }
}

// No display at all: the program says so in one clear line and runs the frames headless.
TEST(GameProgram, WithoutADisplayItSaysSoAndRunsHeadless) {
    ASSERT_TRUE(std::filesystem::exists(VORTANE_BINARY_DIR "/vortane")) << "build the vortane target first";
    const auto run = vortane::test::runVortane("--frames 3 --data-dir '" + vortane::test::scratchDir() + "/nodisplay'", false);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); running headless"),
              std::string::npos)
        << run.output;
}

}  // namespace
