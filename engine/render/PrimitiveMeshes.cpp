/*
 * Generates simple shapes as CPU meshes centred on the origin. Each generator appends vertices and
 * triangles to one MeshData through the grid, disc and quad helpers, and finishes with
 * orientTriangles(), which needs the normals already set and makes the winding consistent. The
 * helpers index from the vertices already present, so a shape can be put together from several
 * parts. make() and parseShape() select a shape by enum value and by name.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine::primitives {

namespace {

constexpr float kPi = glm::pi<float>();

// Makes every triangle's winding agree with its vertex normals, so each generator can list corners
// in whichever order is natural for it.
void orientTriangles(MeshData& mesh) {
    auto& idx = mesh.indices;
    // The bound skips an incomplete last triple and lets an empty mesh through.
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const MeshVertex& a = mesh.vertices[idx[i]];
        const MeshVertex& b = mesh.vertices[idx[i + 1]];
        const MeshVertex& c = mesh.vertices[idx[i + 2]];
        const Vector3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Only the sign matters, so the three normals are summed without normalising. In plane(),
        // a cell's first triangle runs along +X and then +Z, which gives a cross product along -Y
        // against normals along +Y, so two corners are swapped. Triangles collapsed at a sphere's
        // pole give a value near zero, and either order does for them.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
    }
}

std::uint32_t addVertex(MeshData& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.vertices.push_back({position, normal, uv});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Two triangles over corners given around the quad's edge.
void addQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    // The two triangles share the diagonal from a to c: corners 0, 1, 2, 3 become 0, 1, 2 and 0,
    // 2, 3. Corners given out of edge order would make the triangles overlap.
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A grid of (columns + 1) x (rows + 1) vertices made by `at(u, v)` with u, v in [0, 1], wrapped
// into quads. `at` returns position and normal.
template <class At>
void addGrid(MeshData& mesh, int columns, int rows, At at, float v0 = 0.0f, float v1 = 1.0f) {
    // Remembers where this grid starts so that several can share a mesh. Both counts must be at
    // least 1, since u and v are divided by them.
    const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r) {
        // One more vertex than there are columns: on a round shape the last one lies where the
        // first does but has u = 1, so the texture ends at the seam instead of running backwards
        // across the last column.
        for (int c = 0; c <= columns; ++c) {
            const float u = static_cast<float>(c) / static_cast<float>(columns);
            const float v = static_cast<float>(r) / static_cast<float>(rows);
            auto [position, normal] = at(u, v);
            // Only the texture coordinate is squeezed into v0..v1; the shape function still sees
            // the full 0..1. With 0.25 and 0.75, v = 0.5 stays 0.5 and v = 1 becomes 0.75.
            addVertex(mesh, position, normal, {u, v0 + (v1 - v0) * v});
        }
    }
    const auto stride = static_cast<std::uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            // With 4 columns the stride is 5, so the cell at row 1, column 2 starts at first + 7
            // and its quad uses offsets 7, 8, 13 and 12.
            const std::uint32_t i = first + static_cast<std::uint32_t>(r) * stride + static_cast<std::uint32_t>(c);
            addQuad(mesh, i, i + 1, i + 1 + stride, i + stride);
        }
    }
}

struct PositionNormal {
    Vector3 position;
    Vector3 normal;
};

// A flat disc at height y facing `up` (+1 or -1 on Y).
void addDisc(MeshData& mesh, int slices, float radius, float y, float up) {
    // The disc has its own vertices even where it meets a side wall, because its normals point
    // along Y and sharing them would blur the hard edge.
    const std::uint32_t centre = addVertex(mesh, {0, y, 0}, {0, up, 0}, {0.5f, 0.5f});
    const auto ring = static_cast<std::uint32_t>(mesh.vertices.size());
    // The ring is closed by a repeated vertex at the full turn, so the last triangle can use s + 1
    // without wrapping round.
    for (int s = 0; s <= slices; ++s) {
        const float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(slices);
        addVertex(mesh, {radius * std::cos(a), y, radius * std::sin(a)}, {0, up, 0},
                  {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    // The corner order is the same whichever way the disc faces; orientTriangles() later turns
    // those that disagree with `up`.
    for (int s = 0; s < slices; ++s) {
        mesh.indices.insert(mesh.indices.end(), {centre, ring + static_cast<std::uint32_t>(s),
                                                 ring + static_cast<std::uint32_t>(s + 1)});
    }
}

}  // namespace

MeshData box() {
    MeshData mesh;
    // Each face: its normal and two edge directions spanning it.
    const Vector3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    };
    // Corners are not shared between faces, since each face needs its own normal and full texture
    // square: 24 vertices and 36 indices in all.
    for (const auto& face : faces) {
        const Vector3 n = face[0], u = face[1], v = face[2];
        const Vector3 centre = n * 0.5f;
        const std::uint32_t a = addVertex(mesh, centre - u * 0.5f - v * 0.5f, n, {0, 0});
        const std::uint32_t b = addVertex(mesh, centre + u * 0.5f - v * 0.5f, n, {1, 0});
        const std::uint32_t c = addVertex(mesh, centre + u * 0.5f + v * 0.5f, n, {1, 1});
        const std::uint32_t d = addVertex(mesh, centre - u * 0.5f + v * 0.5f, n, {0, 1});
        addQuad(mesh, a, b, c, d);
    }
    orientTriangles(mesh);
    return mesh;
}

MeshData sphere(int slices, int stacks) {
    MeshData mesh;
    // A point on the unit sphere is also its own normal, and half of it is the position, giving a
    // diameter of 1. Each pole is a whole row of vertices in one place, differing in u.
    addGrid(mesh, slices, stacks, [](float u, float v) {
        const float theta = 2.0f * kPi * u;
        const float phi = kPi * (v - 0.5f);  // -90 at the bottom pole
        const Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
        return PositionNormal{n * 0.5f, n};
    });
    orientTriangles(mesh);
    return mesh;
}

MeshData capsule(int slices, int capStacks) {
    MeshData mesh;
    constexpr float radius = 0.5f, halfBody = 0.5f;  // total height 2
    // Texture v runs 0..1 over the whole height: bottom cap 0..0.25, body 0.25..0.75, top 0.75..1.
    addGrid(mesh, slices, capStacks, [&](float u, float v) {
        // phi runs from -90 degrees at v = 0 to 0 at v = 1, and the half sphere is moved down by
        // halfBody, so the cap spans y = -1 to -0.5.
        const float theta = 2.0f * kPi * u, phi = kPi * 0.5f * (v - 1.0f);
        const Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
        return PositionNormal{n * radius + Vector3{0, -halfBody, 0}, n};
    }, 0.0f, 0.25f);
    // One row is enough for a straight wall. Its ends, at y = -0.5 and 0.5, match the caps' rims
    // in position and normal, so the shading runs on smoothly although the vertices are separate.
    addGrid(mesh, slices, 1, [&](float u, float v) {
        const float theta = 2.0f * kPi * u;
        const Vector3 n{std::cos(theta), 0, std::sin(theta)};
        return PositionNormal{n * radius + Vector3{0, -halfBody + 2.0f * halfBody * v, 0}, n};
    }, 0.25f, 0.75f);
    addGrid(mesh, slices, capStacks, [&](float u, float v) {
        const float theta = 2.0f * kPi * u, phi = kPi * 0.5f * v;
        const Vector3 n{std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
        return PositionNormal{n * radius + Vector3{0, halfBody, 0}, n};
    }, 0.75f, 1.0f);
    orientTriangles(mesh);
    return mesh;
}

MeshData cylinder(int slices) {
    MeshData mesh;
    constexpr float radius = 0.5f, halfHeight = 1.0f;
    // The wall runs from y = -1 to 1, so the height is 2 and the diameter 1. The grid leaves the
    // ends open, and the two discs below close them.
    addGrid(mesh, slices, 1, [&](float u, float v) {
        const float theta = 2.0f * kPi * u;
        const Vector3 n{std::cos(theta), 0, std::sin(theta)};
        return PositionNormal{n * radius + Vector3{0, -halfHeight + 2.0f * halfHeight * v, 0}, n};
    });
    addDisc(mesh, slices, radius, halfHeight, 1.0f);
    addDisc(mesh, slices, radius, -halfHeight, -1.0f);
    orientTriangles(mesh);
    return mesh;
}

MeshData plane(int cells) {
    MeshData mesh;
    // The plane measures 10 by 10 units whatever `cells` is; the count only changes how finely it
    // is divided.
    addGrid(mesh, cells, cells, [](float u, float v) {
        return PositionNormal{{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, {0, 1, 0}};
    });
    orientTriangles(mesh);
    return mesh;
}

MeshData quad() {
    MeshData mesh;
    // The quad faces -Z and has no back side of its own.
    const Vector3 n{0, 0, -1};
    const std::uint32_t a = addVertex(mesh, {-0.5f, -0.5f, 0}, n, {0, 0});
    const std::uint32_t b = addVertex(mesh, {0.5f, -0.5f, 0}, n, {1, 0});
    const std::uint32_t c = addVertex(mesh, {0.5f, 0.5f, 0}, n, {1, 1});
    const std::uint32_t d = addVertex(mesh, {-0.5f, 0.5f, 0}, n, {0, 1});
    addQuad(mesh, a, b, c, d);
    orientTriangles(mesh);
    return mesh;
}

MeshData make(PrimitiveShape shape) {
    switch (shape) {
        case PrimitiveShape::Box: return box();
        case PrimitiveShape::Sphere: return sphere();
        case PrimitiveShape::Capsule: return capsule();
        case PrimitiveShape::Cylinder: return cylinder();
        case PrimitiveShape::Plane: return plane();
        case PrimitiveShape::Quad: return quad();
    }
    // Reached only by a value outside the enumerators listed above, such as one cast from an
    // integer; it gets a box.
    return box();
}

bool parseShape(std::string_view name, PrimitiveShape& out) {
    struct Entry {
        std::string_view name;
        PrimitiveShape shape;
    };
    static constexpr Entry kShapes[] = {
        {"Cube", PrimitiveShape::Box},          {"Box", PrimitiveShape::Box},
        {"Sphere", PrimitiveShape::Sphere},     {"Capsule", PrimitiveShape::Capsule},
        {"Cylinder", PrimitiveShape::Cylinder}, {"Plane", PrimitiveShape::Plane},
        {"Quad", PrimitiveShape::Quad},
    };
    // Names must match exactly, including case, so "cube" is not found. `out` is written only on a
    // match, and a caller's preset value survives a failed lookup.
    for (const auto& entry : kShapes) {
        if (entry.name == name) {
            out = entry.shape;
            return true;
        }
    }
    return false;
}

}  // namespace engine::primitives
