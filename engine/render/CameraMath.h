#pragma once
// View and projection matrices for the engine's left-handed, Y-up, Z-forward world, in the form the
// 3D pass takes them. The scene adapter builds these from a camera's transform and settings.

#include "engine/core/Math.h"

namespace engine::cameramath {

// World to view: the camera at `position` looking along rotation * forward, with rotation * up.
Matrix4 view(const Vector3& position, const Quaternion& rotation);
// Vertical field of view in degrees; aspect is width / height.
Matrix4 perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);
// `halfHeight` world units from the centre to the top edge of the view.
Matrix4 orthographic(float halfHeight, float aspect, float nearPlane, float farPlane);

}  // namespace engine::cameramath
