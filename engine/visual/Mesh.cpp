#include "engine/visual/Mesh.h"

namespace engine {

Bounds primitiveBounds(PrimitiveMesh shape) {
    switch (shape) {
        case PrimitiveMesh::Box: return Bounds({}, Vector3(1.0f));
        case PrimitiveMesh::Sphere: return Bounds({}, Vector3(1.0f));
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder: return Bounds({}, Vector3(1.0f, 2.0f, 1.0f));
        case PrimitiveMesh::Plane: return Bounds({}, Vector3(10.0f, 0.0f, 10.0f));
        case PrimitiveMesh::Quad: return Bounds({}, Vector3(1.0f, 1.0f, 0.0f));
    }
    return Bounds({}, Vector3(1.0f));  // a value read from a document that names no shape
}

}  // namespace engine
