/*
 * Counts frames until a window of real time has passed, then divides: 90 frames in 1.5 s give 60.
 */
#include "game/core/debugging/exampleFPS.h"

#include "engine/core/Time.h"

void exampleFPS::onStarted() {
    _lastUpdateShowTime = static_cast<float>(time().realtimeSinceStartup());
    _frameCount = 0;
}

void exampleFPS::onUpdate() {
    ++_frameCount;
    const float now = static_cast<float>(time().realtimeSinceStartup());
    const float passed = now - _lastUpdateShowTime;
    // The second test prevents a division by zero when the window length is set to 0.
    if (passed >= _updateRateTime && passed > 0.0f) {
        _finalFPS = static_cast<float>(_frameCount) / passed;
        _lastUpdateShowTime = now;
        _frameCount = 0;
    }
}
