#pragma once
// SkinnedMeshRenderer: a mesh bent by a skeleton. For now it is drawn like a MeshRenderer (the
// skeleton's pose is not applied); `rootBone` is kept for when it is. Its bounds are the mesh's
// bind-pose bounds, which the game's characters stay close to.

#include <memory>

#include "engine/scene/Transform.h"
#include "engine/visual/Mesh.h"
#include "engine/visual/Renderer.h"

namespace engine {

class SkinnedMeshRenderer final : public Renderer {
    ENGINE_COMPONENT(SkinnedMeshRenderer)
public:
    template <class F>
    static void describe(F& f) {
        Renderer::describe(f);
        f.field("shape", &SkinnedMeshRenderer::shape);
        f.field("mesh", &SkinnedMeshRenderer::mesh);
        f.field("rootBone", &SkinnedMeshRenderer::rootBone);
    }

    Bounds localBounds() const override { return mesh ? mesh->bounds : primitiveBounds(shape); }

    PrimitiveMesh shape = PrimitiveMesh::Capsule;
    std::shared_ptr<const Mesh> mesh;  // wins over `shape` when set
    Handle<Transform> rootBone;
};

}  // namespace engine
