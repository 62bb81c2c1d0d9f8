/*
 * Queues one camera's meshes and quads, then draws them in an order that makes depth testing and
 * blending come out right. begin() copies the camera and lighting, clears its part of the
 * framebuffer and empties the queues; the draw calls only append to them; end() sorts, sets the GL
 * state and issues the draws. Opaque meshes fill the depth buffer, the sky takes what is left, and
 * blended meshes and then quads are tested against that depth without writing it. The stages share
 * GL state, so the order of the calls in end() matters as much as the calls themselves.
 */
#include "engine/render/Renderer3D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/render/Gl.h"
#include "engine/render/GpuTexture.h"

namespace engine {

namespace {

// Light and fog are worked out per vertex and blended across each face, so a pixel costs one
// multiply and one mix: on a software rasteriser the pixels are the frame's cost. The level
// props' faces are flat (one normal each) and small enough for the fog's slope to show, and the
// point lights (the muzzle light) cost a frame nothing extra.
constexpr const char* kLitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uNormalMatrix;
uniform mat4 uViewProjection;
uniform int uLit;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec3 uPointPosition[4];
uniform vec3 uPointColor[4];
uniform float uPointRadius[4];
uniform int uFog;
uniform vec2 uFogRange;
uniform vec3 uCamera;
out vec2 vUv;
out vec3 vLight;
out float vFogKeep;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vUv = aUv;
    vLight = vec3(1.0);
    if (uLit != 0) {
        vec3 n = normalize(mat3(uNormalMatrix) * aNormal);
        vLight = uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
        for (int i = 0; i < uPointCount; ++i) {
            vec3 toLight = uPointPosition[i] - world.xyz;
            float d = length(toLight);
            float beyond = max(d - uPointRadius[i], 0.0);
            float facing = d > 0.0001 ? max(dot(n, toLight / d), 0.0) : 1.0;
            vLight += uPointColor[i] * (facing / (1.0 + 0.25 * beyond * beyond));
        }
    }
    vFogKeep = 1.0;
    if (uFog != 0) {
        float distance = length(world.xyz - uCamera);
        vFogKeep = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
    }
    gl_Position = uViewProjection * world;
}
)";

// The lit fragment shader's body. The cut-out program (CUTOUT defined) samples the texture and
// drops texels under the alpha cut-off; the solid one, for untextured opaque meshes, never
// discards, so the rasteriser skips the hidden pixels of meshes behind nearer ones unshaded.
constexpr const char* kLitFragment = R"(
in vec2 vUv;
in vec3 vLight;
in float vFogKeep;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uFogColor;
uniform float uAlphaCutoff;
out vec4 fragColor;
void main() {
#ifdef CUTOUT
    vec4 base = texture(uTexture, vUv) * uColor;
    if (base.a < uAlphaCutoff) discard;
#else
    vec4 base = uColor;
#endif
    fragColor = vec4(mix(uFogColor, base.rgb * vLight, vFogKeep), base.a);
}
)";

// Corners arrive already in world space, so there is no model matrix. The world position is passed
// on because fog is worked out per pixel here, unlike for meshes.
constexpr const char* kQuadVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// keep is the share of the quad's own colour left after fog: with a range of 10 to 60, a pixel 35
// units away keeps (60 - 35) / 50 = 0.5. The 0.0001 floor avoids a division by zero when start and
// end are equal.
constexpr const char* kQuadFragment = R"(#version 330 core
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCamera;
out vec4 fragColor;
void main() {
    vec4 c = texture(uTexture, vUv) * vColor;
    if (uFog != 0) {
        float distance = length(vWorld - uCamera);
        float keep = clamp((uFogRange.y - distance) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
        c.rgb = mix(uFogColor, c.rgb, keep);
    }
    fragColor = c;
}
)";

// The sky: one triangle over the whole viewport at the far plane, coloured by the height of the
// view ray through each pixel.
constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel is taken back to a world point on the far plane, and the direction from the camera to
// it gives the height. The square root makes the colour change fastest near the horizon: at up =
// 0.25 the mix is already halfway to the zenith.
constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uCamera;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    float up = normalize(far.xyz / far.w - uCamera).y;
    vec3 rgb = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, sqrt(-up));
    fragColor = vec4(rgb, 1.0);
}
)";

