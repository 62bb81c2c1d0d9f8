#pragma once
// The clocks of one running world, advanced by the frame loop and read by everything else.

#include <cstdint>

namespace engine {

struct Time {
    double time = 0.0;                 // scaled seconds since start-up; stops while timeScale is 0
    double deltaTime = 0.0;            // scaled length of this frame (the fixed step inside a step)
    double unscaledTime = 0.0;         // seconds since start-up, ignoring the time scale
    double unscaledDeltaTime = 0.0;    // real length of this frame
    double fixedDeltaTime = 0.02;      // length of one physics step
    double fixedTime = 0.0;            // scaled time of the last physics step
    double timeScale = 1.0;            // 0 pauses scaled time and physics steps
    double sceneLoadedAt = 0.0;        // `time` when the active scene was loaded
    double maximumDeltaTime = 1.0 / 3.0;  // a longer frame is clamped, so a hitch can't run 50 steps
    std::int64_t frameCount = 0;
    std::int64_t fixedStepCount = 0;
    bool inFixedStep = false;

    double realtimeSinceStartup() const { return unscaledTime; }
    double timeSinceLevelLoad() const { return time - sceneLoadedAt; }
};

}  // namespace engine
