/*
 * Draws the world's 3D view, one pass per camera. The directional light and atmosphere are
 * gathered once, while the view, the choice of point lights and the culling are worked out anew
 * for each camera. Renderers that survive the active, layer and frustum tests are sorted by
 * concrete type into mesh, sprite or particle drawing, and each of those turns components and
 * materials into calls on the context's 3D renderer. Such calls belong between that renderer's
 * begin and end, which the camera loop provides.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/GpuTexture.h"
#include "engine/render/SpriteLookup.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Atmosphere.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/Material.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/RenderRegistry.h"
#include "engine/visual/SkinnedMeshRenderer.h"
#include "engine/visual/SpriteRenderer.h"

namespace engine {
namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

PrimitiveShape shapeOf(PrimitiveMesh mesh) {
    switch (mesh) {
        case PrimitiveMesh::Box: return PrimitiveShape::Box;
        case PrimitiveMesh::Sphere: return PrimitiveShape::Sphere;
        case PrimitiveMesh::Capsule: return PrimitiveShape::Capsule;
        case PrimitiveMesh::Cylinder: return PrimitiveShape::Cylinder;
        case PrimitiveMesh::Plane: return PrimitiveShape::Plane;
        case PrimitiveMesh::Quad: return PrimitiveShape::Quad;
    }
    // Reached only by a value outside the enumerators, since the switch returns for each one it
    // names.
    return PrimitiveShape::Box;
}

Color times(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A mesh asset's stand-in: the unit box stretched over its bounds.
Matrix4 boundsBox(const Matrix4& model, const Bounds& bounds) {
    // The floor keeps a flat mesh, such as a plane with no height, from collapsing the box to zero
    // thickness. Scaling comes last in the product, so it acts first on the box, before the shift
    // to the bounds' centre and the model matrix.
    const Vector3 size = glm::max(bounds.size(), Vector3(0.001f));
    return glm::scale(glm::translate(model, bounds.center), size);
}

// Whether a clear colour is set matters beyond clearing: the camera loop lays the sky only over
// views that have one, so a depth-only overlay camera keeps the picture beneath it.
CameraView viewOf(const Camera& camera) {
    CameraView view;
    view.view = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.position = camera.transform().position();
    switch (camera.clearFlags()) {
        case CameraClear::SolidColor:
            view.clearColor = camera.clearColor();
            view.clearDepth = true;
            break;
        case CameraClear::DepthOnly:
            view.clearColor.reset();
            view.clearDepth = true;
            break;
        case CameraClear::Nothing:
            view.clearColor.reset();
            view.clearDepth = false;
            break;
    }
    const Vector4 r = camera.viewportRect();
    // The corners are clamped, not the size, so a rectangle hanging over the edge is cut there: x
    // -0.25 with width 0.5 gives 0 to 0.25. One wholly outside ends up with no width or height,
    // and the camera is skipped.
    const float x0 = std::clamp(r.x, 0.0f, 1.0f), y0 = std::clamp(r.y, 0.0f, 1.0f);
    const float x1 = std::clamp(r.x + r.z, 0.0f, 1.0f), y1 = std::clamp(r.y + r.w, 0.0f, 1.0f);
    view.viewport = {x0, y0, x1 - x0, y1 - y0};
    return view;
}

}  // namespace

WorldPass::WorldPass(RenderContext& context, SpriteLookup& sprites) : context_(context), sprites_(sprites) {}

WorldPass::~WorldPass() = default;

// The first active directional light in registry order wins and later ones are ignored. Whatever
// the world does not provide keeps the defaults of SceneLighting.
SceneLighting WorldPass::lighting(World& world) const {
    SceneLighting lighting;
    const auto* registry = world.findService<RenderRegistry>();
    if (!registry) return lighting;
    for (const Light* light : registry->lights()) {
        if (light->lightType != LightType::Directional || !light->isActiveAndEnabled()) continue;
        lighting.lightDirection = light->transform().forward();
        lighting.lightColor = light->color;
        lighting.lightIntensity = std::max(0.0f, light->intensity);
        break;
    }
    if (const Atmosphere* air = registry->atmosphere()) {
        lighting.ambient = air->ambientColor;
        // Fog needs an end beyond its start; an empty or reversed range turns it off.
        lighting.fog = air->fog && air->fogEnd > air->fogStart;
        lighting.fogColor = air->fogColor;
        lighting.fogStart = air->fogStart;
        lighting.fogEnd = air->fogEnd;
    }
    return lighting;
}

// Runs once per camera, as nearness depends on the eye. It resets the count first, so the same
// SceneLighting can be reused from camera to camera; entries past the count may be left from an
// earlier one.
void WorldPass::pointLights(World& world, const Vector3& eye, SceneLighting& lighting) const {
    lighting.pointCount = 0;
    const auto* registry = world.findService<RenderRegistry>();
    if (!registry) return;
    // The ones nearest the eye when there are more than the shader takes.
    std::vector<std::pair<float, PointLight>> found;
    for (const Light* light : registry->lights()) {
        // Lights that give nothing are dropped before the choice, so they cannot take a place from
        // a visible one.
        if (light->lightType != LightType::Point || !light->isActiveAndEnabled() || light->intensity <= 0.0f) continue;
        const Vector3 at = light->transform().position();
        // Intensity is folded into the colour here, so the stored colour may exceed 1.
        const Vector3 colour = Vector3(light->color.r, light->color.g, light->color.b) * light->intensity;
        found.emplace_back(glm::length(at - eye), PointLight{at, colour, light->range});
    }
    // Only the nearest kMaxPointLights are put in order at the front; the rest stay unsorted and
    // are cut off by the loop below. With no excess the lights keep registry order.
    if (found.size() > static_cast<std::size_t>(kMaxPointLights))
        std::partial_sort(found.begin(), found.begin() + kMaxPointLights, found.end(),
                          [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, point] : found) {
        if (lighting.pointCount == kMaxPointLights) break;
        lighting.points[static_cast<std::size_t>(lighting.pointCount++)] = point;
    }
}

void WorldPass::draw(World& world) {
    // Reset ahead of the early returns, so a world without a registry or cameras reports zero, not
    // the previous frame's counts.
    cameras_ = 0;
    renderers_ = 0;
    auto* registry = world.findService<RenderRegistry>();
    if (!registry) return;
    const std::vector<Camera*> cameras = Camera::allCameras(world);
    if (cameras.empty()) return;
    SceneLighting light = lighting(world);
    const Atmosphere* air = registry->atmosphere();
    // A copy of the list, so the loops below do not depend on the registry's own container staying
    // unchanged.
    const std::vector<Renderer*> renderers = registry->renderers();
    Renderer3D& r3d = context_.world();
    for (const Camera* camera : cameras) {
        CameraView view = viewOf(*camera);
        if (view.viewport.empty()) continue;
        // The sky replaces a solid clear only. The clear colour becomes the horizon's as well, in
        // place of the camera's own.
        if (air && air->sky && view.clearColor) {
            view.sky = SkyGradient{air->skyZenithColor, air->skyHorizonColor, air->skyGroundColor};
            view.clearColor = air->skyHorizonColor;
        }
        // Must come before begin, which is handed the lighting for the whole pass.
        pointLights(world, view.position, light);
        r3d.begin(context_.width(), context_.height(), view, light);
        const Frustum frustum = camera->frustum();
        for (Renderer* renderer : renderers) {
            if (!renderer->isActiveAndEnabled() || !camera->seesLayer(renderer->object().layer())) continue;
            // Tested after the cheaper active and layer checks, so bounds are asked for only where
            // they can matter.
            if (!frustum.intersects(renderer->bounds())) continue;
            // Effects under a canvas live in screen pixels and are drawn by the canvas pass.
            if (dynamic_cast<const ParticleSystem*>(renderer) && UiSystem::isUnderCanvas(renderer->object())) continue;
            drawRenderer(*camera, *renderer);
            // Counts draws, not distinct objects: a renderer seen by two cameras adds two.
            ++renderers_;
        }
        r3d.end();
        ++cameras_;
    }
}

// The eye position serves only the choice of mesh detail. A renderer of none of the four types
// draws nothing.
void WorldPass::drawRenderer(const Camera& camera, Renderer& renderer) {
    const Vector3 eye = camera.transform().position();
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(&renderer)) {
        const Matrix4 model = mesh->transform().localToWorldMatrix();
        // A mesh asset is drawn as a box over its bounds; without one, the component's primitive
        // shape is drawn with the transform as it stands.
        if (mesh->mesh) drawMesh(renderer, PrimitiveShape::Box, boundsBox(model, mesh->mesh->bounds), eye);
        else drawMesh(renderer, shapeOf(mesh->shape), model, eye);
    } else if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&renderer)) {
        const Matrix4 model = skinned->transform().localToWorldMatrix();
        if (skinned->mesh) drawMesh(renderer, PrimitiveShape::Box, boundsBox(model, skinned->mesh->bounds), eye);
        else drawMesh(renderer, shapeOf(skinned->shape), model, eye);
    } else if (const auto* sprite = dynamic_cast<const SpriteRenderer*>(&renderer)) {
        drawSprite(*sprite);
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&renderer)) {
        drawParticles(*particles);
    }
}

// Null means no material or no texture named. Mesh drawing passes the null on, while particle
// drawing puts the soft disc in its place.
const GpuTexture* WorldPass::materialTexture(const Material* material) {
    if (!material) return nullptr;
    const TextureRef ref = material->mainTexture();
    return ref.empty() ? nullptr : &context_.textures().named(ref.name);
}

void WorldPass::drawMesh(const Renderer& renderer, PrimitiveShape shape, const Matrix4& model, const Vector3& eye) {
    const Material* material = renderer.drawMaterial();
    MeshDraw draw;
    // A round shape whose size is under 0.08 of its distance (some 70 pixels across at most
    // in a 720-pixel-high view) is drawn with the coarse mesh: nobody sees the facets, and a wood
    // of tree tops costs a software rasteriser half as many triangles.
    const float size =
        std::max({glm::length(Vector3(model[0])), glm::length(Vector3(model[1])), glm::length(Vector3(model[2]))});
    // The size is the longest axis of the model matrix, so one long side is enough to keep the
    // fine mesh. A unit sphere 10 away has a limit of 0.8 and stays fine; at 20 the limit is 1.6
    // and it turns coarse.
    const bool small = size < 0.08f * glm::length(Vector3(model[3]) - eye);
    draw.mesh = &context_.world().primitive(shape, small);
    draw.model = model;
    // Without a material the colour, texture and flags keep the defaults of MeshDraw.
    if (material) {
        draw.color = material->mainColor();
        draw.texture = materialTexture(material);
        const std::string& shader = material->shader();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix: "Unlit/Color" is unlit, "Custom/Unlit" is lit. The blend words on the next line
        // may stand anywhere in the name.
        draw.lit = shader.rfind("Unlit", 0) != 0;
        draw.blended = contains(shader, "Transparent") || contains(shader, "Fade");
    }
    context_.world().drawMesh(draw);
}

void WorldPass::drawSprite(const SpriteRenderer& sprite) {
    if (sprite.sprite.empty()) return;
    const SpriteLookup::Picture picture = sprites_.byName(sprite.sprite);
    UvRect uv = picture.uv;
    // Swapping the two texture edges mirrors the picture while the quad's corners stay where they
    // are.
    if (sprite.flipX) std::swap(uv.u0, uv.u1);
    if (sprite.flipY) std::swap(uv.v0, uv.v1);
    Color color = sprite.color;
    if (const Material* material = sprite.drawMaterial()) color = times(color, material->mainColor());
    const Transform& t = sprite.transform();
    if (sprite.billboard) {
        // A billboard gets its size from the scale alone, so the sign is dropped: a negative scale
        // would otherwise give a negative size. Mirroring is left to the flip flags.
        const Vector3 scale = glm::abs(t.lossyScale());
        context_.world().drawBillboard(t.position(), sprite.size * Vector2(scale.x, scale.y), 0.0f, color,
                                       picture.texture, uv);
        return;
    }
    const Matrix4 m = t.localToWorldMatrix();
    const Vector2 h = sprite.size * 0.5f;
    // The fourth component of 1 lets the matrix's translation apply. Corners are centred on the
    // transform's origin and go round from bottom-left, counter-clockwise in local space.
    auto corner = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    context_.world().drawQuad({{corner(-h.x, -h.y), corner(h.x, -h.y), corner(h.x, h.y), corner(-h.x, h.y)},
                               uv, color, picture.texture, BlendMode::Alpha});
}

void WorldPass::drawParticles(const ParticleSystem& system) {
    if (system.particles().empty()) return;
    const Material* material = system.drawMaterial();
    const GpuTexture* texture = materialTexture(material);
    if (!texture) texture = &context_.particleDisc();
    // Additive needs a material whose shader name says so; in every other case, including no
    // material, particles blend by alpha.
    const BlendMode blend = material && contains(material->shader(), "Additive") ? BlendMode::Additive : BlendMode::Alpha;
    Color base = system.startColor;
    if (material) base = times(base, material->mainColor());
    // One size serves the whole system, taken from its current start size and not from each
    // particle.
    const Vector2 size(system.startSize);
    for (const Particle& p : system.particles()) {
        Color c = base;
        // The strength scales a fresh copy of the base colour, so one particle's fading does not
        // carry over to the next.
        c.a *= system.strength(p);
        context_.world().drawBillboard(p.position, size, 0.0f, c, texture, {}, blend);
    }
}

}  // namespace engine
