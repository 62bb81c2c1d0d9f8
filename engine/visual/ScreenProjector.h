#pragma once
// ScreenProjector: turns a 3D world point into a screen point, so UI code can place markers over
// world objects without knowing the camera class. engine::Camera is one; tests and tools can wrap
// any function with FunctionProjector.
//
// Screen points are pixels, origin at the bottom-left of the screen; z is the distance in front of
// the camera (negative behind it).

#include <functional>

#include "engine/core/Math.h"

namespace engine {

class ScreenProjector {
public:
    virtual ~ScreenProjector() = default;
    virtual Vector3 worldToScreenPoint(const Vector3& world) const = 0;
};

class FunctionProjector final : public ScreenProjector {
public:
    explicit FunctionProjector(std::function<Vector3(const Vector3&)> fn) : fn_(std::move(fn)) {}
    Vector3 worldToScreenPoint(const Vector3& world) const override { return fn_ ? fn_(world) : world; }

private:
    std::function<Vector3(const Vector3&)> fn_;
};

}  // namespace engine
