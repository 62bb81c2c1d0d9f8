/*
 * Exercises how Image turns its settings into triangles: partial fills, nine-piece slicing, aspect
 * fitting, building for a rect given by the caller, and a material edited for one image only. The
 * mesh tests put an image on a RectTransform, call buildMesh and judge the vertices by their total
 * signed area and by where they lie. That keeps the fill cases independent of how a shape is cut
 * into triangles. The fill test runs once for each row of its table.
 */
#include <cmath>
#include <memory>

#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::Image;
using engine::UiVertex;
using engine::Vector2;

// Adds signed areas, so a triangle wound the other way subtracts and the total misses its expected
// value. Leftover vertices that do not make up a triangle are skipped, and an empty list gives 0.
float area(const std::vector<UiVertex>& tris) {
    float sum = 0.0f;
    for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
        const Vector2 a = tris[i].position, b = tris[i + 1].position, c = tris[i + 2].position;
        sum += 0.5f * ((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));  // positive: counter-clockwise
    }
    return sum;
}

// Matches within 0.001 units, because fill edges come out of floating-point arithmetic.
bool anyVertexAt(const std::vector<UiVertex>& tris, Vector2 p) {
    for (const auto& v : tris)
        if (glm::length(v.position - p) < 1e-3f) return true;
    return false;
}

struct FillCase {
    std::string name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    float expectedArea;  // of a 200 x 100 image (20000)
    Vector2 mustTouch;   // a vertex the fill must reach (local coordinates, pivot at the centre)
};

class ImageFill : public uitest::UiFixture, public testing::WithParamInterface<FillCase> {};

TEST_P(ImageFill, CoversTheFilledPartOfTheRect) {
    const FillCase& c = GetParam();
    auto* image = engine::RectTransform::create(world, "Fill")->object().addComponent<Image>();
    engine::RectTransform::of(image->object())->setSizeDelta({200, 100});
    image->setImageType(Image::Type::Filled);
    image->setFillMethod(c.method);
    image->setFillOrigin(c.origin);
    image->setFillClockwise(c.clockwise);
    image->setFillAmount(c.amount);
    std::vector<UiVertex> tris;
    image->buildMesh(tris);
    EXPECT_NEAR(area(tris), c.expectedArea, 1.0f);
    // An empty fill has no vertex to reach, so mustTouch is not read for that row.
    if (c.expectedArea > 0.0f) {
        EXPECT_TRUE(anyVertexAt(tris, c.mustTouch));
    }
}

// The rect spans x -100..100 and y -50..50. A 0.3 fill from the left is 60 wide, so it ends at x =
// -40 and covers 60 x 100 = 6000. Clockwise from the bottom heads left, so a quarter covers the
// lower left 100 x 50 = 5000. An eighth ends exactly in the corner and covers half of that, 2500:
// the sweep is stretched with the rect, as a true 45 degree cut would cover only 1250.
INSTANTIATE_TEST_SUITE_P(Image, ImageFill, testing::Values(
    FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, Image::kOriginLeft, true, 0.3f, 6000, {-40, 50}},
    FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, Image::kOriginRight, true, 0.3f, 6000, {40, -50}},
    FillCase{"VerticalFromTop", Image::FillMethod::Vertical, Image::kOriginTop, true, 0.5f, 10000, {100, 0}},
    FillCase{"RadialQuarterFromBottomClockwise", Image::FillMethod::Radial360, Image::kRadialBottom, true, 0.25f, 5000, {-100, -50}},
    FillCase{"RadialEighthReachesTheCorner", Image::FillMethod::Radial360, Image::kRadialBottom, true, 0.125f, 2500, {-100, -50}},
    FillCase{"RadialHalfFromTopAnticlockwise", Image::FillMethod::Radial360, Image::kRadialTop, false, 0.5f, 10000, {-100, 50}},
    FillCase{"RadialFull", Image::FillMethod::Radial360, Image::kRadialRight, true, 1.0f, 20000, {100, 50}},
    FillCase{"Empty", Image::FillMethod::Radial360, Image::kRadialBottom, true, 0.0f, 0, {0, 0}}),
    [](const auto& info) { return info.param.name; });

class ImageTest : public uitest::UiFixture {};

