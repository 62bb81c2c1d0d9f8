/*
 * Builds primitive meshes and checks their geometry against a table of expected bounds, then
 * checks which way the flat shapes face and how shape names are parsed. The parameterised test
 * makes one mesh per row, walks its vertices for bounds, normals and texture coordinates, and then
 * walks its triangles for winding. Rows share no state, so another shape is covered by adding a
 * row.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

#include "engine/render/PrimitiveMeshes.h"

namespace {

using engine::MeshData;
using engine::PrimitiveShape;
using engine::Vector3;

struct ShapeCase {
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    PrimitiveShape shape;
    Vector3 min, max;  // expected bounds
    bool closed;       // a solid whose every face looks away from its centre
};

class PrimitiveMeshesTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(PrimitiveMeshesTest, HasDocumentedSizeUnitNormalsAndOutwardWinding) {
    const MeshData mesh = engine::primitives::make(GetParam().shape);
    ASSERT_FALSE(mesh.vertices.empty());
    // Fatal, because the triangle loop below reads three indices at a time.
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    // The bounds start inside out, so the first vertex replaces both corners.
    Vector3 lo(1e9f), hi(-1e9f);
    for (const auto& v : mesh.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
        EXPECT_GE(v.uv.x, 0.0f);
        EXPECT_LE(v.uv.x, 1.0f);
        EXPECT_GE(v.uv.y, 0.0f);
        EXPECT_LE(v.uv.y, 1.0f);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(lo[axis], GetParam().min[axis], 1e-4f) << "axis " << axis;
        EXPECT_NEAR(hi[axis], GetParam().max[axis], 1e-4f) << "axis " << axis;
    }
    int wrongWinding = 0, facingInwards = 0;
    for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
        ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
        const auto& a = mesh.vertices[mesh.indices[i]];
        const auto& b = mesh.vertices[mesh.indices[i + 1]];
        const auto& c = mesh.vertices[mesh.indices[i + 2]];
        // The direction of this product comes from the index order alone, and swapping two indices
        // reverses it, so its sign against the stored normal tells whether the winding agrees.
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::length(face) < 1e-8f) continue;  // the sphere's pole slivers
        if (glm::dot(face, a.normal) <= 0.0f) ++wrongWinding;
        // The closed shapes are centred on the origin, so the centroid serves as the outward
        // direction. Plane and Quad pass through the origin, where this dot product is 0 even for
        // a correct face, so their rows set closed to false.
        const Vector3 centroid = (a.position + b.position + c.position) / 3.0f;
        if (GetParam().closed && glm::dot(face, centroid) <= 0.0f) ++facingInwards;
    }
    EXPECT_EQ(wrongWinding, 0);
    EXPECT_EQ(facingInwards, 0);
}

INSTANTIATE_TEST_SUITE_P(
    PrimitiveMeshes, PrimitiveMeshesTest,
    testing::Values(ShapeCase{"Box", PrimitiveShape::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                    ShapeCase{"Sphere", PrimitiveShape::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, true},
                    ShapeCase{"Capsule", PrimitiveShape::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                    ShapeCase{"Cylinder", PrimitiveShape::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, true},
                    ShapeCase{"Plane", PrimitiveShape::Plane, {-5, 0, -5}, {5, 0, 5}, false},
                    ShapeCase{"Quad", PrimitiveShape::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrimitiveMeshes, FlatShapesFaceTheWayContentExpects) {
    EXPECT_EQ(engine::primitives::plane().vertices[0].normal, Vector3(0, 1, 0));
    EXPECT_EQ(engine::primitives::quad().vertices[0].normal, Vector3(0, 0, -1));  // towards a camera looking +Z
    engine::PrimitiveShape shape{};
    EXPECT_TRUE(engine::primitives::parseShape("Cube", shape));
    EXPECT_EQ(shape, PrimitiveShape::Box);
    EXPECT_FALSE(engine::primitives::parseShape("Torus", shape));
}

}  // namespace
