#pragma once
// JumpDriver: moves a transform's world position (or, with `local`, its position in its parent's
// space) to `end` in `jumps` hops, each a parabola that rises `jumpPower` units along y (the
// world's, or the parent's) above the straight line from start to end. It lands exactly on `end`.

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class JumpDriver final : public TweenDriver {
public:
    JumpDriver(Transform& target, const Vector3& end, float jumpPower, int jumps, bool local = false);

    void begin() override;
    void apply(float progress, int cycles) override;
    bool makeFrom(bool fromRelative) override;

private:
    Vector3 position() const;
    void setPosition(const Vector3& p);

    Transform* target_;
    Vector3 end_;
    float power_;
    int jumps_;
    bool local_;
    bool captured_ = false;
    Vector3 start_{0.0f};
    Vector3 change_{0.0f};
};

}  // namespace engine::detail
