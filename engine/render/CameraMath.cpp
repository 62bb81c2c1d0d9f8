/*
 * Builds the matrices with GLM's left-handed functions; the NO variants map depth to -1..1,
 * OpenGL's default clip range.
 */
#include "engine/render/CameraMath.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::cameramath {

Matrix4 view(const Vector3& position, const Quaternion& rotation) {
    return glm::lookAtLH(position, position + rotation * kForward, rotation * kUp);
}

Matrix4 perspective(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    // An aspect of zero, below zero or NaN becomes 1, because the projection divides by it.
    return glm::perspectiveLH_NO(glm::radians(fieldOfViewDegrees), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

Matrix4 orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float halfWidth = halfHeight * (aspect > 0 ? aspect : 1.0f);
    return glm::orthoLH_NO(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

}  // namespace engine::cameramath
