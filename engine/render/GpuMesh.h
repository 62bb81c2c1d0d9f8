#pragma once
// GpuMesh: a MeshData uploaded to a vertex array (positions at attribute 0, normals at 1, texture
// coordinates at 2). Owned by whoever draws it, usually the renderer's mesh cache; needs a current
// GL context for its whole life.

#include <cstdint>

#include "engine/render/MeshData.h"

namespace engine {

class GpuMesh {
public:
    GpuMesh() = default;
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    void draw() const;
    std::int32_t indexCount() const { return indexCount_; }
    std::int32_t vertexCount() const { return vertexCount_; }

private:
    void release();

    unsigned vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::int32_t indexCount_ = 0;
    std::int32_t vertexCount_ = 0;
};

}  // namespace engine
