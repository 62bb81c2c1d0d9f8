#pragma once
// The built-in primitive shapes, centred on the origin, with normals and texture coordinates. Sizes
// follow the usual editor defaults so content authored against them lines up: a box of side 1, a
// sphere of diameter 1, a capsule and a cylinder of height 2 and diameter 1 standing on Y, a plane
// of 10 x 10 lying in XZ facing +Y, and a quad of 1 x 1 in XY whose front faces -Z (towards a
// camera that looks along +Z).

#include <string_view>

#include "engine/render/MeshData.h"

namespace engine {

enum class PrimitiveShape { Box, Sphere, Capsule, Cylinder, Plane, Quad };

namespace primitives {

MeshData box();
MeshData sphere(int slices = 24, int stacks = 16);
MeshData capsule(int slices = 24, int capStacks = 8);
MeshData cylinder(int slices = 24);
MeshData plane(int cells = 10);
MeshData quad();
MeshData make(PrimitiveShape shape);

// "Cube"/"Box", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"; false for any other name.
bool parseShape(std::string_view name, PrimitiveShape& out);

}  // namespace primitives
}  // namespace engine
