#pragma once
// WorldPass: the 3D part of a frame, read from the world's render registry. Every enabled camera
// draws in ascending depth (so the main camera and any overlay cameras above it compose), with
// its own clear, viewport, view and projection. Each camera draws the renderers on the layers it
// sees whose bounds meet its frustum: mesh renderers as their mesh (the built-in shapes; a mesh
// asset, whose vertices are not loaded yet, as a box of its bounds) in the material's main colour
// and texture; sprite renderers as quads in their object's x-y plane or as camera-facing
// billboards; particle systems as billboards that fade out over the last part of their life
// (except those under a canvas: the canvas pass draws them).
//
// Materials: "_Color" and "_MainTex" are read; a shader name starting "Unlit" skips lighting,
// one containing "Transparent" or "Fade" (or a colour alpha below 1) blends, and particles with
// a shader containing "Additive" add up. Lighting is the first enabled directional light (colour
// times intensity) plus an ambient term; without one, a default light from above keeps unlit
// content readable. Every enabled point light adds its own (the four nearest the camera when there
// are more), so the muzzle light of a shot shows on the gun, the ground and the walls before it.
// The scene's Atmosphere, when it has one, gives the ambient term, the distance fog and the sky
// that cameras clearing to a solid colour show instead of it.
//
// Called by the SDL front end once a frame, between RenderContext::beginFrame and beginUi.

#include <memory>
#include <vector>

#include "engine/render/RenderContext.h"

namespace engine {

class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;
class SpriteLookup;
class SpriteRenderer;
class World;

class WorldPass {
public:
    WorldPass(RenderContext& context, SpriteLookup& sprites);
    ~WorldPass();

    void draw(World& world);
    // What the last frame drew, for tests and the frame benchmark.
    int camerasDrawn() const { return cameras_; }
    int renderersDrawn() const { return renderers_; }

private:
    SceneLighting lighting(World& world) const;
    void pointLights(World& world, const Vector3& eye, SceneLighting& lighting) const;
    void drawRenderer(const Camera& camera, Renderer& renderer);
    void drawMesh(const Renderer& renderer, PrimitiveShape shape, const Matrix4& model, const Vector3& eye);
    void drawSprite(const SpriteRenderer& sprite);
    void drawParticles(const ParticleSystem& particles);
    const GpuTexture* materialTexture(const Material* material);

    RenderContext& context_;
    SpriteLookup& sprites_;
    int cameras_ = 0;
    int renderers_ = 0;
};

}  // namespace engine