Vector3 rgb(const Color& c) { return {c.r, c.g, c.b}; }

// GLSL wants #version ahead of everything but comments and white space, so the define has to be
// slotted in between it and the shared body.
std::string litFragment(bool cutout) {
    return std::string("#version 330 core\n") + (cutout ? "#define CUTOUT\n" : "") + kLitFragment;
}

// Column 3 of the model matrix is its translation, so this measures to the mesh's origin, not to
// its nearest surface. A large mesh may therefore sort differently from what its visible faces
// suggest.
float distanceTo(const Vector3& camera, const Matrix4& model) {
    return glm::length(Vector3(model[3]) - camera);
}

}  // namespace

// Compiles the programs and creates GL objects, so a GL context must already be current.
Renderer3D::Renderer3D()
    : lit_("lit", kLitVertex, litFragment(true)),
      litSolid_("lit solid", kLitVertex, litFragment(false)),
      quadProgram_("world quads", kQuadVertex, kQuadFragment),
      skyProgram_("sky", kSkyVertex, kSkyFragment) {
    glGenVertexArrays(1, &skyVao_);  // the sky's triangle comes from gl_VertexID alone
    glGenVertexArrays(1, &quadVao_);
    glGenBuffers(1, &quadVbo_);
    glBindVertexArray(quadVao_);
    // The buffer must be bound before the attribute pointers are set, since each pointer records
    // the buffer bound at that moment. The vertex array keeps the layout, so drawQuads() only has
    // to bind it again.
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glBindVertexArray(0);

    whiteTexture_ = createWhiteTexture();
}

// The context that made these objects must still be current here.
Renderer3D::~Renderer3D() {
    glDeleteTextures(1, &whiteTexture_);
    glDeleteBuffers(1, &quadVbo_);
    glDeleteVertexArrays(1, &quadVao_);
    glDeleteVertexArrays(1, &skyVao_);
}

// Slots are indexed by the enum's value, so a shape added to PrimitiveShape needs room in both
// arrays. A coarse request for a flat-sided shape uses the ordinary slot, which avoids a second
// identical mesh. The returned reference stays good for the renderer's lifetime, as a filled slot
// is not replaced.
const GpuMesh& Renderer3D::primitive(PrimitiveShape shape, bool coarse) {
    const bool round =
        shape == PrimitiveShape::Sphere || shape == PrimitiveShape::Capsule || shape == PrimitiveShape::Cylinder;
    auto& slot = (coarse && round ? coarsePrimitives_ : primitives_)[static_cast<std::size_t>(shape)];
    if (!slot) {
        if (!coarse || !round) slot = std::make_unique<GpuMesh>(primitives::make(shape));
        else if (shape == PrimitiveShape::Sphere) slot = std::make_unique<GpuMesh>(primitives::sphere(12, 8));
        else if (shape == PrimitiveShape::Capsule) slot = std::make_unique<GpuMesh>(primitives::capsule(12, 4));
        else slot = std::make_unique<GpuMesh>(primitives::cylinder(12));
    }
    return *slot;
}

// With no usable texture the white one stands in, so the shaders can multiply by a sample without
// a separate untextured path.
unsigned Renderer3D::textureId(const GpuTexture* texture) const {
    return texture != nullptr && texture->id() != 0 ? texture->id() : whiteTexture_;
}

