#pragma once
// Vectors, quaternions and colours. The world is left-handed with Y up and Z forward; Euler angles
// are in degrees and applied Z first, then X, then Y, so a positive X angle pitches the view down
// and a positive Y angle turns it right.

#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

inline constexpr Vector3 kForward{0.0f, 0.0f, 1.0f};
inline constexpr Vector3 kUp{0.0f, 1.0f, 0.0f};
inline constexpr Vector3 kRight{1.0f, 0.0f, 0.0f};

Quaternion quaternionIdentity();
// Rotation from Euler angles in degrees (Z, then X, then Y).
Quaternion eulerToQuaternion(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360), that eulerToQuaternion turns back into q.
Vector3 quaternionToEuler(const Quaternion& q);
// The rotation whose forward is `forward` and whose up is as close to `up` as it can be.
Quaternion lookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion angleAxis(float degrees, const Vector3& axis);
// Spherical interpolation, t clamped to [0, 1].
Quaternion slerp(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear interpolation, t clamped to [0, 1]: cheaper than slerp, the same ends, the
// short way round (b is flipped when a and b lie in opposite hemispheres), always a unit result.
Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees between two rotations.
float angleBetween(const Quaternion& a, const Quaternion& b);

float moveTowards(float current, float target, float maxDelta);
float deltaAngle(float fromDegrees, float toDegrees);  // shortest signed difference, (-180, 180]
float lerpAngle(float fromDegrees, float toDegrees, float t);
float clamp01(float v);
float inverseLerp(float a, float b, float v);
float repeat(float t, float length);
float pingPong(float t, float length);
bool approximately(float a, float b);

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static Color lerp(const Color& a, const Color& b, float t);
    // "#RRGGBB" or "#RRGGBBAA" (the '#' is optional); nothing when the text is not a colour.
    static bool parseHex(std::string_view text, Color& out);
    friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace engine
