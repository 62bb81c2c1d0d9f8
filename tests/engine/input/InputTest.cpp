#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/World.h"

namespace {

class InputTest : public testing::Test {
protected:
    void frame() { world.step(1.0 / 60.0); }
    engine::World world;
    engine::Input& input = world.addService<engine::Input>();
};

TEST_F(InputTest, InjectedEventsTakeEffectAtTheNextFrameAndEdgesLastOneFrame) {
    input.pointerDown(10, 20, 0);
    input.keyDown("Space");
    EXPECT_FALSE(input.pointerHeld(0));  // nothing before the frame starts
    frame();
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerWentDown(0));
    EXPECT_FALSE(input.pointerWentDown(1));
    EXPECT_EQ(input.pointerPosition(), engine::Vector2(10, 20));
    EXPECT_TRUE(input.keyHeld("Space"));
    EXPECT_TRUE(input.keyWentDown("Space"));
    frame();
    EXPECT_TRUE(input.pointerHeld(0));
    EXPECT_FALSE(input.pointerWentDown(0));
    EXPECT_FALSE(input.keyWentDown("Space"));
    input.pointerUp(12, 20, 0);
    input.keyUp("Space");
    frame();
    EXPECT_FALSE(input.pointerHeld(0));
    EXPECT_TRUE(input.pointerWentUp(0));
    EXPECT_EQ(input.pointerDelta(), engine::Vector2(2, 0));
    EXPECT_TRUE(input.keyWentUp("Space"));
    frame();
    EXPECT_FALSE(input.pointerWentUp(0));
}

TEST_F(InputTest, PressAndReleaseInOneFrameReadAsBothEdgesAndAreRecordedInOrder) {
    input.pointerDown(5, 5, 1);
    input.pointerUp(5, 5, 1);
    frame();
    EXPECT_TRUE(input.pointerWentDown(1));
    EXPECT_TRUE(input.pointerWentUp(1));
    EXPECT_FALSE(input.pointerHeld(1));
    ASSERT_EQ(input.pointerRecords().size(), 3u);  // the move to (5, 5), the press, the release
    EXPECT_EQ(input.pointerRecords()[1].action, engine::PointerAction::Down);
    EXPECT_EQ(input.pointerRecords()[1].id, 1);
    EXPECT_EQ(input.pointerRecords()[2].action, engine::PointerAction::Up);
}

TEST_F(InputTest, TouchesGoThroughTheirPhasesAndVanishTheFrameAfterEnding) {
    input.touchDown(7, 100, 100);
    input.touchDown(8, 300, 100);
    frame();
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.findTouch(7)->phase, engine::TouchPhase::Began);
    input.touchMove(7, 110, 95);
    frame();
    EXPECT_EQ(input.findTouch(7)->phase, engine::TouchPhase::Moved);
    EXPECT_EQ(input.findTouch(7)->delta, engine::Vector2(10, -5));
    EXPECT_EQ(input.findTouch(8)->phase, engine::TouchPhase::Stationary);
    input.touchUp(7, 110, 95);
    frame();
    EXPECT_EQ(input.findTouch(7)->phase, engine::TouchPhase::Ended);
    frame();
    EXPECT_EQ(input.findTouch(7), nullptr);
    EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputTest, AxesFollowArrowsAndWasdRawAtOnceAndSmoothedOverTime) {
    input.keyDown("D");
    frame();
    EXPECT_EQ(input.axisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(input.axis("Horizontal"), 3.0f / 60.0f, 1e-5);
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    input.keyDown("Left");  // both ways at once cancel out
    frame();
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    input.keyUp("D");
    frame();
    EXPECT_EQ(input.axisRaw("Horizontal"), -1.0f);
    EXPECT_NEAR(input.axis("Horizontal"), -3.0f / 60.0f, 1e-5);  // reversing snaps through 0
    input.keyDown("W");
    frame();
    EXPECT_EQ(input.axisRaw("Vertical"), 1.0f);
    EXPECT_EQ(input.axis("Unknown"), 0.0f);
}

TEST_F(InputTest, AxesStillMoveWhileTheGameIsPaused) {
    world.setTimeScale(0.0);
    input.keyDown("Up");
    frame();
    EXPECT_GT(input.axis("Vertical"), 0.0f);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    input.pointerDown(1, 1, 0);
    input.keyDown("A");
    input.touchDown(1, 5, 5);
    frame();
    input.releaseAll();
    frame();
    EXPECT_TRUE(input.pointerWentUp(0));
    EXPECT_TRUE(input.keyWentUp("A"));
    EXPECT_EQ(input.findTouch(1)->phase, engine::TouchPhase::Canceled);
    EXPECT_FALSE(input.anyKeyHeld());
}

TEST(InputKeyNames, KnowsLettersDigitsArrowsAndFunctionKeysOnly) {
    for (const char* name : {"A", "Z", "0", "9", "Space", "Left", "Escape", "Return", "F1", "F12", "LeftShift"})
        EXPECT_TRUE(engine::Input::isKnownKey(name)) << name;
    for (const char* name : {"", "a", "space", "F0", "F13", "Jump", "AA"})
        EXPECT_FALSE(engine::Input::isKnownKey(name)) << name;
}

}  // namespace
