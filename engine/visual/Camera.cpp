/*
 * Turns a camera's transform, lens settings and viewport into matrices and rays, and converts
 * points between world, viewport (0 to 1) and screen pixels. Going out, a point passes through
 * view and clip space to the viewport and then the pixel rectangle; coming back, z is the depth
 * that says how far along the view to place it. Matrices and aspect are worked out on every call,
 * so they follow the current screen size and transform. Setters clamp or refuse bad values, which
 * the later divisions rely on.
 */
#include "engine/visual/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/RenderRegistry.h"
#include "engine/visual/Screen.h"

namespace engine {
namespace {

constexpr float kMinFieldOfView = 0.01f;
constexpr float kMaxFieldOfView = 179.0f;
constexpr float kMinNear = 0.001f;

}  // namespace

Camera* Camera::main(World& world) {
    // Depth plays no part: the first tagged camera in the registry's order wins, and with no
    // tagged camera the result is null.
    for (Camera* c : RenderRegistry::of(world).cameras())
        if (c->object().compareTag(kMainCameraTag)) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras(World& world) {
    // Sorts its own vector, so the registry's order stays as it is; cameras of equal depth keep
    // that order.
    std::vector<Camera*> out = RenderRegistry::of(world).cameras();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    return out;
}

void Camera::onEnabled() { RenderRegistry::of(world()).addCamera(*this); }

void Camera::onDisabled() {
    if (auto* registry = world().findService<RenderRegistry>()) registry->removeCamera(*this);
}

void Camera::setFieldOfView(float degrees) {
    // Clamping would not stop NaN, since every comparison with it is false.
    if (!std::isfinite(degrees)) {
        log::warning(log::concat("Camera '", object().name(), "': ignoring a field of view that is not a number"));
        return;
    }
    fieldOfView_ = std::clamp(degrees, kMinFieldOfView, kMaxFieldOfView);
}

void Camera::setClipPlanes(float nearPlane, float farPlane) {
    // Written as negated comparisons so that NaN fails them too. Equal planes are refused because
    // the projection divides by far minus near.
    if (!(nearPlane >= kMinNear) || !(farPlane > nearPlane) || !std::isfinite(farPlane)) {
        log::warning(log::concat("Camera '", object().name(), "': ignoring clip planes ", nearPlane, "..", farPlane,
                                 " (near must be at least ", kMinNear, " and far beyond it)"));
        return;
    }
    near_ = nearPlane;
    far_ = farPlane;
}

void Camera::setOrthographicSize(float halfHeight) {
    if (!(halfHeight > 0.0f) || !std::isfinite(halfHeight)) {
        log::warning(log::concat("Camera '", object().name(), "': ignoring orthographic size ", halfHeight));
        return;
    }
    orthographicSize_ = halfHeight;
}

bool Camera::seesLayer(int layer) const {
    // The range is tested first, as shifting by a negative count or by 32 and more is undefined.
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(cullingMask_) & (1u << layer)) != 0;
}

void Camera::setViewportRect(const Vector4& rect) {
    Vector4 r;
    r.x = std::clamp(rect.x, 0.0f, 1.0f);
    r.y = std::clamp(rect.y, 0.0f, 1.0f);
    // The size is cut to what the clamped corner leaves: x 0.75 with width 0.5 becomes width 0.25.
    r.z = std::clamp(rect.z, 0.0f, 1.0f - r.x);
    r.w = std::clamp(rect.w, 0.0f, 1.0f - r.y);
    viewport_ = r;
}

PixelRect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::kDefaultWidth);
    float h = static_cast<float>(Screen::kDefaultHeight);
    if (World* world = object().world()) {
        const Screen& screen = Screen::of(*world);
        w = static_cast<float>(screen.width());
        h = static_cast<float>(screen.height());
    }
    return PixelRect{viewport_.x * w, viewport_.y * h, viewport_.z * w, viewport_.w * h};
}

float Camera::aspect() const {
    const PixelRect r = pixelRect();
    return r.height > 0.0f && r.width > 0.0f ? r.width / r.height : 1.0f;
}

// Scale is left out on purpose of the view: a scaled parent does not stretch it, and depths stay
// in world units.
Matrix4 Camera::cameraToWorldMatrix() const {
    return glm::translate(Matrix4(1.0f), transform().position()) * glm::mat4_cast(transform().rotation());
}

Matrix4 Camera::worldToCameraMatrix() const { return glm::inverse(cameraToWorldMatrix()); }

Matrix4 Camera::projectionMatrix() const {
    if (orthographic_) {
        const float h = orthographicSize_;
        // Half the width: a size of 5 on a 16:9 rectangle shows about 8.9 units to each side.
        const float w = h * aspect();
        return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), aspect(), near_, far_);
}

Frustum Camera::frustum() const { return Frustum(projectionMatrix() * worldToCameraMatrix()); }

Vector3 Camera::worldToViewportPoint(const Vector3& world) const {
    const Vector4 view = worldToCameraMatrix() * Vector4(world, 1.0f);
    const Vector4 clip = projectionMatrix() * view;
    float w = clip.w;
    // Keeps the sign while avoiding a division by zero.
    if (std::abs(w) < 1e-7f) w = w < 0.0f ? -1e-7f : 1e-7f;  // in the camera's own plane: far off to the side
    // Clip -1 to 1 becomes 0 to 1. z is the view depth, negative behind the camera.
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::worldToScreenPoint(const Vector3& world) const { return viewportToScreenPoint(worldToViewportPoint(world)); }

Vector3 Camera::viewportToScreenPoint(const Vector3& v) const {
    const PixelRect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::screenToViewportPoint(const Vector3& s) const {
    const PixelRect r = pixelRect();
    // A collapsed rectangle counts as one pixel wide so nothing divides by zero.
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(s.x - r.x) / w, (s.y - r.y) / h, s.z};
}

Vector3 Camera::viewportToCameraPoint(const Vector3& v) const {
    float halfHeight = orthographicSize_;
    // In perspective the visible height grows with depth: at 90 degrees and depth 10 it reaches 10
    // units up and down. An orthographic view has the same height at any depth.
    if (!orthographic_) halfHeight = std::tan(glm::radians(fieldOfView_) * 0.5f) * v.z;
    const float halfWidth = halfHeight * aspect();
    return {(v.x * 2.0f - 1.0f) * halfWidth, (v.y * 2.0f - 1.0f) * halfHeight, v.z};
}

Vector3 Camera::viewportToWorldPoint(const Vector3& v) const {
    return Vector3(cameraToWorldMatrix() * Vector4(viewportToCameraPoint(v), 1.0f));
}

Vector3 Camera::screenToWorldPoint(const Vector3& s) const { return viewportToWorldPoint(screenToViewportPoint(s)); }

Ray Camera::viewportPointToRay(const Vector3& v) const {
    // The ray starts on the near plane, and the z passed in is ignored.
    const Vector3 onNear = viewportToCameraPoint({v.x, v.y, near_});
    // The eye is the origin of camera space, so the near point is itself the direction in
    // perspective; orthographic rays are parallel.
    const Vector3 dirView = orthographic_ ? kForward : glm::normalize(onNear);
    const Matrix4 toWorld = cameraToWorldMatrix();
    // w is 1 for the origin, which moves with the camera, and 0 for the direction, which only
    // turns.
    return Ray(Vector3(toWorld * Vector4(onNear, 1.0f)), glm::normalize(Vector3(toWorld * Vector4(dirView, 0.0f))));
}

Ray Camera::screenPointToRay(const Vector3& s) const { return viewportPointToRay(screenToViewportPoint(s)); }

}  // namespace engine
