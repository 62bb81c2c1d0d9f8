#pragma once
// RotationDriver: turns a transform (world or local rotation) to Euler angles in degrees. To an
// absolute rotation it takes the shortest way (spherical interpolation); in relative mode it turns
// by the given angles, as many whole turns as they say (a relative 720 about Y spins twice), and
// incremental loops keep turning on from where the last loop ended.

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class RotationDriver final : public TweenDriver {
public:
    RotationDriver(Transform& target, const Vector3& eulerDegrees, bool local)
        : target_(&target), euler_(eulerDegrees), local_(local) {}

    void begin() override;
    void apply(float progress, int cycles) override;
    bool makeFrom(bool fromRelative) override;

private:
    Quaternion read() const;
    void write(const Quaternion& q) const;

    Transform* target_;
    Vector3 euler_;
    bool local_;
    bool captured_ = false;
    bool byAngles_ = false;   // relative: interpolate the Euler angles, not the rotations
    Quaternion start_{1.0f, 0.0f, 0.0f, 0.0f};
    Quaternion end_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 startEuler_{0.0f};
    Vector3 changeEuler_{0.0f};  // degrees from start to end, shortest way per axis when absolute
};

}  // namespace engine::detail
