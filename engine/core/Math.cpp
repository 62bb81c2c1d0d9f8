/*
 * Converts between rotation forms, interpolates and compares rotations, and supplies scalar, angle
 * and colour helpers. Public angles are in degrees and become radians just around the
 * trigonometric calls. The angle helpers build on each other: deltaAngle wraps through repeat, and
 * lerpAngle steps along the result. The functions keep no state between calls.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

// fmod keeps the sign, so -90 stays -90 and is then lifted to 270. Values within 1e-4 of a full
// turn snap to 0, so rounding noise just below zero does not show up as 360.
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) d += 360.0f;
    if (d >= 360.0f - 1e-4f) d = 0.0f;
    return d;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Quaternion quaternionIdentity() { return Quaternion(1.0f, 0.0f, 0.0f, 0.0f); }

// The axis may have any length except zero, as normalising divides by it.
Quaternion angleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * kDegToRad, glm::normalize(axis));
}

Quaternion eulerToQuaternion(const Vector3& degrees) {
    const Quaternion qx = glm::angleAxis(degrees.x * kDegToRad, kRight);
    const Quaternion qy = glm::angleAxis(degrees.y * kDegToRad, kUp);
    const Quaternion qz = glm::angleAxis(degrees.z * kDegToRad, kForward);
    // The rightmost factor acts on a vector first, which gives the order Z, X, Y.
    return qy * qx * qz;
}

Vector3 quaternionToEuler(const Quaternion& q) {
    // The matrix of Ry * Rx * Rz; glm stores it column-major, m[column][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    const float m12 = m[2][1];
    // This matrix entry is -sin(x). Rounding can push it slightly past 1, where asin would return
    // NaN.
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sinX);
    float y, z;
    if (std::abs(sinX) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // looking straight up or down: Y and Z turn about the same axis, put it all in Y
        // With X at 90, only Y minus Z can be recovered: (90, 30, 10) comes back as (90, 20, 0),
        // the same rotation.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    return {wrap360(x * kRadToDeg), wrap360(y * kRadToDeg), wrap360(z * kRadToDeg)};
}

Quaternion lookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::length(forward) < 1e-6f) return quaternionIdentity();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // When up is parallel to forward the cross product vanishes, so another axis stands in: kRight
    // if forward is nearly vertical, otherwise kUp.
    if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.y) < 0.9f ? kUp : kRight, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, clamp01(t));
}

Quaternion nlerp(const Quaternion& a, const Quaternion& b, float t) {
    t = clamp01(t);
    // b and -b are the same rotation, so flipping the sign changes the path but not the end.
    const Quaternion end = glm::dot(a, b) < 0.0f ? -b : b;
    const Quaternion mixed = a * (1.0f - t) + end * t;
    const float length = glm::length(mixed);
    if (length < 1e-6f) return a;  // a and b were both zero: nothing sensible to return but a
    return mixed / length;
}

float angleBetween(const Quaternion& a, const Quaternion& b) {
    // The dot product is the cosine of half the angle, hence the doubling below. abs makes q and
    // -q count as equal, and min keeps acos in its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// floor rounds down for negatives too, so repeat(-1, 3) is 2. length must be positive; the clamp
// absorbs rounding, so the result can equal length.
float repeat(float t, float length) { return std::clamp(t - std::floor(t / length) * length, 0.0f, length); }

float pingPong(float t, float length) {
    // One cycle is there and back: pingPong(5, 3) gives 3 - |5 - 3| = 1.
    t = repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float deltaAngle(float fromDegrees, float toDegrees) {
    // From 350 to 10 the difference -340 wraps to 20; from 10 to 350 it is 340, then -20.
    float d = repeat(toDegrees - fromDegrees, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float fromDegrees, float toDegrees, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360, not 0.
    return fromDegrees + deltaAngle(fromDegrees, toDegrees) * clamp01(t);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float inverseLerp(float a, float b, float v) { return a == b ? 0.0f : clamp01((v - a) / (b - a)); }

bool approximately(float a, float b) {
    // The tolerance grows with the larger magnitude, about 0.001 at 1000, and stays at 1e-6 for
    // values below 1.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

Color Color::lerp(const Color& a, const Color& b, float t) {
    t = clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::parseHex(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque colour.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        const int hi = hexDigit(text[2 * i]), lo = hexDigit(text[2 * i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Assigned only after every digit has parsed, so a failure leaves out unchanged.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

}  // namespace engine
