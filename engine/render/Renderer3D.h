#pragma once
// Renderer3D: the 3D view of one camera. Between begin() and end() the scene adapter queues what
// the camera sees — meshes with a colour and optional texture, lit by one directional light, up to
// kMaxPointLights point lights and an ambient term, optionally fogged by distance; and textured
// quads in the world (sprites, particles, camera-facing billboards). end() draws opaque meshes
// first, then the sky gradient (when the camera has one) on the pixels they left, then see-through
// meshes and quads from far to near with depth testing but no depth writes. On the GL thread, once
// per camera.

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/GpuMesh.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/ShaderProgram.h"

namespace engine {

class GpuTexture;

// A sky behind everything, by the height of the view ray: zenith straight up, horizon level,
// ground straight down.
struct SkyGradient {
    Color zenith{0.23f, 0.40f, 0.66f, 1.0f};
    Color horizon{0.70f, 0.78f, 0.86f, 1.0f};
    Color ground{0.45f, 0.47f, 0.50f, 1.0f};
};

struct CameraView {
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Vector3 position{0, 0, 0};
    std::optional<Color> clearColor = Color{0.19f, 0.30f, 0.47f, 1.0f};  // nothing: keep what is there
    std::optional<SkyGradient> sky;  // drawn where the opaque meshes left the cleared colour
    bool clearDepth = true;
    RectF viewport{0, 0, 1, 1};  // fraction of the framebuffer, origin bottom-left
};

// A light shining from a point: full `color` (already times its intensity) within `radius` of it,
// then falling with the square of the distance beyond: half two metres out, a fifth at four.
struct PointLight {
    Vector3 position{0, 0, 0};
    Vector3 color{1, 1, 1};
    float radius = 0.0f;
};

constexpr int kMaxPointLights = 4;

struct SceneLighting {
    Vector3 lightDirection{0.3f, -1.0f, 0.5f};  // the way the light travels, world space
    Color lightColor = Color::white();
    float lightIntensity = 1.0f;
    Color ambient{0.35f, 0.35f, 0.4f, 1.0f};
    bool fog = false;                           // linear fog by distance from the camera
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 10.0f;
    float fogEnd = 60.0f;
    std::array<PointLight, kMaxPointLights> points{};
    int pointCount = 0;
};

enum class BlendMode { Alpha, Additive };

struct MeshDraw {
    const GpuMesh* mesh = nullptr;
    Matrix4 model{1.0f};
    Color color = Color::white();
    const GpuTexture* texture = nullptr;  // null: flat colour
    bool lit = true;
    // Drawn with blending after the opaque meshes. Also implied by a colour alpha below 1; without
    // it, texels under half alpha are cut out (so an icon's transparent corners stay see-through).
    bool blended = false;
};

// A flat quad in the world, corners bottom-left, bottom-right, top-right, top-left.
struct QuadDraw {
    std::array<Vector3, 4> corners;
    UvRect uv;
    Color color = Color::white();
    const GpuTexture* texture = nullptr;
    BlendMode blend = BlendMode::Alpha;
};

class Renderer3D {
public:
    Renderer3D();
    ~Renderer3D();
    Renderer3D(const Renderer3D&) = delete;
    Renderer3D& operator=(const Renderer3D&) = delete;

    void begin(int framebufferWidth, int framebufferHeight, const CameraView& camera, const SceneLighting& lighting);
    void drawMesh(const MeshDraw& draw);
    void drawQuad(const QuadDraw& quad);
    // A quad facing the camera, centred at `centre`, `size` world units, turned `rotationDegrees`
    // about the view axis (particles spin this way).
    void drawBillboard(const Vector3& centre, Vector2 size, float rotationDegrees, const Color& color,
                       const GpuTexture* texture, const UvRect& uv = {}, BlendMode blend = BlendMode::Alpha);
    void end();

    // The shared mesh of a primitive shape, built on first use. `coarse`: the round shapes (sphere,
    // capsule, cylinder) with half the slices and stacks, for ones small on screen.
    const GpuMesh& primitive(PrimitiveShape shape, bool coarse = false);

    int drawCallsLastFrame() const { return drawCallsLastFrame_; }
    // Vertices submitted by the last end(): the meshes' own and six per world quad.
    long verticesLastFrame() const { return verticesLastFrame_; }

private:
    struct QuadVertex {
        Vector3 position;
        Vector2 uv;
        Color color;
    };
    void drawMeshes(std::vector<const MeshDraw*>& list, float alphaCutoff, bool solid);
    void drawQuads();
    void drawSky();
    unsigned textureId(const GpuTexture* texture) const;

    ShaderProgram lit_, litSolid_;  // with and without the alpha cut-off
    ShaderProgram quadProgram_;
    ShaderProgram skyProgram_;
    unsigned quadVao_ = 0, quadVbo_ = 0, whiteTexture_ = 0, skyVao_ = 0;
    std::array<std::unique_ptr<GpuMesh>, 6> primitives_, coarsePrimitives_;

    CameraView camera_;
    SceneLighting lighting_;
    Vector3 cameraRight_{1, 0, 0}, cameraUp_{0, 1, 0};
    std::vector<MeshDraw> meshes_;
    std::vector<QuadDraw> quads_;
    std::vector<QuadVertex> quadVertices_;
    int drawCalls_ = 0, drawCallsLastFrame_ = 0;
    long vertices_ = 0, verticesLastFrame_ = 0;
};

}  // namespace engine
