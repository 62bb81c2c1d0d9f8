#pragma once
// Mesh: a model's geometry as loaded by the asset database. Headless only its name and bounds
// matter; the window's renderer reads the vertices from the file the name points to.
// PrimitiveMesh names the built-in shapes a mesh renderer can draw without any asset; their sizes
// are those of the matching colliders' defaults, centred on the object.

#include "engine/scene/Asset.h"
#include "engine/visual/Bounds.h"

namespace engine {

// Stored in documents as the integer.
enum class PrimitiveMesh {
    Box = 0,       // 1 x 1 x 1 cube
    Sphere = 1,    // radius 0.5
    Capsule = 2,   // radius 0.5, height 2, along y
    Cylinder = 3,  // radius 0.5, height 2, along y
    Plane = 4,     // 10 x 10 in x and z, facing up
    Quad = 5,      // 1 x 1 in x and y, facing -z (towards a camera looking down +z)
};

// The local bounds of a built-in shape.
Bounds primitiveBounds(PrimitiveMesh shape);

class Mesh final : public Asset {
public:
    Mesh() = default;
    explicit Mesh(const Bounds& localBounds) : bounds(localBounds) {}

    Bounds bounds;        // in the mesh's own space
    int vertexCount = 0;  // as the file reports; 0 when unknown
};

}  // namespace engine