TEST_F(ImageTest, SlicedKeepsBordersNativeSizeAndAspectFollowTheSprite) {
    auto texture = std::make_shared<engine::Texture>();
    texture->setSize(256, 128);
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->setTexture(texture);
    sprite->setRect({0, 0, 64, 32});
    sprite->setBorder({10, 8, 10, 8});
    auto* rt = engine::RectTransform::create(world, "Panel");
    auto* image = rt->object().addComponent<Image>();
    image->setSprite(sprite);
    // The native size comes from the sprite's 64 x 32 rect, not from the 256 x 128 texture behind
    // it.
    image->setNativeSize();
    EXPECT_EQ(rt->size(), Vector2(64, 32));

    rt->setSizeDelta({300, 100});
    image->setImageType(Image::Type::Sliced);
    std::vector<UiVertex> tris;
    image->buildMesh(tris);
    // Three columns by three rows of pieces, each made of two triangles with three vertices
    // apiece.
    EXPECT_EQ(tris.size(), 9u * 6u);
    EXPECT_TRUE(anyVertexAt(tris, {-150 + 10, -50 + 8}));  // the corner piece keeps its 10 x 8
    EXPECT_NEAR(area(tris), 30000, 1.0f);
    EXPECT_NEAR(tris[0].uv.x, 0.0f, 1e-6);

    image->setPreserveAspect(true);
    const engine::UiRect r = image->drawRect();  // 2:1 sprite in a 3:1 rect: full height, centred
    EXPECT_FLOAT_EQ(r.width, 200);
    EXPECT_FLOAT_EQ(r.x, -100);
    // NaN compares false with every bound, so a plain range check could let it through; the stored
    // amount has to end up as 0.
    image->setFillAmount(std::nanf(""));
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

// The renderer builds an image in the rect the UI pass saw; a size set since (a slider moved by
// end-of-frame code) must not be drawn at the pass's place.
TEST_F(ImageTest, AMeshBuiltForAGivenRectStaysInThatRect) {
    auto* rt = engine::RectTransform::create(world, "Fill");
    auto* image = rt->object().addComponent<Image>();
    rt->setSizeDelta({40, 20});
    // Held by value, so the resize below leaves the 40 x 20 rect in this variable unchanged.
    const engine::UiRect seen = rt->rect();
    rt->setSizeDelta({120, 20});  // grown after the pass
    std::vector<UiVertex> tris;
    image->buildMesh(tris, seen);
    ASSERT_FALSE(tris.empty());
    for (const UiVertex& v : tris) {
        EXPECT_GE(v.position.x, seen.x - 1e-3f);
        EXPECT_LE(v.position.x, seen.xMax() + 1e-3f);
    }
    EXPECT_NEAR(area(tris), 40 * 20, 1.0f);
    // Emptied so that the second area can only come from the second build.
    tris.clear();
    image->buildMesh(tris);  // the live rect
    EXPECT_NEAR(area(tris), 120 * 20, 1.0f);
}

TEST_F(ImageTest, EditingTheMaterialTouchesOnlyThisImagesCopy) {
    auto shared = std::make_shared<engine::UiMaterial>();
    shared->setShaderName("RectGuidance");
    shared->setFloat("_SliderX", 1.0f);
    auto* a = engine::RectTransform::create(world, "A")->object().addComponent<Image>();
    auto* b = engine::RectTransform::create(world, "B")->object().addComponent<Image>();
    a->setMaterial(shared);
    b->setMaterial(shared);
    // Editing through material() gives this image a copy of its own: it keeps the shader name,
    // while the shared material's _Center stays zero and the other image still reads 1 for
    // _SliderX.
    a->material().setVector("_Center", {10, 20, 0, 0});
    a->material().setFloat("_SliderX", 50.0f);
    EXPECT_EQ(a->renderMaterial()->getFloat("_SliderX"), 50.0f);
    EXPECT_EQ(a->renderMaterial()->shaderName(), "RectGuidance");
    EXPECT_EQ(b->renderMaterial()->getFloat("_SliderX"), 1.0f);
    EXPECT_EQ(shared->getVector("_Center"), engine::Vector4(0.0f));
    EXPECT_EQ(a->renderMaterial()->getColor("_SliderX", engine::Color::red()), engine::Color::red());  // wrong kind
}

}  // namespace
