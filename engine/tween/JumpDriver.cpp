/*
 * Moves a transform along a straight line and adds a parabola in y for each hop. begin() or
 * makeFrom() must fix start_ and change_ before apply(), which computes each position afresh from
 * them.
 */
#include "engine/tween/JumpDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine::detail {

JumpDriver::JumpDriver(Transform& target, const Vector3& end, float jumpPower, int jumps, bool local)
    : target_(&target), end_(end), power_(jumpPower), jumps_(std::max(1, jumps)), local_(local) {}

Vector3 JumpDriver::position() const { return local_ ? target_->localPosition() : target_->position(); }

void JumpDriver::setPosition(const Vector3& p) {
    if (local_) target_->setLocalPosition(p);
    else target_->setPosition(p);
}

void JumpDriver::begin() {
    if (captured_) return;
    captured_ = true;
    start_ = position();
    change_ = relative ? end_ : end_ - start_;
}

// Swaps the ends: the current position becomes the goal. Setting captured_ stops a later begin()
// from overwriting this start.
bool JumpDriver::makeFrom(bool fromRelative) {
    const Vector3 current = position();
    start_ = fromRelative ? current + end_ : end_;
    change_ = current - start_;
    captured_ = true;
    setPosition(start_);
    return true;
}

void JumpDriver::apply(float progress, int cycles) {
    Vector3 p = start_ + change_ * (static_cast<float>(cycles) + progress);
    // Clamped for the hops only, so an overshooting ease stretches the line without adding hops.
    const float hops = std::clamp(progress, 0.0f, 1.0f) * static_cast<float>(jumps_);
    const float f = hops - std::floor(hops);  // 0 on the ground, 0.5 at the top of a hop
    // 4 * 0.5 * 0.5 = 1, so a hop peaks at power_.
    p.y += power_ * 4.0f * f * (1.0f - f);
    setPosition(p);
}

}  // namespace engine::detail
