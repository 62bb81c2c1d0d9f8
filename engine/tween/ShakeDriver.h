#pragma once
// ShakeDriver: shakes a transform's local position or local rotation about where it was when the
// shake started, and brings it back there at the end. The shake is a chain of random offsets,
// `vibrato` of them per second, each thrown back roughly the way the last one came: `randomness`
// (degrees, 0 to 180) is how far a throw may stray from straight back. Axes whose strength is 0
// never move. With fadeOut the throws shrink to nothing by the end. The offsets are drawn from the
// shared generator (engine/core/Random.h) when the shake starts, so a seeded run repeats.

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
class Transform;
}

namespace engine::detail {

class ShakeDriver final : public TweenDriver {
public:
    enum class Kind { Position, Rotation };

    ShakeDriver(Transform& target, Kind kind, float seconds, const Vector3& strength, int vibrato,
                float randomnessDegrees, bool fadeOut);

    void begin() override;
    void apply(float progress, int cycles) override;

private:
    void drawOffsets();
    Vector3 offsetAt(float progress) const;

    Transform* target_;
    Kind kind_;
    float seconds_;
    Vector3 strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    bool captured_ = false;
    Vector3 restPosition_{0.0f};
    Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    std::vector<Vector3> points_;  // offsets at evenly spaced times; the first and last are zero
};

}  // namespace engine::detail