// Must come before the pass's draw calls: it drops whatever is queued, and drawBillboard() needs
// the camera axes set here.
void Renderer3D::begin(int framebufferWidth, int framebufferHeight, const CameraView& camera,
                       const SceneLighting& lighting) {
    camera_ = camera;
    lighting_ = lighting;
    meshes_.clear();
    quads_.clear();
    drawCalls_ = 0;
    vertices_ = 0;
    // The camera's right and up in world space are the first two rows of the view rotation.
    cameraRight_ = Vector3(camera.view[0][0], camera.view[1][0], camera.view[2][0]);
    cameraUp_ = Vector3(camera.view[0][1], camera.view[1][1], camera.view[2][1]);

    // Both edges are rounded, and the size is their difference, so neighbouring viewports meet
    // without a gap or overlap. On a framebuffer 1001 wide, the left half covers 0 to 501 and the
    // right half 501 to 1001.
    const auto w = static_cast<float>(framebufferWidth), h = static_cast<float>(framebufferHeight);
    const int x0 = static_cast<int>(std::lround(camera.viewport.x * w));
    const int y0 = static_cast<int>(std::lround(camera.viewport.y * h));
    const int x1 = static_cast<int>(std::lround(camera.viewport.right() * w));
    const int y1 = static_cast<int>(std::lround(camera.viewport.top() * h));
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glEnable(GL_SCISSOR_TEST);  // so a clear stays inside a partial viewport
    glScissor(x0, y0, x1 - x0, y1 - y0);
    GLbitfield clear = 0;
    if (camera.clearColor) {
        glClearColor(camera.clearColor->r, camera.clearColor->g, camera.clearColor->b, camera.clearColor->a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (camera.clearDepth) clear |= GL_DEPTH_BUFFER_BIT;
    // glClear respects the depth mask, so writes must be on or the depth clear would do nothing.
    glDepthMask(GL_TRUE);
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
}

// The MeshDraw is copied, but its mesh and texture are only pointed to and must outlive end().
// Fully transparent draws are dropped here, before any sorting.
void Renderer3D::drawMesh(const MeshDraw& draw) {
    if (draw.mesh != nullptr && draw.color.a > 0.0f) meshes_.push_back(draw);
}

void Renderer3D::drawQuad(const QuadDraw& quad) {
    if (quad.color.a > 0.0f) quads_.push_back(quad);
}

// Turns the camera's axes within the view plane and scales them to half the size, so the corners
// lie evenly around the centre. At 90 degrees, right becomes the camera's up and up becomes its
// left: a counter-clockwise turn on screen. The corner order matches QuadDraw's.
void Renderer3D::drawBillboard(const Vector3& centre, Vector2 size, float rotationDegrees, const Color& color,
                               const GpuTexture* texture, const UvRect& uv, BlendMode blend) {
    const float r = glm::radians(rotationDegrees);
    const float c = std::cos(r), s = std::sin(r);
    const Vector3 right = (cameraRight_ * c + cameraUp_ * s) * (size.x * 0.5f);
    const Vector3 up = (cameraUp_ * c - cameraRight_ * s) * (size.y * 0.5f);
    drawQuad({{centre - right - up, centre + right - up, centre + right + up, centre - right + up}, uv, color, texture, blend});
}

// Draws the list in the order given, so sorting is the caller's job, as are blending, culling and
// depth state. Camera, light and fog values are set once per list; only the model, colour, lit
// flag and texture change per mesh.
void Renderer3D::drawMeshes(std::vector<const MeshDraw*>& list, float alphaCutoff, bool solid) {
    const Matrix4 viewProjection = camera_.projection * camera_.view;
    // The shader's arrays hold four lights, so a larger count must not reach its loop.
    const int points = std::clamp(lighting_.pointCount, 0, kMaxPointLights);
    ShaderProgram& lit = solid ? litSolid_ : lit_;
    lit.use();
    lit.set("uViewProjection", viewProjection);
    lit.set("uTexture", 0);
    Vector3 dir = lighting_.lightDirection;
    // Normalising a zero vector would give NaN and spoil the lighting, so a missing direction
    // becomes straight down.
    dir = glm::length(dir) > 0 ? glm::normalize(dir) : Vector3{0, -1, 0};
    lit.set("uLightDirection", dir);
    lit.set("uLightColor", rgb(lighting_.lightColor) * lighting_.lightIntensity);
    lit.set("uAmbient", rgb(lighting_.ambient));
    lit.set("uPointCount", points);
    if (points > 0) {
        std::array<Vector3, kMaxPointLights> positions{}, colours{};
        std::array<float, kMaxPointLights> radii{};
        for (int i = 0; i < points; ++i) {
            const PointLight& p = lighting_.points[static_cast<std::size_t>(i)];
            positions[static_cast<std::size_t>(i)] = p.position;
            colours[static_cast<std::size_t>(i)] = p.color;
            radii[static_cast<std::size_t>(i)] = std::max(0.0f, p.radius);
        }
        lit.set("uPointPosition", positions.data(), points);
        lit.set("uPointColor", colours.data(), points);
        lit.set("uPointRadius", radii.data(), points);
    }
    lit.set("uFog", lighting_.fog ? 1 : 0);
    lit.set("uFogColor", rgb(lighting_.fogColor));
    lit.set("uFogRange", Vector2{lighting_.fogStart, lighting_.fogEnd});
    lit.set("uCamera", camera_.position);
    lit.set("uAlphaCutoff", alphaCutoff);
    glActiveTexture(GL_TEXTURE0);
    for (const MeshDraw* d : list) {
        lit.set("uModel", d->model);
        // The inverse transpose keeps normals perpendicular under uneven scaling. With a scale of
        // (2, 1, 1), the normal (1, 1, 0) becomes (0.5, 1, 0), which still meets the stretched
        // surface at a right angle; the model matrix itself would give (2, 1, 0). The shader
        // normalises the result.
        lit.set("uNormalMatrix", Matrix4(glm::inverseTranspose(glm::mat3(d->model))));
        lit.set("uColor", d->color);
        lit.set("uLit", d->lit ? 1 : 0);
        glBindTexture(GL_TEXTURE_2D, textureId(d->texture));
        d->mesh->draw();
        ++drawCalls_;
        vertices_ += d->mesh->vertexCount();
    }
}

void Renderer3D::drawQuads() {
    if (quads_.empty()) return;
    // Far to near, so blending composes the way the eye expects.
    std::vector<std::pair<float, const QuadDraw*>> order;
    order.reserve(quads_.size());
    for (const QuadDraw& q : quads_) {
        // One distance per quad, taken at its centre, decides its place. The pointer stored beside
        // it is valid because quads_ does not change during the draw.
        const Vector3 centre = (q.corners[0] + q.corners[1] + q.corners[2] + q.corners[3]) * 0.25f;
        order.emplace_back(glm::length(centre - camera_.position), &q);
    }
    // Stable, so quads at the same distance keep the order they were queued in and do not flicker
    // between frames.
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    quadProgram_.use();
    quadProgram_.set("uViewProjection", camera_.projection * camera_.view);
    quadProgram_.set("uTexture", 0);
    quadProgram_.set("uFog", lighting_.fog ? 1 : 0);
    quadProgram_.set("uFogColor", rgb(lighting_.fogColor));
    quadProgram_.set("uFogRange", Vector2{lighting_.fogStart, lighting_.fogEnd});
    quadProgram_.set("uCamera", camera_.position);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    glActiveTexture(GL_TEXTURE0);

    std::size_t i = 0;
    // Only neighbours in the sorted order are merged, since regrouping would break far to near.
    // Textures A, A, B, A with one blend mode make three draw calls, not two.
    while (i < order.size()) {
        // One draw call per run of quads sharing texture and blend mode.
        const unsigned texture = textureId(order[i].second->texture);
        const BlendMode blend = order[i].second->blend;
        quadVertices_.clear();
        while (i < order.size() && textureId(order[i].second->texture) == texture && order[i].second->blend == blend) {
            const QuadDraw& q = *order[i].second;
            const QuadVertex a{q.corners[0], {q.uv.u0, q.uv.v0}, q.color}, b{q.corners[1], {q.uv.u1, q.uv.v0}, q.color};
            const QuadVertex c{q.corners[2], {q.uv.u1, q.uv.v1}, q.color}, d{q.corners[3], {q.uv.u0, q.uv.v1}, q.color};
            // Two triangles sharing the a-c diagonal. Their winding does not matter, as end() has
            // culling off by now.
            quadVertices_.insert(quadVertices_.end(), {a, b, c, a, c, d});
            ++i;
        }
        // Additive adds the colour scaled by its alpha, so it can only brighten. In the other
        // mode, alpha has its own factors to keep an opaque framebuffer opaque: drawing 0.5 over 1
        // gives 0.5 + 1 x 0.5 = 1, where the colour factors would give 0.75.
        if (blend == BlendMode::Additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture);
        // Each run replaces the buffer's whole contents. GL copies the data during the call and
        // earlier draws keep what they were issued with, so both the vector and the buffer can be
        // reused at once.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadVertices_.size() * sizeof(QuadVertex)),
                     quadVertices_.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quadVertices_.size()));
        ++drawCalls_;
        vertices_ += static_cast<long>(quadVertices_.size());
    }
}

