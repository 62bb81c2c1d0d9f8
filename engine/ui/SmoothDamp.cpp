#include "engine/ui/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace engine {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaSeconds, float maxSpeed) {
    if (deltaSeconds <= 0.0f) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaSeconds;
    // A close fit of exp(-x) that stays stable for large steps.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    const float goal = current - change;
    const float temp = (velocity + omega * change) * deltaSeconds;
    velocity = (velocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    if ((target - current > 0.0f) == (out > target)) {  // went past: stop on the target
        out = target;
        velocity = 0.0f;
    }
    return out;
}

}  // namespace engine
