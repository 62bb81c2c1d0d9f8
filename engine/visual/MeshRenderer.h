#pragma once
// MeshRenderer: draws a mesh asset, or a built-in shape when no mesh is set, with its material.

#include <memory>

#include "engine/visual/Mesh.h"
#include "engine/visual/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
    ENGINE_COMPONENT(MeshRenderer)
public:
    template <class F>
    static void describe(F& f) {
        Renderer::describe(f);
        f.field("shape", &MeshRenderer::shape);
        f.field("mesh", &MeshRenderer::mesh);
    }

    Bounds localBounds() const override { return mesh ? mesh->bounds : primitiveBounds(shape); }

    PrimitiveMesh shape = PrimitiveMesh::Box;
    std::shared_ptr<const Mesh> mesh;  // wins over `shape` when set
};

}  // namespace engine
