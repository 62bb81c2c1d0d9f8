/*
 * Spins its object by adding to a stored yaw: a 0.02 s frame adds 2 degrees.
 */
#include "game/battle/gun/Rotate.h"

#include "engine/core/Time.h"
#include "engine/scene/World.h"

void Rotate::onStarted() { angle = transform().eulerAngles(); }

void Rotate::onUpdate() {
    angle.y += kDegreesPerSecond * static_cast<float>(world().time().deltaTime);
    transform().setEulerAngles(angle);
}
