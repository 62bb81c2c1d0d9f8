/*
 * Checks the input service by injecting raw events and stepping a world, then reading the state
 * back. Injected events wait until the next world.step applies them, so the tests follow the order
 * inject, step, read. An edge such as "went down" lasts one frame for the updates, while the held
 * state stays until the release. The InputStepEdges tests use a component to check that physics
 * steps, which do not line up with frames, also see each edge once.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace {

class InputTest : public testing::Test {
protected:
    // One frame of 1/60 s; the expected axis values below are computed from this length.
    void frame() { world.step(1.0 / 60.0); }
    engine::World world;
    // Members are initialised in the order they are declared, so world has to stay above this
    // reference.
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
    // The release carries a position too, so it moves the pointer from (10, 20) to (12, 20) in the
    // same frame.
    EXPECT_EQ(input.pointerDelta(), engine::Vector2(2, 0));
    EXPECT_TRUE(input.keyWentUp("Space"));
    frame();
    EXPECT_FALSE(input.pointerWentUp(0));
}

// The held state tells only how the frame ended, so a tap that starts and ends between two frames
// would be lost without the edges and the ordered records.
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

// An ended touch stays readable for one frame so that its Ended phase can be seen. After that
// findTouch gives null, so code that keeps a touch ID across frames has to check the result. Touch
// 8 gets no event in the second frame and therefore reads Stationary.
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
    // The smoothed axis moves 3 units per second, which is 0.05 in a frame; full deflection takes
    // 20 frames.
    EXPECT_NEAR(input.axis("Horizontal"), 3.0f / 60.0f, 1e-5);
    // More than the 19 frames still needed, so this also shows that the value stops at exactly 1.
    for (int i = 0; i < 30; ++i) frame();
    EXPECT_EQ(input.axis("Horizontal"), 1.0f);
    input.keyDown("Left");  // both ways at once cancel out
    frame();
    EXPECT_EQ(input.axisRaw("Horizontal"), 0.0f);
    input.keyUp("D");
    frame();
    EXPECT_EQ(input.axisRaw("Horizontal"), -1.0f);
    // The axis read 1 only two frames earlier. At 0.05 a frame it could not have eased past 0 by
    // now, so a negative value proves the jump.
    EXPECT_NEAR(input.axis("Horizontal"), -3.0f / 60.0f, 1e-5);  // reversing snaps through 0
    input.keyDown("W");
    frame();
    EXPECT_EQ(input.axisRaw("Vertical"), 1.0f);
    EXPECT_EQ(input.axis("Unknown"), 0.0f);
}

// With a time scale of 0 no game time passes, so the smoothing has to run on unscaled time for
// menus to stay usable.
TEST_F(InputTest, AxesStillMoveWhileTheGameIsPaused) {
    world.setTimeScale(0.0);
    input.keyDown("Up");
    frame();
    EXPECT_GT(input.axis("Vertical"), 0.0f);
}

// Like injected events, the releases show at the next frame. Keys and buttons get a normal up
// edge, but a touch ends as Canceled and not Ended, which lets a reader tell a cut-off touch from
// a lifted finger.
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

// Counts the presses and releases of pointer button 0 (or of Space) that the physics steps and the
// frame updates read, and the step count at each read.
class EdgeReader final : public engine::Component {
    ENGINE_COMPONENT(EdgeReader)
public:
    // -1 marks an edge that was never read. If an edge is read twice, the count shows it and the
    // step number is that of the last read.
    struct Reads {
        int downs = 0, ups = 0;
        std::int64_t downAt = -1, upAt = -1;  // fixedStepCount when read
    };
    bool useKey = false;
    Reads inSteps, inFrames;

protected:
    void onFixedUpdate() override { read(inSteps); }
    void onUpdate() override { read(inFrames); }

private:
    // Steps and updates ask the same Input getters, so the service has to answer by who is asking:
    // a press in a frame without a step must still be there for a later step, yet be gone for the
    // next update.
    void read(Reads& r) {
        const engine::Input& in = *world().findService<engine::Input>();
        const std::int64_t step = world().time().fixedStepCount;
        // The comma keeps both assignments under the if, so the count and the step number change
        // together.
        if (useKey ? in.keyWentDown("Space") : in.pointerWentDown(0)) ++r.downs, r.downAt = step;
        if (useKey ? in.keyWentUp("Space") : in.pointerWentUp(0)) ++r.ups, r.upAt = step;
    }
};

// Frames of 1/60 s against steps of 0.02 s: five frames in six run one step and one runs none, so
// where the press lands decides whether a step follows in the same frame. A first frame of
// phase/3000 s shifts the frames through 60 offsets across one step. Each press and release must
// be read once by the updates and once by the first step after the frame that applied it, also
// when both come in the same frame or in back-to-back frames.
TEST(InputStepEdges, EveryPressAndReleaseIsReadOnceByTheFramesAndOnceByTheNextStepAtAll60Phases) {
    // Builds a fresh world for each of the 480 combinations, so no edge or leftover step time
    // carries over from one to the next.
    for (bool useKey : {false, true}) {
        for (int gapFrames : {0, 1, 2, 5}) {
            for (int phase = 0; phase < 60; ++phase) {
                SCOPED_TRACE(testing::Message() << (useKey ? "key" : "pointer") << " gap " << gapFrames << " phase " << phase);
                engine::World world;
                engine::Input& input = world.addService<engine::Input>();
                auto* reader = world.createObject("reader")->addComponent<EdgeReader>();
                reader->useKey = useKey;
                world.step(phase * world.time().fixedDeltaTime / 60.0);

                std::int64_t stepsAtPress = -1, stepsAtRelease = -1;
                // The latest release comes at frame 7 with a gap of 5, which leaves four more
                // frames for a step to read it and for a wrong second read to show up.
                for (int frame = 0; frame < 12; ++frame) {
                    if (frame == 2) useKey ? input.keyDown("Space") : input.pointerDown(1, 1, 0);
                    // With a gap of 0 both injections happen before the same world.step, the press
                    // first.
                    if (frame == 2 + gapFrames) useKey ? input.keyUp("Space") : input.pointerUp(1, 1, 0);
                    world.step(1.0 / 60.0);
                    if (frame == 2) stepsAtPress = world.time().fixedStepCount;
                    if (frame == 2 + gapFrames) stepsAtRelease = world.time().fixedStepCount;
                }
                EXPECT_EQ(reader->inFrames.downs, 1);
                EXPECT_EQ(reader->inFrames.ups, 1);
                EXPECT_EQ(reader->inSteps.downs, 1);
                EXPECT_EQ(reader->inSteps.ups, 1);
                // stepsAtPress is taken after the press's frame has finished, and the count read
                // inside a step includes that step. One more therefore means the very next step,
                // neither one from that same frame nor a later one.
                EXPECT_EQ(reader->inSteps.downAt, stepsAtPress + 1);
                EXPECT_EQ(reader->inSteps.upAt, stepsAtRelease + 1);
            }
        }
    }
}

// While paused, frames still run updates but no steps, so nothing on the step side picks up the
// click. The six frames after the pause cover 0.1 s, enough for several steps, and none of them
// may see an edge whose button has long been let go.
TEST(InputStepEdges, APressWhilePausedIsNotReplayedByTheFirstStepAfterThePause) {
    engine::World world;
    engine::Input& input = world.addService<engine::Input>();
    auto* reader = world.createObject("reader")->addComponent<EdgeReader>();
    world.step(1.0 / 60.0);
    world.setTimeScale(0.0);
    input.pointerDown(1, 1, 0);
    world.step(1.0 / 60.0);
    input.pointerUp(1, 1, 0);
    world.step(1.0 / 60.0);
    EXPECT_EQ(reader->inFrames.downs, 1);  // the pause menu hears the click
    EXPECT_EQ(reader->inFrames.ups, 1);
    world.setTimeScale(1.0);
    for (int i = 0; i < 6; ++i) world.step(1.0 / 60.0);
    EXPECT_EQ(reader->inSteps.downs, 0);
    EXPECT_EQ(reader->inSteps.ups, 0);
    EXPECT_FALSE(input.pointerHeld(0));
}

// Names are case-sensitive, so "a" and "space" are refused, and the function keys run from F1 to
// F12.
TEST(InputKeyNames, KnowsLettersDigitsArrowsAndFunctionKeysOnly) {
    for (const char* name : {"A", "Z", "0", "9", "Space", "Left", "Escape", "Return", "F1", "F12", "LeftShift"})
        EXPECT_TRUE(engine::Input::isKnownKey(name)) << name;
    for (const char* name : {"", "a", "space", "F0", "F13", "Jump", "AA"})
        EXPECT_FALSE(engine::Input::isKnownKey(name)) << name;
}

}  // namespace
