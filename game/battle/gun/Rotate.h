#pragma once
// Rotate: a decoration that spins its object about the world's vertical axis at kDegreesPerSecond
// on scaled time (a paused game holds it). It keeps the angles it applies in `angle`, read from
// the object when it starts, so the spin goes on from the pose the scene gave it; anything else
// turning the object is overwritten each frame.

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class Rotate final : public engine::Component {
    ENGINE_COMPONENT(Rotate)
public:
    template <class F>
    static void describe(F&) {}

    static constexpr float kDegreesPerSecond = 100.0f;

    engine::Vector3 angle{0.0f};  // world Euler angles in degrees, y growing with time

protected:
    void onStarted() override;
    void onUpdate() override;
};
