#pragma once
// exampleFPS: measures the frame rate over windows of real time without showing it; the debug
// overlay or a test reads _finalFPS.

#include "engine/scene/Component.h"

class exampleFPS final : public engine::Component {
    ENGINE_COMPONENT(exampleFPS)
public:
    template <class F>
    static void describe(F& f) {
        f.field("_updateRateTime", &exampleFPS::_updateRateTime);
        f.field("_FPS", &exampleFPS::_FPS);
    }

    float _updateRateTime = 1.0f;  // seconds of real time per measurement
    int _FPS = 60;                 // not read
    float _lastUpdateShowTime = 0.0f;
    int _frameCount = 0;
    float _finalFPS = 0.0f;  // frames per real second of the last finished window

protected:
    void onStarted() override;
    void onUpdate() override;
};
