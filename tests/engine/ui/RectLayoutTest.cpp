/*
 * Covers the arithmetic that turns anchors, pivots, offsets and canvas scale into screen rects,
 * and the conversions from screen or world points back into a canvas's local units. Tests build a
 * small hierarchy under a canvas, set the screen size on the input, and call frame() to lay it out
 * before reading corners. A screen size change therefore needs another frame before its effect can
 * be checked. Two tables drive the placement and scaling tests over several screen sizes, while
 * the remaining tests walk through a single situation step by step.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/UiSpace.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Screen.h"
#include "engine/visual/ScreenProjector.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;
using engine::Vector3;

// Takes the lower left and upper right world corners, which are screen pixels under these
// canvases. It holds only for rects that are not rotated.
UiRect screenRectOf(const RectTransform& rt) {
    const auto c = rt.worldCorners();
    return UiRect::fromMinMax(Vector2(c[0]), Vector2(c[2]));
}

void expectRect(const UiRect& got, const UiRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

// One widget setup with the rects it must get on two screens. Only the screen size changes between
// them, so an absolute position kept from the first layout would fail the second.
struct AnchorCase {
    std::string name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    UiRect onSmall;  // expected screen rect on an 800 x 600 screen
    UiRect onLarge;  // and on 1920 x 1080
};

class RectTransformTest : public uitest::UiFixture {};
class CanvasTest : public uitest::UiFixture {};

class RectLayout : public uitest::UiFixture, public testing::WithParamInterface<AnchorCase> {};

TEST_P(RectLayout, AnchorsPlaceTheRectOnEveryScreenSize) {
    const AnchorCase& c = GetParam();
    auto* canvas = makeCanvas();
    auto* rt = RectTransform::create(world, "Widget", rectOf(canvas));
    rt->setAnchors(c.anchorMin, c.anchorMax);
    rt->setPivot(c.pivot);
    rt->setSizeDelta(c.sizeDelta);
    rt->setAnchoredPosition(c.anchoredPosition);
    input->setScreenSize(800, 600);
    frame();
    expectRect(screenRectOf(*rt), c.onSmall);
    input->setScreenSize(1920, 1080);
    frame();
    expectRect(screenRectOf(*rt), c.onLarge);
    // The local rect is compared as well, which works because the canvas scale is 1 here and local
    // units equal pixels.
    EXPECT_NEAR(rt->rect().width, c.onLarge.width, 1e-3);
    EXPECT_NEAR(rt->rect().height, c.onLarge.height, 1e-3);
}

// Size is the span between the anchors plus sizeDelta, and the pivot sits at the same fraction of
// that span plus anchoredPosition. For RightColumnOffCentrePivot on 800 x 600, the height is 600 -
// 100 = 500. The pivot lies at 0.25 * 600 = 150, so the bottom is 150 - 0.25 * 500 = 25. Its right
// edge is 800 - 10 = 790, so x is 590. Where the anchors coincide, as in Centre, the span is 0 and
// sizeDelta is the size itself.
INSTANTIATE_TEST_SUITE_P(RectTransform, RectLayout, testing::Values(
    AnchorCase{"Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20},
               {360, 295, 100, 50}, {920, 535, 100, 50}},
    AnchorCase{"TopLeft", {0, 1}, {0, 1}, {0, 1}, {100, 50}, {10, -20},
               {10, 530, 100, 50}, {10, 1010, 100, 50}},
    AnchorCase{"BottomRight", {1, 0}, {1, 0}, {1, 0}, {100, 50}, {-5, 5},
               {695, 5, 100, 50}, {1815, 5, 100, 50}},
    AnchorCase{"StretchBothWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0},
               {10, 20, 780, 560}, {10, 20, 1900, 1040}},
    AnchorCase{"TopBarStretchedAcross", {0, 1}, {1, 1}, {0.5f, 1}, {-100, 80}, {0, 0},
               {50, 520, 700, 80}, {50, 1000, 1820, 80}},
    AnchorCase{"RightColumnOffCentrePivot", {1, 0}, {1, 1}, {1, 0.25f}, {200, -100}, {-10, 0},
               {590, 25, 200, 500}, {1710, 25, 200, 980}}),
    [](const auto& info) { return info.param.name; });

TEST_F(RectTransformTest, NestedRectsFollowTheirParentAndOffsetsRoundTrip) {
    auto* canvas = makeCanvas();
    auto* panel = RectTransform::create(world, "Panel", rectOf(canvas));
    panel->setAnchors({0, 0}, {1, 1});
    panel->setSizeDelta({-100, -100});  // 50 px in from each edge
    auto* corner = RectTransform::create(world, "Corner", panel);
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({40, 30});
    frame();
    // The panel covers x 50..950 and y 50..450, and the corner's pivot is its own top right, so it
    // starts at 950 - 40 = 910 and 450 - 30 = 420.
    expectRect(screenRectOf(*corner), {910, 420, 40, 30});  // 1000 x 500 screen
    input->setScreenSize(600, 400);
    frame();
    expectRect(screenRectOf(*corner), {510, 320, 40, 30});

    // Offsets measure the lower left and upper right corners from their anchors. On the 600 x 400
    // screen the panel spans x 20..560 and y 30..350. Setting the second offset must not disturb
    // the first, hence both are read back.
    panel->setOffsetMin({20, 30});
    panel->setOffsetMax({-40, -50});
    EXPECT_EQ(panel->offsetMin(), Vector2(20, 30));
    EXPECT_EQ(panel->offsetMax(), Vector2(-40, -50));
    frame();
    expectRect(screenRectOf(*panel), {20, 30, 540, 320});
}

TEST_F(RectTransformTest, MovingTheTransformDirectlyMovesTheAnchoredPositionAndSurvivesLayout) {
    auto* canvas = makeCanvas();
    auto* rt = makeRect(rectOf(canvas), "Banner", {0, 0}, {100, 20});
    frame();
    rt->transform().setLocalPosition({75, -10, 0});  // what a position tween does
    // Read before any frame, so the anchored position has to follow the transform at once and not
    // at the next layout.
    EXPECT_EQ(rt->anchoredPosition(), Vector2(75, -10));
    frame();
    input->setScreenSize(1200, 500);  // a re-layout of the parent keeps the move
    frame();
    EXPECT_EQ(rt->anchoredPosition(), Vector2(75, -10));
    // The centre moves from 500 to 600 as the screen widens, and the offset of 75 is kept on top
    // of it.
    EXPECT_NEAR(rt->transform().position().x, 600 + 75, 1e-3);
    rt->transform().setPosition({100, 100, 0});  // world position is screen pixels
    EXPECT_EQ(rt->anchoredPosition(), Vector2(100 - 600, 100 - 250));
}

TEST_F(RectTransformTest, ReparentingKeepsEitherTheWorldPlacementOrTheAnchoredPosition) {
    auto* canvas = makeCanvas();
    auto* left = makeRect(rectOf(canvas), "Left", {-300, 0}, {200, 200});   // screen x 100..300
    auto* right = makeRect(rectOf(canvas), "Right", {200, 50}, {400, 100});  // x 500..900, y 250..350
    auto* piece = RectTransform::create(world, "Piece", left);
    piece->setAnchors({1, 1}, {1, 1});  // hangs from its parent's top-right corner
    piece->setSizeDelta({20, 20});
    piece->setAnchoredPosition({-10, -10});
    frame();
    const Vector3 before = piece->transform().position();
    // The left panel's top right corner is (300, 350), and the piece hangs 10 px in from it on
    // both axes.
    EXPECT_EQ(before, Vector3(290, 340, 0));
    piece->transform().setParent(&right->transform(), true);  // dragged over: stays where it is
    frame();
    EXPECT_EQ(piece->transform().position(), before);
    // The anchors stay at the parent's top right, which is now (900, 350). To keep the piece where
    // it is on screen, the anchored position has to absorb the difference and becomes (-610, -10).
    EXPECT_EQ(piece->anchoredPosition(), Vector2(290 - 900, 340 - 350));
    piece->transform().setParent(&left->transform(), false);  // local values kept: back at the corner
    frame();
    EXPECT_EQ(piece->anchoredPosition(), Vector2(290 - 900, 340 - 350));
    // With false the offset (-610, -10) is kept and measured from the old parent's corner (300,
    // 350), so the piece lands at (-310, 340) and not at its first position.
    EXPECT_EQ(piece->transform().position(), Vector3(300 - 610, 350 - 10, 0));
}

// A screen size, a match value and the scale they must give against a 1920 x 1080 reference. A
// match of 0 follows the width and 1 follows the height.
struct ScaleCase {
    std::string name;
    int width, height;
    float match;
    float expectedScale;
};

class CanvasScaling : public uitest::UiFixture, public testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScalesFromTheReferenceResolutionAndCoversTheScreen) {
    const ScaleCase& c = GetParam();
    auto* canvas = makeCanvas();
    canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->setReferenceResolution({1920, 1080});
    canvas->setMatchWidthOrHeight(c.match);
    auto* full = RectTransform::create(world, "Full", rectOf(canvas));
    full->setAnchors({0, 0}, {1, 1});
    full->setSizeDelta({0, 0});
    auto* box = makeRect(rectOf(canvas), "Box", {0, 0}, {100, 100});
    input->setScreenSize(c.width, c.height);
    frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.expectedScale, 1e-4);
    // The canvas measures itself in its own units, so its size times the scale gives the screen
    // back: at scale 2 a 3840 px wide screen is 1920 units.
    EXPECT_NEAR(canvas->canvasSize().x * c.expectedScale, c.width, 1e-2);
    expectRect(screenRectOf(*full), {0, 0, float(c.width), float(c.height)});
    EXPECT_NEAR(screenRectOf(*box).width, 100 * c.expectedScale, 1e-3);  // canvas units scale
}

// WiderHalfway has a width ratio of 2 and a height ratio of 1. Halfway between them is the square
// root of 2, not 1.5, because the blend is geometric. In HalfSize both ratios are 0.5, so the
// match value makes no difference.
INSTANTIATE_TEST_SUITE_P(Canvas, CanvasScaling, testing::Values(
    ScaleCase{"ReferenceSize", 1920, 1080, 0.0f, 1.0f},
    ScaleCase{"HalfSize", 960, 540, 0.3f, 0.5f},
    ScaleCase{"WiderFollowingWidth", 3840, 1080, 0.0f, 2.0f},
    ScaleCase{"WiderFollowingHeight", 3840, 1080, 1.0f, 1.0f},
    ScaleCase{"WiderHalfway", 3840, 1080, 0.5f, std::sqrt(2.0f)},
    ScaleCase{"PortraitPhoneByHeight", 1080, 2340, 1.0f, 2340.0f / 1080.0f}),
    [](const auto& info) { return info.param.name; });

TEST_F(CanvasTest, ConstantPixelSizeAndBadReferenceFallBackSafely) {
    auto* canvas = makeCanvas();
    canvas->setConstantScaleFactor(1.5f);
    // The constant factor applies whatever the screen size is.
    EXPECT_FLOAT_EQ(canvas->computeScaleFactor(800, 600), 1.5f);
    canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->setReferenceResolution({0, 0});
    // Capturing starts before the call, so the message logged during it is seen.
    engine::LogCapture log;
    // A zero reference would mean dividing by zero. The scale falls back to 1 so that the canvas
    // keeps a usable size.
    EXPECT_FLOAT_EQ(canvas->computeScaleFactor(800, 600), 1.0f);
    EXPECT_TRUE(log.contains("unusable scale"));
}

TEST_F(CanvasTest, ScreenAndWorldPointsConvertToCanvasLocalPoints) {
    auto* canvas = makeCanvas();
    canvas->setScaleMode(engine::Canvas::ScaleMode::ScaleWithScreenSize);
    canvas->setReferenceResolution({500, 250});  // scale 2 on the 1000 x 500 screen
    frame();
    Vector2 local;
    ASSERT_TRUE(engine::UiSpace::screenToLocal(*rectOf(canvas), {700, 300}, local));
    EXPECT_NEAR(local.x, 100, 1e-3);  // 200 px right of the centre = 100 canvas units
    EXPECT_NEAR(local.y, 25, 1e-3);

    // A camera that puts world x, y at pixels (x * 10 + 500, y * 10 + 250) and depth z.
    engine::FunctionProjector camera([](const Vector3& w) { return Vector3(w.x * 10 + 500, w.y * 10 + 250, w.z); });
    EXPECT_TRUE(engine::UiSpace::worldToLocal(camera, {4, -2, 5}, *rectOf(canvas), local));
    // The camera puts the point at pixel (540, 230), which is 40 right of and 20 below the centre;
    // halved by the scale that is (20, -10).
    EXPECT_NEAR(local.x, 20, 1e-3);
    EXPECT_NEAR(local.y, -10, 1e-3);
    EXPECT_FALSE(engine::UiSpace::worldToLocal(camera, {4, -2, -5}, *rectOf(canvas), local));  // behind

    auto* turned = makeRect(rectOf(canvas), "EdgeOn", {0, 0}, {50, 50});
    turned->transform().setLocalEulerAngles({0, 90, 0});
    // Turned edge on, the rect's plane runs along the viewing direction, so a screen point has no
    // single place on it. The call reports failure even though the point is at the rect's centre.
    EXPECT_FALSE(engine::UiSpace::screenToLocal(*turned, {500, 250}, local));
}

// A camera at the origin looking down +z with a 60 degree vertical field of view on a 1000x500
// screen: at 10 units ahead the view is 2 x 10 tan 30 high and twice that wide.
TEST_F(CanvasTest, ACameraPlacesMarkersOverWorldPointsAsTheUisProjector) {
    auto* canvas = makeCanvas();
    // The expected values assume that the camera's picture has the same 1000 x 500 size as the
    // canvas.
    engine::Screen::of(world).setSize(1000, 500);
    auto* camera = world.createObject("Camera")->addComponent<engine::Camera>();
    frame();  // lays the canvas over the screen
    const engine::ScreenProjector& projector = *camera;
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    struct Case {
        const char* what;
        Vector3 world;
        Vector2 local;  // canvas units from the screen centre
        bool inFront;
    };
    // At depth 10 the view reaches halfHeight up and 2 * halfHeight sideways. A point at x =
    // halfHeight is thus half way to the right edge, 250 of 500 units, and y = halfHeight / 2 is
    // 125 of 250.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {0, 0}, true},
        {"half way to the top right corner", {halfHeight, halfHeight / 2, 10}, {250, 125}, true},
        {"on the left edge", {-2 * halfHeight, 0, 10}, {-500, 0}, true},
        {"behind", {0, 0, -10}, {0, 0}, false},
    };
    for (const Case& c : cases) {
        Vector2 local;
        EXPECT_EQ(engine::UiSpace::worldToLocal(projector, c.world, *rectOf(canvas), local), c.inFront) << c.what;
        EXPECT_NEAR(local.x, c.local.x, 0.01f) << c.what;
        EXPECT_NEAR(local.y, c.local.y, 0.01f) << c.what;
        // The result through the projector interface has to equal the camera's own conversion,
        // also for the point behind it.
        EXPECT_EQ(engine::UiSpace::worldToScreen(projector, c.world), camera->worldToScreenPoint(c.world)) << c.what;
    }
}

}  // namespace
