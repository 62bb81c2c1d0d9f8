#pragma once
// PunchDriver: knocks a transform's local position toward `punch` and lets it spring back: it
// swings `vibrato` half-swings per second about where it started, each smaller than the last, and
// comes to rest there at the end. `elasticity` (0 to 1) is how far the swings past the rest point
// go compared with the swings toward the punch (0: it never passes the rest point).

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class PunchDriver final : public TweenDriver {
public:
    PunchDriver(Transform& target, const Vector3& punch, float seconds, int vibrato, float elasticity);

    void begin() override;
    void apply(float progress, int cycles) override;

private:
    Transform* target_;
    Vector3 punch_;
    int halfSwings_;
    float elasticity_;
    bool captured_ = false;
    Vector3 rest_{0.0f};
};

}  // namespace engine::detail
