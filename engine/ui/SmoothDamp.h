#pragma once
// smoothDamp: moves `current` towards `target` like a critically damped spring that takes about
// `smoothTime` seconds to arrive, never overshooting. `velocity` is the caller's state, kept
// between calls (start it at 0). Used by scroll views springing back and by the guide's hole.

#include <limits>

namespace engine {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaSeconds,
                 float maxSpeed = std::numeric_limits<float>::infinity());

}  // namespace engine
