/*
 * Checks the triangles generated for partly filled, sliced and transformed UI rectangles. The fill
 * and slice tests append vertices to an empty list and measure the outcome by total area, centre
 * of area and texture coordinates, so most checks do not depend on how the shape is cut into
 * triangles. The last test maps points to the screen and back through an inverted matrix. Vertices
 * come as plain triples without an index list, and y grows upwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/UiGeometry.h"

namespace {

using engine::RadialFillOrigin;
using engine::RectF;
using engine::BatchVertex;
using engine::UvRect;
using engine::Vector2;

// Sums half the absolute cross product of each triangle's edges, so winding does not matter.
// Overlapping triangles count twice and show up as too much area.
float area(const std::vector<BatchVertex>& v) {
    float total = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        total += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return total;
}

// Area-weighted centre of the drawn shape.
Vector2 centroid(const std::vector<BatchVertex>& v) {
    Vector2 sum{0, 0};
    float total = 0;
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        const Vector2 a = v[i].position, b = v[i + 1].position, c = v[i + 2].position;
        const float w = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        // Weighting by area keeps a part cut into many small triangles from pulling the centre
        // towards itself.
        sum += (a + b + c) / 3.0f * w;
        total += w;
    }
    // An empty fill has no area, so this avoids dividing by zero.
    return total > 0 ? sum / total : Vector2{0, 0};
}

// Every vertex's texture coordinate is where it sits in the rectangle, mapped onto `uv`.
void expectUvFollowsPosition(const std::vector<BatchVertex>& v, const RectF& r, const UvRect& uv) {
    for (const auto& vertex : v) {
        // Gives the position as a fraction of the rectangle, which must therefore have a width and
        // height other than zero.
        const float fx = (vertex.position.x - r.x) / r.width, fy = (vertex.position.y - r.y) / r.height;
        EXPECT_NEAR(vertex.uv.x, uv.u0 + (uv.u1 - uv.u0) * fx, 1e-4f);
        EXPECT_NEAR(vertex.uv.y, uv.v0 + (uv.v1 - uv.v0) * fy, 1e-4f);
    }
}

// Angles are measured in the rectangle's own proportions, so only the area of whole eighths of a
// turn is a simple fraction of the rectangle; in between it follows the angle, not the area.
struct RadialCase {
    const char* name;
    float amount;
    RadialFillOrigin origin;
    bool clockwise;
    Vector2 centroidSide;  // sign of (centroid - centre) per axis; 0 for "don't care"
    friend void PrintTo(const RadialCase& c, std::ostream* os) { *os << c.name; }
};

class RadialFillTest : public testing::TestWithParam<RadialCase> {};

TEST_P(RadialFillTest, CoversTheAmountOfTheRectangleOnTheRightSide) {
    // The area is 20000 and the centre is (200, 100), the point subtracted from the centroid
    // below.
    const RectF rect{100, 50, 200, 100};  // not square: angles follow the rectangle's proportions
    const UvRect uv{0.25f, 0.5f, 0.75f, 1.0f};
    std::vector<BatchVertex> v;
    engine::uigeometry::appendRadialFill(v, rect, uv, GetParam().amount, GetParam().origin, GetParam().clockwise,
                                         engine::Color::white());
    // Clamped like the fill itself, so an amount of 1.5 expects the full 20000 and 0.375 expects
    // 7500.
    EXPECT_NEAR(area(v), std::clamp(GetParam().amount, 0.0f, 1.0f) * rect.width * rect.height, 1.0f);
    expectUvFollowsPosition(v, rect, uv);
    const Vector2 offset = centroid(v) - Vector2{200, 100};
    const Vector2 side = GetParam().centroidSide;
    // Multiplying by the expected sign lets one comparison serve both directions: the left half
    // has its centre at x = 150, so -50 * -1 = 50. A 0 skips the axis, which the empty case relies
    // on because its centroid is only a placeholder.
    if (side.x != 0) {
        EXPECT_GT(offset.x * side.x, 1.0f) << "x offset " << offset.x;
    }
    if (side.y != 0) {
        EXPECT_GT(offset.y * side.y, 1.0f) << "y offset " << offset.y;
    }
}

// A clockwise sweep from the bottom goes up the left side first. Corners lie at odd eighths of a
// turn whatever the rectangle's shape, so three eighths from the bottom ends at the top left.
INSTANTIATE_TEST_SUITE_P(
    UiGeometry, RadialFillTest,
    testing::Values(RadialCase{"HalfFromBottomClockwiseIsTheLeftHalf", 0.5f, RadialFillOrigin::Bottom, true, {-1, 0}},
                    RadialCase{"HalfFromBottomCounterClockwiseIsTheRightHalf", 0.5f, RadialFillOrigin::Bottom, false, {1, 0}},
                    RadialCase{"HalfFromTopClockwiseIsTheRightHalf", 0.5f, RadialFillOrigin::Top, true, {1, 0}},
                    RadialCase{"QuarterFromRightCounterClockwiseIsUpperRight", 0.25f, RadialFillOrigin::Right, false, {1, 1}},
                    RadialCase{"QuarterFromLeftClockwiseIsUpperLeft", 0.25f, RadialFillOrigin::Left, true, {-1, 1}},
                    // Sweeps end on a corner and pass one: the area is exact for eighths of a turn.
                    RadialCase{"ThreeEighthsEndsOnTheTopLeftCorner", 0.375f, RadialFillOrigin::Bottom, true, {-1, 0}},
                    RadialCase{"FiveEighthsPassesTheTop", 0.625f, RadialFillOrigin::Bottom, true, {-1, 1}},
                    RadialCase{"Full", 1.0f, RadialFillOrigin::Top, true, {0, 0}},
                    RadialCase{"BeyondFullIsFull", 1.5f, RadialFillOrigin::Top, true, {0, 0}},
                    RadialCase{"Empty", 0.0f, RadialFillOrigin::Top, true, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UiGeometry, LinearFillKeepsThePartNearItsOriginWithMatchingTexture) {
    const RectF rect{10, 20, 100, 40};
    const UvRect uv{0, 0, 1, 1};
    // Centres of the 30% that remains: from the left it spans x 10 to 40, centre 25, and from the
    // right 80 to 110, centre 95. From the bottom it spans y 20 to 32, centre 26, and from the top
    // 48 to 60, centre 54.
    const std::pair<engine::LinearFillOrigin, Vector2> cases[] = {
        {engine::LinearFillOrigin::Left, {25, 40}},
        {engine::LinearFillOrigin::Right, {95, 40}},
        {engine::LinearFillOrigin::Bottom, {60, 26}},
        {engine::LinearFillOrigin::Top, {60, 54}},
    };
    for (const auto& [origin, expectedCentre] : cases) {
        std::vector<BatchVertex> v;
        engine::uigeometry::appendLinearFill(v, rect, uv, 0.3f, origin, engine::Color::white());
        EXPECT_NEAR(area(v), 0.3f * 4000.0f, 0.5f);
        EXPECT_NEAR(centroid(v).x, expectedCentre.x, 0.01f);
        EXPECT_NEAR(centroid(v).y, expectedCentre.y, 0.01f);
        expectUvFollowsPosition(v, rect, uv);
    }
}

TEST(UiGeometry, SlicedCornersKeepTheirSizeAndShrinkWhenTheRectIsTooSmall) {
    const Vector2 sprite{64, 64};
    const engine::SliceBorder border{16, 8, 16, 8};
    std::vector<BatchVertex> big;
    engine::uigeometry::appendSliced(big, {0, 0, 300, 100}, {}, sprite, border, engine::Color::white());
    // A 3 x 3 grid of pieces, each made of two triangles. Fatal because fixed vertices are read
    // next.
    ASSERT_EQ(big.size(), 9u * 6u);
    // The bottom-left piece is border-sized on screen and border-sized in the texture.
    EXPECT_EQ(big[2].position, Vector2(16, 8));
    EXPECT_NEAR(big[2].uv.x, 16.0f / 64.0f, 1e-6f);
    EXPECT_NEAR(big[2].uv.y, 8.0f / 64.0f, 1e-6f);
    EXPECT_NEAR(area(big), 300.0f * 100.0f, 0.5f);

    std::vector<BatchVertex> small;
    engine::uigeometry::appendSliced(small, {0, 0, 16, 100}, {}, sprite, border, engine::Color::white());
    // Left and right borders (16 + 16) shrink together to fit 16 pixels.
    EXPECT_EQ(small[2].position, Vector2(8, 8));
    // Only the width is too small, so the side borders halve to 8 while the 8 px bottom border
    // keeps its size. The pieces must still cover the whole 1600.
    EXPECT_NEAR(area(small), 16.0f * 100.0f, 0.5f);

    std::vector<BatchVertex> hollow;
    engine::uigeometry::appendSliced(hollow, {0, 0, 300, 100}, {}, sprite, border, engine::Color::white(), 1.0f, false);
    // The last argument leaves out the middle piece, so eight of the nine remain.
    EXPECT_EQ(hollow.size(), 8u * 6u);
}

// Screen points map back to the local points they came from, for moves, turns, leans and uneven
// scales; a plane squashed to a line has no inverse.
TEST(UiGeometry, InvertPlanarUndoesTheLocalToScreenMapping) {
    using engine::Matrix4;
    const auto turned = [](engine::Vector3 degrees, engine::Vector3 scale) {
        // The factors apply from right to left: scale, then turn, then move. The depth of 5 must
        // not disturb the mapping.
        Matrix4 m = glm::translate(Matrix4(1.0f), engine::Vector3(300, 200, 5));
        return m * glm::mat4_cast(engine::eulerToQuaternion(degrees)) * glm::scale(Matrix4(1.0f), scale);
    };
    struct Case {
        const char* what;
        Matrix4 m;
        bool invertible;
    };
    // In the two cases without an inverse, one local direction is lost on screen: edge-on, local x
    // turns entirely into depth, and a scale of 0 removes it.
    const Case cases[] = {
        {"moved", turned({0, 0, 0}, {1, 1, 1}), true},
        {"turned in the screen plane", turned({0, 0, 30}, {1, 1, 1}), true},
        {"turned about the vertical axis (a card flip)", turned({0, 65, 0}, {1, 1, 1}), true},
        {"leaning back and turned", turned({40, 20, 10}, {2, 0.5f, 1}), true},
        {"mirrored", turned({0, 0, 0}, {-1, 1, 1}), true},
        {"seen edge-on", turned({0, 90, 0}, {1, 1, 1}), false},
        {"scaled to 0 across", turned({0, 0, 30}, {0, 1, 1}), false},
    };
    for (const Case& c : cases) {
        Matrix4 inverse;
        ASSERT_EQ(engine::uigeometry::invertPlanar(c.m, inverse), c.invertible) << c.what;
        // When the inversion is refused there is nothing to map back, so the matrix is not used.
        if (!c.invertible) continue;
        for (const Vector2 local : {Vector2(0, 0), Vector2(-50, 20), Vector2(80, -35)}) {
            const Vector2 screen(c.m * engine::Vector4(local, 0.0f, 1.0f));
            // The screen point has lost its depth and goes back in with z = 0. For a leaning plane
            // a plain 4 x 4 inverse would need that depth, so the planar inverse has to work from
            // x and y alone.
            const Vector2 back(inverse * engine::Vector4(screen, 0.0f, 1.0f));
            EXPECT_NEAR(back.x, local.x, 1e-3f) << c.what;
            EXPECT_NEAR(back.y, local.y, 1e-3f) << c.what;
        }
    }
}

}  // namespace
