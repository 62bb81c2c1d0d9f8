/*
 * Converts points between the screen, the world and a rect's local plane. UI world x and y serve
 * as screen coordinates, so localToScreen() just drops z, and screenToLocal() goes back by
 * following the z axis to the rect's plane.
 */
#include "engine/ui/UiSpace.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/visual/ScreenProjector.h"

namespace engine {

bool UiSpace::screenToLocal(const RectTransform& rect, Vector2 screenPoint, Vector2& local) {
    const Matrix4 toLocal = rect.transform().worldToLocalMatrix();
    // The line through the screen point along the view direction, intersected with the rect's plane.
    const Vector3 a(toLocal * Vector4(screenPoint, 0.0f, 1.0f));
    const Vector3 b(toLocal * Vector4(screenPoint, 1.0f, 1.0f));
    const Vector3 d = b - a;
    // With almost no z change the line runs along the rect's plane, as when the rect is turned
    // edge-on, and the division below would blow up.
    if (!std::isfinite(a.x) || std::abs(d.z) < 1e-6f) return false;
    // Finds where z reaches 0: a.z = -2 and d.z = 4 give a step of 0.5 along d.
    const Vector3 p = a + d * (-a.z / d.z);
    local = Vector2(p.x, p.y);
    return true;
}

Vector2 UiSpace::localToScreen(const RectTransform& rect, Vector2 local) {
    return Vector2(rect.transform().transformPoint(Vector3(local, 0.0f)));
}

bool UiSpace::containsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    Vector2 local;
    // The && matters: `local` is set only when the conversion succeeds.
    return screenToLocal(rect, screenPoint, local) && rect.rect().contains(local);
}

UiRect UiSpace::screenRect(const RectTransform& rect) {
    // The box encloses all corners, so a rotated rect gives a larger one: a unit square turned 45
    // degrees measures about 1.41 each way.
    const auto corners = rect.worldCorners();
    Vector2 lo(corners[0]), hi(corners[0]);
    for (const Vector3& c : corners) {
        lo = glm::min(lo, Vector2(c));
        hi = glm::max(hi, Vector2(c));
    }
    return UiRect::fromMinMax(lo, hi);
}

Vector3 UiSpace::worldToScreen(const ScreenProjector& camera, const Vector3& world) {
    return camera.worldToScreenPoint(world);
}

bool UiSpace::worldToLocal(const ScreenProjector& camera, const Vector3& world, const RectTransform& rect,
                           Vector2& local) {
    const Vector3 screen = camera.worldToScreenPoint(world);
    if (!screenToLocal(rect, Vector2(screen), local)) local = Vector2(0.0f);
    // Reports just the sign of the projected depth; `local` is zero when the plane is not hit.
    return screen.z >= 0.0f;
}

}  // namespace engine