void Renderer3D::drawSky() {
    // A camera without a clear colour keeps the picture already there, and a sky would paint over
    // it.
    if (!camera_.sky || !camera_.clearColor) return;
    skyProgram_.use();
    skyProgram_.set("uInverseViewProjection", glm::inverse(camera_.projection * camera_.view));
    skyProgram_.set("uCamera", camera_.position);
    skyProgram_.set("uZenith", rgb(camera_.sky->zenith));
    skyProgram_.set("uHorizon", rgb(camera_.sky->horizon));
    skyProgram_.set("uGround", rgb(camera_.sky->ground));
    // At the far plane, behind whatever the opaque meshes drew, without writing depth.
    glDepthMask(GL_FALSE);
    // The core profile needs a vertex array bound to draw, even one with no attributes.
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    ++drawCalls_;
    vertices_ += 3;
}

// Sorting works on pointers into meshes_, so nothing may be queued until this returns. The queues
// are left as they are; the next begin() empties them.
void Renderer3D::end() {
    // Opaque untextured meshes near to far (what is hidden behind a near one is never shaded), then
    // the textured cut-outs, then the see-through ones far to near.
    std::vector<const MeshDraw*> solid, cutout, blended;
    for (const MeshDraw& d : meshes_) {
        // Alpha below 1 forces blending whatever the flag says, and this test comes first, so a
        // textured see-through mesh does not land among the cut-outs.
        if (d.blended || d.color.a < 1.0f) blended.push_back(&d);
        else (d.texture != nullptr ? cutout : solid).push_back(&d);
    }
    std::stable_sort(solid.begin(), solid.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        return distanceTo(camera_.position, a->model) < distanceTo(camera_.position, b->model);
    });
    std::stable_sort(blended.begin(), blended.end(), [&](const MeshDraw* a, const MeshDraw* b) {
        return distanceTo(camera_.position, a->model) > distanceTo(camera_.position, b->model);
    });

    glEnable(GL_DEPTH_TEST);
    // The sky is drawn at depth 1, the same value a default depth clear leaves, so it needs the
    // equal case to pass; GL_LESS would reject it everywhere.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // left-handed world: outward faces wind clockwise on screen
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawMeshes(solid, 0.5f, true);
    drawMeshes(cutout, 0.5f, false);
    // The sky's triangle winds counter-clockwise, which counts as a back face here, so culling
    // would remove it.
    glDisable(GL_CULL_FACE);
    drawSky();
    glEnable(GL_CULL_FACE);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // See-through surfaces are still hidden by opaque ones, but must not write depth, or one of
    // them could block another that should show through it.
    glDepthMask(GL_FALSE);
    // The low cut-off drops only texels that are practically invisible; the 0.5 used for cut-outs
    // would eat into soft edges.
    drawMeshes(blended, 0.004f, false);
    glDisable(GL_CULL_FACE);  // quads are seen from both sides
    drawQuads();

    // Depth writes and blending are put back so that later drawing does not inherit them.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // begin() resets the running counts, so the totals are published here and stay readable during
    // the next pass. They cover this one camera's pass, not a sum over several.
    drawCallsLastFrame_ = drawCalls_;
    verticesLastFrame_ = vertices_;
}

}  // namespace engine
