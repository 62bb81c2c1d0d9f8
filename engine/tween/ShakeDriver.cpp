/*
 * Draws a random zigzag of offsets once, then replays it over a recorded rest pose. begin() stores
 * the pose and fills points_ through drawOffsets(); after that apply() uses no random numbers, so
 * equal progress gives an equal pose however often or in whatever order it is called. begin() has
 * to come first, since offsetAt() relies on points_ holding at least two entries.
 */
#include "engine/tween/ShakeDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Equal slices of z cover equal areas of a sphere, so an even z and an even angle give directions
// without bunching at the poles.
Vector3 randomUnit() {
    const float z = random::range(-1.0f, 1.0f);
    const float angle = random::range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// Some unit vector at right angles to `v` (a unit vector), picked at random.
Vector3 randomPerpendicular(const Vector3& v) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        const Vector3 c = glm::cross(v, randomUnit());
        const float len = glm::length(c);
        // A draw nearly parallel to v leaves a cross product too short to divide by, so it is
        // drawn again.
        if (len > 1e-3f) return c / len;
    }
    const Vector3 other = std::abs(v.x) < 0.9f ? kRight : kUp;
    return glm::normalize(glm::cross(v, other));
}

}  // namespace

ShakeDriver::ShakeDriver(Transform& target, Kind kind, float seconds, const Vector3& strength, int vibrato,
                         float randomnessDegrees, bool fadeOut)
    : target_(&target),
      kind_(kind),
      seconds_(seconds),
      strength_(strength),
      vibrato_(vibrato),
      randomness_(std::clamp(randomnessDegrees, 0.0f, 180.0f)),
      fadeOut_(fadeOut) {}

void ShakeDriver::begin() {
    // A second capture in mid-shake would take the displaced pose as the rest pose.
    if (captured_) return;
    captured_ = true;
    restPosition_ = target_->localPosition();
    restRotation_ = target_->localRotation();
    drawOffsets();
}

void ShakeDriver::drawOffsets() {
    // At least two throws leave one displaced point between the zero ends. A vibrato of 10 over
    // 0.5 seconds gives 5 throws and 6 points.
    const int throws = std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato_) * seconds_)));
    const bool moves[3] = {strength_.x != 0.0f, strength_.y != 0.0f, strength_.z != 0.0f};
    const int axes = int(moves[0]) + int(moves[1]) + int(moves[2]);
    points_.assign(static_cast<std::size_t>(throws) + 1, Vector3{0.0f});
    if (axes == 0) return;

    int firstAxis = 0, secondAxis = 0, stillAxis = 0;
    for (int a = 0, n = 0; a < 3; ++a) {
        if (!moves[a]) {
            stillAxis = a;
        } else if (n++ == 0) {
            firstAxis = a;
        } else {
            secondAxis = a;
        }
    }
    auto unitAxis = [](int a) {
        Vector3 v{0.0f};
        v[a] = 1.0f;
        return v;
    };

    // The throw's direction, kept within the moving axes.
    Vector3 dir;
    if (axes == 1) {
        dir = unitAxis(firstAxis) * (random::value() < 0.5f ? -1.0f : 1.0f);
    } else if (axes == 2) {
        const float angle = random::range(0.0f, kTwoPi);
        dir = unitAxis(firstAxis) * std::cos(angle) + unitAxis(secondAxis) * std::sin(angle);
    } else {
        dir = randomUnit();
    }

    for (int i = 1; i < throws; ++i) {
        // With 5 throws the fading amplitudes are 0.8, 0.6, 0.4 and 0.2.
        const float amplitude = fadeOut_ ? static_cast<float>(throws - i) / static_cast<float>(throws) : 1.0f;
        if (i > 1) {
            const float stray = random::range(-randomness_, randomness_);
            if (axes == 1) {
                // A throw along one line: straying shortens it (and past 90 degrees flips it back).
                const float back = dir[firstAxis] < 0.0f ? 1.0f : -1.0f;
                // Only the sign of the last throw carries over, so shortening doesn't build up.
                dir = unitAxis(firstAxis) * back * std::cos(glm::radians(stray));
            } else {
                const Vector3 axis = axes == 2 ? unitAxis(stillAxis) : randomPerpendicular(dir);
                dir = angleAxis(stray, axis) * -dir;
            }
        }
        points_[static_cast<std::size_t>(i)] = dir * strength_ * amplitude;
    }
}

Vector3 ShakeDriver::offsetAt(float progress) const {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    const float scaled = p * static_cast<float>(points_.size() - 1);
    // At progress 1 with 6 points, i stops at 4 and f is 1, which lands on the final zero without
    // reading past the end.
    const std::size_t i = std::min(static_cast<std::size_t>(scaled), points_.size() - 2);
    const float f = scaled - static_cast<float>(i);
    return points_[i] + (points_[i + 1] - points_[i]) * f;
}

void ShakeDriver::apply(float progress, int /*cycles*/) {
    const Vector3 offset = offsetAt(progress);
    if (kind_ == Kind::Position) {
        target_->setLocalPosition(restPosition_ + offset);
    } else {
        target_->setLocalRotation(restRotation_ * eulerToQuaternion(offset));
    }
}

}  // namespace engine::detail
