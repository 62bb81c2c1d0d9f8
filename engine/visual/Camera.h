#pragma once
// Camera: a view into the world, perspective or orthographic. Its view space is the object's own
// (x right, y up, z forward, left-handed); screen points are pixels with the origin at the bottom
// left of the screen, and their z is the distance in front of the camera along its forward axis.
//
// The camera whose object is tagged "MainCamera" is the main one (Camera::main). Cameras draw in
// ascending depth; the window's renderer reads everything it needs from the accessors below.
// A camera is a ScreenProjector, so the UI can place markers over world points through it.

#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/visual/Frustum.h"
#include "engine/visual/Ray.h"
#include "engine/visual/ScreenProjector.h"

namespace engine {

class World;

// What a camera does to its pixel rectangle before drawing.
enum class CameraClear { SolidColor = 0, DepthOnly = 1, Nothing = 2 };

// A rectangle in pixels, origin bottom left.
struct PixelRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
};

class Camera final : public Component, public ScreenProjector {
    ENGINE_COMPONENT(Camera)
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    template <class F>
    static void describe(F& f) {
        f.field("fieldOfView", &Camera::fieldOfView_);
        f.field("nearClipPlane", &Camera::near_);
        f.field("farClipPlane", &Camera::far_);
        f.field("orthographic", &Camera::orthographic_);
        f.field("orthographicSize", &Camera::orthographicSize_);
        f.field("depth", &Camera::depth_);
        f.field("cullingMask", &Camera::cullingMask_);
        f.field("clearFlags", &Camera::clearFlags_);
        f.field("clearColor", &Camera::clearColor_);
        f.field("viewportRect", &Camera::viewport_);
    }

    // The first enabled camera on an active object tagged "MainCamera", in the order the cameras
    // were enabled; null when there is none.
    static Camera* main(World& world);
    // Every enabled camera of the world, in ascending depth (the drawing order).
    static std::vector<Camera*> allCameras(World& world);

    // --- Projection ------------------------------------------------------------------------
    // Vertical field of view in degrees, kept within [0.01, 179] (tweens drive it by this name).
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees);
    float nearClipPlane() const { return near_; }
    float farClipPlane() const { return far_; }
    // Near at least 0.001 and far beyond near; a bad pair is logged and the old planes kept.
    void setClipPlanes(float nearPlane, float farPlane);
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units, for an orthographic camera.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float halfHeight);

    // --- Drawing ---------------------------------------------------------------------------
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    // Layers drawn (bit n = layer n); renderers on other layers are neither drawn nor seen.
    int cullingMask() const { return cullingMask_; }
    void setCullingMask(int mask) { cullingMask_ = mask; }
    bool seesLayer(int layer) const;
    CameraClear clearFlags() const { return clearFlags_; }
    void setClearFlags(CameraClear flags) { clearFlags_ = flags; }
    Color clearColor() const { return clearColor_; }
    void setClearColor(Color color) { clearColor_ = color; }
    // Normalised part of the screen drawn into: (x, y, width, height), (0, 0, 1, 1) = all of it.
    Vector4 viewportRect() const { return viewport_; }
    void setViewportRect(const Vector4& rect);

    // --- Derived from the screen and the transform -----------------------------------------
    PixelRect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;  // width / height of the pixel rectangle
    // World to view space: the inverse of the object's position and rotation (scale ignored).
    Matrix4 worldToCameraMatrix() const;
    Matrix4 cameraToWorldMatrix() const;
    // View space to clip space, left-handed, depth -1 at the near plane and +1 at the far plane.
    // GL can use clip = projection * view as is; as the handedness is mirrored from GL's own,
    // triangles that face the camera wind clockwise on screen.
    Matrix4 projectionMatrix() const;
    Frustum frustum() const;

    // --- Conversions -----------------------------------------------------------------------
    // Pixels (origin bottom left) and the distance in front of the camera. A point behind the
    // camera has a negative z, and its x and y come out mirrored through the centre.
    Vector3 worldToScreenPoint(const Vector3& world) const override;
    // (0, 0) bottom left to (1, 1) top right of the camera's rectangle; z as above.
    Vector3 worldToViewportPoint(const Vector3& world) const;
    // The world point at screen or viewport (x, y) lying z units in front of the camera.
    Vector3 screenToWorldPoint(const Vector3& screen) const;
    Vector3 viewportToWorldPoint(const Vector3& viewport) const;
    Vector3 screenToViewportPoint(const Vector3& screen) const;
    Vector3 viewportToScreenPoint(const Vector3& viewport) const;
    // The ray from the near plane through the screen (or viewport) point; z is ignored.
    Ray screenPointToRay(const Vector3& screen) const;
    Ray viewportPointToRay(const Vector3& viewport) const;

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    Vector3 viewportToCameraPoint(const Vector3& viewport) const;

    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    int cullingMask_ = -1;  // every layer
    CameraClear clearFlags_ = CameraClear::SolidColor;
    Color clearColor_{0.19f, 0.3f, 0.47f, 1.0f};
    Vector4 viewport_{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
