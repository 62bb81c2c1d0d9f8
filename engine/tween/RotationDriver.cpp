#include "engine/tween/RotationDriver.h"

#include "engine/scene/Transform.h"

namespace engine::detail {
namespace {

Vector3 shortestTurn(const Vector3& from, const Vector3& to) {
    return {deltaAngle(from.x, to.x), deltaAngle(from.y, to.y), deltaAngle(from.z, to.z)};
}

}  // namespace

Quaternion RotationDriver::read() const { return local_ ? target_->localRotation() : target_->rotation(); }

void RotationDriver::write(const Quaternion& q) const {
    if (local_) {
        target_->setLocalRotation(q);
    } else {
        target_->setRotation(q);
    }
}

void RotationDriver::begin() {
    if (captured_) return;
    captured_ = true;
    start_ = read();
    startEuler_ = quaternionToEuler(start_);
    if (relative) {
        byAngles_ = true;
        changeEuler_ = euler_;
        end_ = eulerToQuaternion(startEuler_ + euler_);
    } else {
        end_ = eulerToQuaternion(euler_);
        changeEuler_ = shortestTurn(startEuler_, euler_);
    }
}

bool RotationDriver::makeFrom(bool fromRelative) {
    const Quaternion current = read();
    const Vector3 currentEuler = quaternionToEuler(current);
    startEuler_ = fromRelative ? currentEuler + euler_ : euler_;
    start_ = eulerToQuaternion(startEuler_);
    end_ = current;
    changeEuler_ = shortestTurn(startEuler_, currentEuler);
    byAngles_ = false;
    captured_ = true;
    write(start_);
    return true;
}

void RotationDriver::apply(float progress, int cycles) {
    // Incremental loops of an absolute turn repeat its angles on top of each other, which only the
    // angle form can express; within the first loop both forms meet at the same rotation.
    if (byAngles_ || cycles != 0) {
        write(eulerToQuaternion(startEuler_ + changeEuler_ * (static_cast<float>(cycles) + progress)));
    } else {
        write(glm::slerp(start_, end_, progress));  // unclamped, so Back and Elastic overshoot
    }
}

}  // namespace engine::detail
