// The canvas-effects scene drawn by the game program in a window: guide masks with a rectangle
// and a circle hole, a particle burst over a panel, a rotated card and a card turned about its
// vertical axis with their labels, and a button with its edge line. Positions come from the same
// scene laid out headless, so the checks follow edits to the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/asset/AssetDatabase.h"
#include "engine/input/Input.h"
#include "engine/render/ImageFile.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/ui/UiMaterialAssets.h"
#include "engine/ui/UiSpace.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/VisualComponents.h"
#include "tests/engine/render/GalleryRun.h"
#include "tests/engine/render/PixelChecks.h"

namespace {

using engine::RgbaImage;
using engine::RgbaPixel;
using engine::Vector2;

using vortane::test::describe;
using vortane::test::near;
using vortane::test::toPixel;

class CanvasEffectsScene {
public:
    CanvasEffectsScene() : assets_(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources") {
        engine::registerVisualComponents();
        engine::registerVisualAssetTypes(assets_);
        engine::registerSpriteAssets(assets_);
        engine::registerUiMaterialAssets(assets_);
        engine::UiSystem::install(world_);
        world_.findService<engine::Input>()->setScreenSize(1280, 720);
        world_.setAssetResolver(&assets_);
        auto doc = engine::SceneDocument::read(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/CanvasEffects.json");
        loaded_ = doc && world_.replaceScene(*doc);
        world_.step(1.0 / 60);
    }
    bool loaded() const { return loaded_; }

    const engine::RectTransform& rect(const char* name) const {
        const engine::Object* o = world_.find(name);
        EXPECT_TRUE(o && engine::RectTransform::of(*o)) << name;
        return *engine::RectTransform::of(*o);
    }
    engine::UiRect box(const char* name) const { return engine::UiSpace::screenRect(rect(name)); }
    Vector2 centre(const char* name) const {
        const engine::UiRect r = box(name);
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // Screen pixels per canvas unit.
    float scale(const char* name) const { return box(name).width / rect(name).sizeDelta().x; }
    engine::Color color(const char* name) const {
        const engine::Object* o = world_.find(name);
        const auto* image = o ? o->getComponent<engine::Image>() : nullptr;
        return image ? image->color() : engine::Color::clear();
    }

private:
    engine::World world_;
    engine::AssetDatabase assets_;
    bool loaded_ = false;
};

RgbaPixel at(const RgbaImage& shot, Vector2 p) {
    return shot.atFromBottom(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
}

void eachPixel(const RgbaImage& shot, const engine::UiRect& r, const std::function<void(int, int, RgbaPixel)>& fn) {
    for (int y = std::max(0, static_cast<int>(r.y)); y < std::min(shot.height, static_cast<int>(r.yMax())); ++y)
        for (int x = std::max(0, static_cast<int>(r.x)); x < std::min(shot.width, static_cast<int>(r.xMax())); ++x)
            fn(x, y, shot.atFromBottom(x, y));
}

bool whiteInk(RgbaPixel p) { return p.r > 190 && p.g > 190 && p.b > 190; }

// The hole shows the picture under it untouched; everywhere else on the mask the picture and the
// backdrop are darkened. The rectangle's hole is 160 x 120 canvas units, the circle's radius 90.
void GuideMaskHolesShowThePictureUnderThem(const RgbaImage& shot, const CanvasEffectsScene& scene) {
        const RgbaPixel red{0xE5, 0x3B, 0x3B, 255};
    const auto darkened = [](RgbaPixel p) { return p.r < 100 && p.g < 60 && p.b < 60; };
    const float s = scene.scale("RectPicture");
    const Vector2 rectHole = scene.centre("RectPicture"), circleHole = scene.centre("CirclePicture");
    const Vector2 diagonal(std::sqrt(0.5f), std::sqrt(0.5f));
    struct Sample {
        const char* what;
        Vector2 at;
        bool seen;  // the picture shows plainly (else the mask darkens it)
    };
    const Sample samples[] = {
        {"rectangle hole: above the label", rectHole + Vector2(0, 40) * s, true},
        {"rectangle hole: just inside its right edge", rectHole + Vector2(74, 30) * s, true},
        {"rectangle hole: just inside its top edge", rectHole + Vector2(0, 54) * s, true},
        {"rectangle hole: corner", rectHole + Vector2(74, 54) * s, true},
        {"rectangle hole: just past its right edge", rectHole + Vector2(88, 30) * s, false},
        {"rectangle hole: just past its top edge", rectHole + Vector2(0, 68) * s, false},
        {"circle hole: above the label", circleHole + Vector2(0, 40) * s, true},
        {"circle hole: inside along the diagonal", circleHole + diagonal * 82.0f * s, true},
        {"circle hole: past the radius along the diagonal (inside a square hole)", circleHole + diagonal * 100.0f * s, false},
        {"circle hole: past the radius sideways", circleHole + Vector2(100, 30) * s, false},
    };
    for (const Sample& sample : samples) {
        const RgbaPixel got = at(shot, sample.at);
        if (sample.seen) EXPECT_TRUE(near(got, red)) << sample.what << ": " << describe(got);
        else EXPECT_TRUE(darkened(got)) << sample.what << ": " << describe(got);
    }
    // The mask darkens the backdrop too, and ends at its own rectangle.
    const engine::UiRect mask = scene.box("RectMask");
    const RgbaPixel backdrop = toPixel(scene.color("Backdrop"));
    const RgbaPixel onMask = at(shot, {mask.x + 10, mask.yMax() - 10});
    EXPECT_TRUE(onMask.r < backdrop.r / 2 && onMask.b < backdrop.b / 2) << "mask over the backdrop: " << describe(onMask);
    EXPECT_TRUE(near(at(shot, {mask.xMax() + 20, mask.yMax() - 10}), backdrop)) << "backdrop beside the mask";
}

void ParticlesUnderTheCanvasShowOverThePanel(const RgbaImage& shot, const CanvasEffectsScene& scene) {
    const engine::UiRect panel = scene.box("EffectPanel");
    int yellow = 0, plainPanel = 0;
    const RgbaPixel panelColor = toPixel(scene.color("EffectPanel"));
    eachPixel(shot, panel, [&](int, int, RgbaPixel p) {
        if (p.r > 200 && p.g > 170 && p.b < 120) ++yellow;
        else if (near(p, panelColor)) ++plainPanel;
    });
    EXPECT_GT(yellow, 1500) << "particle pixels over the panel";
    EXPECT_GT(plainPanel, 1000) << "the panel itself under the burst";
}

// The label turns with its 30-degree card: its ink runs up at about 30 degrees and stays on the
// card. A label drawn straight in the card's bounding box would run level and spill over.
void RotatedCardCarriesItsLabel(const RgbaImage& shot, const CanvasEffectsScene& scene) {
    const engine::RectTransform& card = scene.rect("Card");
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    int offCard = 0;
    eachPixel(shot, scene.box("Card"), [&](int x, int y, RgbaPixel p) {
        if (!whiteInk(p)) return;
        Vector2 local;
        const Vector2 point(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        if (!engine::UiSpace::screenToLocal(card, point, local) || std::abs(local.x) > 210 || std::abs(local.y) > 80)
            ++offCard;
        n += 1;
        sx += x;
        sy += y;
        sxx += static_cast<double>(x) * x;
        sxy += static_cast<double>(x) * y;
    });
    EXPECT_GT(n, 400) << "label ink on the rotated card";
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double degrees = std::atan(slope) * 180.0 / 3.14159265358979;
    EXPECT_NEAR(degrees, 30.0, 8.0) << "the label's ink should run along the card";
    EXPECT_LT(offCard, n * 0.02) << "label ink outside the card";
}

// Turned 65 degrees about its vertical axis, the card shows narrowed to cos 65 of its width and
// its label narrows with it instead of spilling out or wrapping.
void TurnedCardNarrowsWithItsLabel(const RgbaImage& shot, const CanvasEffectsScene& scene) {
    const engine::UiRect card = scene.box("FlipCard");
    const float s = scene.scale("OpenLine");
    EXPECT_NEAR(card.width, 300 * s * std::cos(65.0f * 3.14159265f / 180.0f), 2.0f) << "card width on screen";
    const RgbaPixel teal = toPixel(scene.color("FlipCard"));
    EXPECT_TRUE(near(at(shot, {card.x + 3, card.y + 5}), teal)) << "card near its left edge";
    int inside = 0, beside = 0, lowest = shot.height, highest = -1;
    eachPixel(shot, card, [&](int, int y, RgbaPixel p) {
        if (!whiteInk(p)) return;
        ++inside;
        lowest = std::min(lowest, y);
        highest = std::max(highest, y);
    });
    const engine::UiRect left{card.x - 60, card.y, 58, card.height}, right{card.xMax() + 2, card.y, 58, card.height};
    for (const engine::UiRect& r : {left, right})
        eachPixel(shot, r, [&](int, int, RgbaPixel p) { beside += whiteInk(p) ? 1 : 0; });
    EXPECT_GT(inside, 150) << "label ink on the narrowed card";
    EXPECT_EQ(beside, 0) << "label ink beside the card";
    // One line of 64-unit capitals, squeezed sideways only: not re-wrapped into a column.
    EXPECT_LT(highest - lowest, 64 * s) << "label ink from row " << lowest << " to " << highest;
}

void OpenLineFramesTheButton(const RgbaImage& shot, const CanvasEffectsScene& scene) {
    const engine::UiRect button = scene.box("OpenLine");
    const RgbaPixel line{0xFF, 0xE1, 0x4D, 255}, fill = toPixel(scene.color("OpenLine"));
    EXPECT_TRUE(near(at(shot, {button.x + 2, button.y + button.height * 0.5f}), line)) << "left edge";
    EXPECT_TRUE(near(at(shot, {button.x + button.width * 0.5f, button.yMax() - 2}), line)) << "top edge";
    EXPECT_TRUE(near(at(shot, {button.x + 12, button.y + button.height * 0.5f}), fill)) << "inside the line";
}

// One window run for every check: each run of the game program costs seconds.
TEST(CanvasEffectsScreenshotTest, MasksParticlesAndTurnedCardsDrawAsLaidOut) {
    if (!vortane::test::xvfbAvailable()) GTEST_SKIP() << "xvfb-run is not installed; scripts/setup installs it";
    ASSERT_TRUE(std::filesystem::exists(VORTANE_BINARY_DIR "/vortane")) << "build the vortane target first";
    const CanvasEffectsScene scene;
    ASSERT_TRUE(scene.loaded());
    const std::string dir = vortane::test::scratchDir();
    std::ofstream(dir + "/effects.json") << R"({"game": {"first_scene": "CanvasEffects"}})";
    const std::string shotPath = dir + "/effects.png";
    std::filesystem::remove(shotPath);
    const auto run = vortane::test::runVortane("--frames 90 --screenshot '" + shotPath + "' --settings '" + dir +
                                               "/effects.json' --data-dir '" + dir + "/data'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto loaded = engine::imagefile::load(shotPath);
    ASSERT_TRUE(loaded) << run.output;
    ASSERT_EQ(loaded->width, 1280);
    ASSERT_EQ(loaded->height, 720);
    {
        SCOPED_TRACE("GuideMaskHolesShowThePictureUnderThem");
        GuideMaskHolesShowThePictureUnderThem(*loaded, scene);
    }
    {
        SCOPED_TRACE("ParticlesUnderTheCanvasShowOverThePanel");
        ParticlesUnderTheCanvasShowOverThePanel(*loaded, scene);
    }
    {
        SCOPED_TRACE("RotatedCardCarriesItsLabel");
        RotatedCardCarriesItsLabel(*loaded, scene);
    }
    {
        SCOPED_TRACE("TurnedCardNarrowsWithItsLabel");
        TurnedCardNarrowsWithItsLabel(*loaded, scene);
    }
    {
        SCOPED_TRACE("OpenLineFramesTheButton");
        OpenLineFramesTheButton(*loaded, scene);
    }
}

}  // namespace
