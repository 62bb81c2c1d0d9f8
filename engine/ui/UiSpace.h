#pragma once
// UiSpace: conversions between screen points, UI objects' local spaces and the 3D world. Screen
// points are pixels with the origin at the bottom-left; the UI world space is the same screen
// pixels (see RectTransform), so no UI camera is involved.

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class RectTransform;
class ScreenProjector;

class UiSpace {
public:
    // The point of `rect`'s plane under a screen point, in its local space (pivot at the origin,
    // canvas units). False when the rect is seen edge-on (rotated 90 degrees) and has no such point.
    static bool screenToLocal(const RectTransform& rect, Vector2 screenPoint, Vector2& local);
    static Vector2 localToScreen(const RectTransform& rect, Vector2 local);
    // Whether a screen point lies inside the rect.
    static bool containsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The rect's screen-space bounding box.
    static UiRect screenRect(const RectTransform& rect);
    // A world point as a screen point through a camera (x, y in pixels; z is its depth).
    static Vector3 worldToScreen(const ScreenProjector& camera, const Vector3& world);
    // A world point as a local point of `rect` (placing a marker over an enemy). The local point is
    // always written; the result is false when the point is behind the camera.
    static bool worldToLocal(const ScreenProjector& camera, const Vector3& world, const RectTransform& rect,
                             Vector2& local);
};

}  // namespace engine
