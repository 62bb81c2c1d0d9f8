#pragma once
// A world with the tween service and one live object, stepped by hand in quarter seconds (exact
// in binary, so times and values compare exactly).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"

class TweenFixture : public testing::Test {
protected:
    static constexpr double kFrame = 0.25;

    void SetUp() override { engine::setDefaultEase(engine::Ease::OutQuad); }
    void TearDown() override { engine::setDefaultEase(engine::Ease::OutQuad); }

    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i) world.step(seconds);
    }
    engine::Transform& transform() { return object->transform(); }
    // A callback that writes `what` to the journal.
    std::function<void()> note(std::string what) {
        return [this, what] { journal.push_back(what); };
    }
    // A linear 0 -> `end` tween of `value` over `seconds`.
    engine::Tween linear(float end = 1.0f, float seconds = 1.0f) {
        return tweens.to(object, [this] { return value; }, [this](float v) { value = v; }, end, seconds)
            .setEase(engine::Ease::Linear);
    }

    engine::World world;
    engine::Tweens& tweens = world.addService<engine::Tweens>();
    engine::Object* object = world.createObject("Target");
    float value = 0.0f;
    std::vector<std::string> journal;
};
