/*
 * Swings a transform's local position about the rest point that begin() captures once. apply()
 * works from that point each time, so no error builds up.
 */
#include "engine/tween/PunchDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Transform.h"

namespace engine::detail {

PunchDriver::PunchDriver(Transform& target, const Vector3& punch, float seconds, int vibrato, float elasticity)
    : target_(&target),
      punch_(punch),
      halfSwings_(std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato) * seconds)))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}

void PunchDriver::begin() {
    if (captured_) return;
    captured_ = true;
    rest_ = target_->localPosition();
}

void PunchDriver::apply(float progress, int /*cycles*/) {
    const float p = std::clamp(progress, 0.0f, 1.0f);
    // A whole number of half-swings brings the sine back to zero at p = 1.
    float swing = std::sin(p * static_cast<float>(halfSwings_) * 3.14159265358979f);
    if (swing < 0.0f) swing *= elasticity_;
    // The factor 1 - p shrinks the swings steadily.
    target_->setLocalPosition(rest_ + punch_ * (swing * (1.0f - p)));
}

}  // namespace engine::detail
