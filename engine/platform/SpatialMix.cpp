/*
 * Derives gain from distance alone and pan from direction alone, so a source too far away to be
 * heard still gets a pan.
 */
#include "engine/platform/SpatialMix.h"

#include <algorithm>

namespace engine {

SpatialMix SpatialMix::compute(const Vector3& listenerPosition, const Vector3& listenerRight,
                               const Vector3& sourcePosition, float minDistance, float maxDistance) {
    SpatialMix mix;
    const Vector3 offset = sourcePosition - listenerPosition;
    const float distance = glm::length(offset);
    minDistance = std::max(0.0f, minDistance);
    if (distance <= minDistance) {
        mix.gain = 1.0f;
    } else if (maxDistance <= minDistance || distance >= maxDistance) {
        mix.gain = 0.0f;
    } else {
        // With minDistance 2 and maxDistance 10, a source at 4 gets 1 - 2/8 = 0.75. The branches
        // above keep the divisor positive.
        mix.gain = 1.0f - (distance - minDistance) / (maxDistance - minDistance);
    }
    // A source on the listener stays centred; otherwise the sideways share of the direction.
    if (distance > 1e-4f && glm::length(listenerRight) > 1e-6f) {
        // Rounding can carry the dot product of two unit vectors just past 1, hence the clamp.
        mix.pan = std::clamp(glm::dot(offset / distance, glm::normalize(listenerRight)), -1.0f, 1.0f);
    }
    return mix;
}

}  // namespace engine
