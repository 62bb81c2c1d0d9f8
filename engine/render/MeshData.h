#pragma once
// MeshData: a triangle mesh on the CPU, as built by the primitive generators or by content, before
// it is uploaded (GpuMesh). Front faces are those whose corners a, b, c give cross(b - a, c - a)
// along the outward normal; in the engine's left-handed world they appear clockwise on screen.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct MeshVertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

}  // namespace engine
