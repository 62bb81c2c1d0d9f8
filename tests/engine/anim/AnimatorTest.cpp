/*
 * Builds animation controllers from JSON, steps a world by fixed amounts of time and checks which
 * state the animator is in and how far its clip has run. Most tests share a fixture whose
 * controller is a gun; the condition tests build their own world so that a few parameters alone
 * decide the outcome. Parameters are set between steps and read by the next step, so a check on a
 * transition comes after at least one step. The expected frame numbers follow from clip length,
 * frame rate and animator speed. Loading errors and unknown names are checked through a log
 * capture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

// A gun: idle, a 1.2 s reload entered from anywhere and left at its end, a 0.3 s shot blended in
// over 0.1 s, and a run loop that a bool enters and leaves.
const char* kGun = R"({
  "parameters": [ {"name": "Tri_Huandan", "type": "trigger"}, {"name": "Tri_Kaiqiang", "type": "trigger"},
                  {"name": "Tri_Run", "type": "trigger"}, {"name": "Moving", "type": "bool"} ],
  "defaultState": "Daiji",
  "states": [ {"name": "Daiji", "clip": "idle", "length": 2.0, "loop": true},
              {"name": "Huandan", "clip": "reload", "length": 1.2},
              {"name": "Kaiqiang", "clip": "shot", "length": 0.3},
              {"name": "Run", "clip": "run", "length": 1.0, "loop": true} ],
  "transitions": [
    {"from": "Any State", "to": "Huandan", "conditions": [{"parameter": "Tri_Huandan"}]},
    {"from": "Huandan", "to": "Daiji", "hasExitTime": true, "exitTime": 1.0},
    {"from": "Any State", "to": "Kaiqiang", "duration": 0.1, "conditions": [{"parameter": "Tri_Kaiqiang"}]},
    {"from": "Kaiqiang", "to": "Daiji", "hasExitTime": true, "exitTime": 1.0},
    {"from": "Any State", "to": "Run", "canTransitionToSelf": false, "conditions": [{"parameter": "Tri_Run"}]},
    {"from": "Daiji", "to": "Run", "conditions": [{"parameter": "Moving", "mode": "if"}]},
    {"from": "Run", "to": "Daiji", "hasExitTime": true, "exitTime": 0.5,
     "conditions": [{"parameter": "Moving", "mode": "ifNot"}]} ]
})";

// Gives null when the JSON is not a controller, so the caller must check the result before using
// it.
std::shared_ptr<engine::AnimatorController> controllerFrom(const char* text) {
    return engine::AnimatorController::fromJson(engine::Json::parse(text), "Gun");
}

// Every test gets a fresh world with one animator, so no trigger or state carries over from one
// test to the next.
class AnimatorTest : public testing::Test {
protected:
    // The fatal assertion matters: when SetUp fails this way GoogleTest skips the test body, which
    // would otherwise run without a controller.
    void SetUp() override {
        anim = world.createObject("Gun")->addComponent<engine::Animator>();
        anim->controller = controllerFrom(kGun);
        ASSERT_NE(anim->controller, nullptr);
    }
    // Time moves only through these steps. With the default step 72 calls make 1.2 s, the length
    // of the reload.
    void frames(int n, double seconds = 1.0 / 60.0) {
        for (int i = 0; i < n; ++i) world.step(seconds);
    }
    // During a blend this is still the state being left; the one being entered is in
    // nextStateInfo() until the blend ends.
    std::string state() const { return anim->currentStateInfo().name; }

    engine::World world;
    engine::Animator* anim = nullptr;
};

// One frame rate and animator speed, with the frame count worked out by hand as clip length /
// speed * fps - 1.
struct ReloadCase {
    std::string name;
    double fps;
    float animatorSpeed;
    int lastReloadFrame;  // the reload state is left on the frame after this one
};
// GoogleTest finds this by argument lookup and prints the case's name in failure messages instead
// of its raw bytes.
void PrintTo(const ReloadCase& c, std::ostream* os) { *os << c.name; }
// WithParamInterface adds GetParam() to the existing fixture. TestWithParam would bring in a
// second testing::Test base beside the one AnimatorTest already has.
class AnimatorReloadTest : public AnimatorTest, public testing::WithParamInterface<ReloadCase> {};

// Checks both sides of the boundary: still reloading after lastReloadFrame steps, idle one step
// later. An animator that is one frame early or late fails one of the two halves.
TEST_P(AnimatorReloadTest, ReloadReturnsToIdleOnTheFrameItsClipEnds) {
    const ReloadCase& c = GetParam();
    anim->speed = c.animatorSpeed;
    anim->setTrigger("Tri_Huandan");
    frames(c.lastReloadFrame, 1.0 / c.fps);
    EXPECT_EQ(state(), "Huandan");
    EXPECT_LT(anim->currentStateInfo().normalizedTime, 1.0f);
    frames(1, 1.0 / c.fps);
    EXPECT_EQ(state(), "Daiji");
    // The clip ends exactly on a frame boundary, so no time is left over to carry into idle. The
    // tolerance only takes up rounding from the summed steps.
    EXPECT_NEAR(anim->currentStateInfo().normalizedTime, 0.0f, 1e-4f);
}

// At 30 fps 1.2 s is 36 frames, so 35 is the last one in the reload. Double speed also gives 36
// frames at 60 fps, and half speed stretches the clip to 2.4 s, or 144 frames. The case names
// become part of the test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorReloadTest, testing::Values(
    ReloadCase{"At60Fps", 60.0, 1.0f, 71},        // 1.2 s = 72 frames
    ReloadCase{"At30Fps", 30.0, 1.0f, 35},
    ReloadCase{"DoubleSpeed", 60.0, 2.0f, 35},
    ReloadCase{"HalfSpeed", 60.0, 0.5f, 143}),
    [](const auto& info) { return info.param.name; });

// Pins down the normalized time that code waiting for "90 % done" would see: 64 / 72 is 0.889 and
// 65 / 72 is 0.903.
TEST_F(AnimatorTest, ReloadReachesNinetyPercentAtTheExpectedFrame) {
    anim->setTrigger("Tri_Huandan");
    frames(64);  // 64 / 72 of the clip
    EXPECT_LT(anim->currentStateInfo().normalizedTime, 0.9f);
    frames(1);
    EXPECT_TRUE(anim->currentStateInfo().isName("Huandan"));
    EXPECT_GE(anim->currentStateInfo().normalizedTime, 0.9f);
}

TEST_F(AnimatorTest, TriggerIsConsumedOnceAndAnUnusedOneWaits) {
    anim->setTrigger("Tri_Huandan");
    anim->setTrigger("Tri_Huandan");  // set twice in a frame: still one reload
    frames(1);
    EXPECT_EQ(state(), "Huandan");
    EXPECT_FALSE(anim->getTrigger("Tri_Huandan"));
    // The reload already ran for one frame, so it ends on the 71st of these and the last one is
    // spent in idle. A trigger still waiting would have started a second reload there.
    frames(72);
    EXPECT_EQ(state(), "Daiji");  // not restarted by a second trigger

    // Entering Run by play() leaves the trigger out of it. The three frames reach only 0.05 of the
    // loop, well short of the 0.5 exit time that would leave Run, as Moving is off.
    anim->play("Run");
    anim->setTrigger("Tri_Run");  // Run may not restart itself: the trigger waits
    frames(3);
    EXPECT_EQ(state(), "Run");
    EXPECT_TRUE(anim->getTrigger("Tri_Run"));
    anim->resetTrigger("Tri_Run");
    EXPECT_FALSE(anim->getTrigger("Tri_Run"));
}

// The list includes Huandan itself, because its transition does not set canTransitionToSelf to
// false and so may restart the running reload.
TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateAndMayRestartItsOwn) {
    for (const char* from : {"Daiji", "Kaiqiang", "Run", "Huandan"}) {
        // Starting half way through makes a restart visible: one frame into a new reload is 1 /
        // 72, about 0.014, while a reload that merely went on would be past 0.5.
        anim->play(from, 0.5f);
        anim->setTrigger("Tri_Huandan");
        frames(1);
        EXPECT_EQ(state(), "Huandan") << "from " << from;
        EXPECT_LT(anim->currentStateInfo().normalizedTime, 0.05f) << "from " << from;  // started over
    }
}

TEST_F(AnimatorTest, BlendPlaysTwoClipsForItsDuration) {
    anim->setTrigger("Tri_Kaiqiang");
    frames(5);  // 0.083 s of a 0.1 s blend
    EXPECT_TRUE(anim->isInTransition());
    EXPECT_EQ(anim->playingClipCount(), 2);
    EXPECT_EQ(state(), "Daiji");
    EXPECT_EQ(anim->nextStateInfo().name, "Kaiqiang");
    // The sixth frame brings the blend to 0.1 s, its full duration, and the destination becomes
    // the current state.
    frames(1);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_EQ(anim->playingClipCount(), 1);
    EXPECT_EQ(state(), "Kaiqiang");
    EXPECT_NEAR(anim->currentStateInfo().normalizedTime, 0.1f / 0.3f, 1e-3f);  // it ran during the blend
    EXPECT_TRUE(anim->nextStateInfo().name.empty());
}

// Stops time in the middle of a blend, 0.05 s into 0.1 s, so that both clips have a position that
// could drift.
TEST_F(AnimatorTest, TimeScaleZeroFreezesStatesBlendsAndTriggers) {
    anim->setTrigger("Tri_Kaiqiang");
    frames(3);
    const float source = anim->currentStateInfo().normalizedTime;
    const float destination = anim->nextStateInfo().normalizedTime;
    world.setTimeScale(0.0);
    anim->setTrigger("Tri_Huandan");
    frames(600);
    EXPECT_TRUE(anim->isInTransition());
    // Compared exactly, not within a tolerance: a scaled step of zero must add nothing at all,
    // even over 600 frames.
    EXPECT_EQ(anim->currentStateInfo().normalizedTime, source);
    EXPECT_EQ(anim->nextStateInfo().normalizedTime, destination);
    EXPECT_TRUE(anim->getTrigger("Tri_Huandan"));
    world.setTimeScale(1.0);
    // The reload's transition has no duration, so it is entered at once and no new blend takes the
    // place of the old one.
    frames(1);
    EXPECT_EQ(state(), "Huandan");  // the waiting trigger cuts the blend short
    EXPECT_FALSE(anim->isInTransition());
}

TEST_F(AnimatorTest, LongFrameIsCutAtTheExitTimeOfALoop) {
    // 0.7 is already past the exit time of this loop, which is why the animator has to look ahead
    // to the next one.
    anim->play("Run", 0.7f);
    anim->setBool("Moving", false);
    // Run leaves at its exit time 0.5 of the next loop (1.5): 0.8 s into this 0.9 s step, so
    // Daiji has played 0.1 s of its 2 s by the end of it.
    anim->advance(0.9);
    EXPECT_EQ(state(), "Daiji");
    EXPECT_NEAR(anim->currentStateInfo().normalizedTime, 0.05f, 1e-4f);
}

// The exit time is a moment, not a threshold. Moving turns off at 0.75, after 0.5 has gone by, and
// the transition is not taken late but at 1.5, on the 90th frame.
TEST_F(AnimatorTest, ExitTimeOfALoopWaitsForItsConditionUntilTheNextLoop) {
    anim->play("Run");
    anim->setBool("Moving", true);
    frames(45);  // past 0.5 while still moving: stays
    EXPECT_EQ(state(), "Run");
    anim->setBool("Moving", false);
    frames(44);  // 89 / 60 s: just before 1.5
    EXPECT_EQ(state(), "Run");
    frames(1);
    EXPECT_EQ(state(), "Daiji");
}

// The function sets parameters on a new animator, and expected is the state it must be in one
// frame later.
struct ConditionCase {
    std::string name;
    std::function<void(engine::Animator&)> set;
    std::string expected;
};
void PrintTo(const ConditionCase& c, std::ostream* os) { *os << c.name; }
// Leaves out the gun fixture, since these cases need only a world and the controller built in the
// test.
class AnimatorConditionTest : public testing::TestWithParam<ConditionCase> {};

// The controller names no default state, and the animator starts in Idle, the first one listed.
// Count defaults to 1 so that the notEqual condition fails until a case changes it.
TEST_P(AnimatorConditionTest, ParametersChooseTheTransition) {
    engine::World world;
    auto* anim = world.createObject("O")->addComponent<engine::Animator>();
    anim->controller = engine::AnimatorController::fromJson(engine::Json::parse(R"({
      "parameters": [ {"name": "Flag", "type": "bool"}, {"name": "Speed", "type": "float"},
                      {"name": "Count", "type": "int", "default": 1} ],
      "states": [ {"name": "Idle"}, {"name": "Flagged"}, {"name": "Fast"}, {"name": "Backwards"},
                  {"name": "Three"}, {"name": "None"} ],
      "transitions": [
        {"from": "Idle", "to": "Flagged", "conditions": [{"parameter": "Flag", "mode": "if"}]},
        {"from": "Idle", "to": "Fast", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.5}]},
        {"from": "Idle", "to": "Backwards", "conditions": [{"parameter": "Speed", "mode": "less", "threshold": -0.5}]},
        {"from": "Idle", "to": "Three", "conditions": [{"parameter": "Count", "mode": "equals", "threshold": 3}]},
        {"from": "Idle", "to": "None", "conditions": [{"parameter": "Count", "mode": "notEqual", "threshold": 1},
                                                      {"parameter": "Flag", "mode": "ifNot"}]} ]
    })"), "Conditions");
    // Runs after the controller is assigned, because the parameters it sets are declared there.
    GetParam().set(*anim);
    world.step(1.0 / 60.0);
    EXPECT_EQ(anim->currentStateInfo().name, GetParam().expected);
}

// The order of the transitions decides when several hold. With Count at 3 and Flag off, both Three
// and None are possible, and Three is listed first. Thresholds are strict: 0.5 is not greater than
// 0.5.
INSTANTIATE_TEST_SUITE_P(Animator, AnimatorConditionTest, testing::Values(
    ConditionCase{"DefaultsStay", [](engine::Animator&) {}, "Idle"},
    ConditionCase{"BoolTrue", [](engine::Animator& a) { a.setBool("Flag", true); }, "Flagged"},
    ConditionCase{"FloatAbove", [](engine::Animator& a) { a.setFloat("Speed", 0.6f); }, "Fast"},
    ConditionCase{"FloatAtThresholdIsNotAbove", [](engine::Animator& a) { a.setFloat("Speed", 0.5f); }, "Idle"},
    ConditionCase{"FloatBelow", [](engine::Animator& a) { a.setFloat("Speed", -1.0f); }, "Backwards"},
    ConditionCase{"IntEquals", [](engine::Animator& a) { a.setInteger("Count", 3); }, "Three"},
    ConditionCase{"EarlierTransitionWins", [](engine::Animator& a) { a.setBool("Flag", true); a.setInteger("Count", 3); }, "Flagged"},
    ConditionCase{"AllConditionsMustHold", [](engine::Animator& a) { a.setInteger("Count", 0); a.setBool("Flag", true); }, "Flagged"},
    ConditionCase{"IntNotEqualWithBoolOff", [](engine::Animator& a) { a.setInteger("Count", 0); }, "None"}),
    [](const auto& info) { return info.param.name; });

// One bad entry costs only itself, while JSON that is not an object gives no controller at all.
TEST(AnimatorControllerTest, BadEntriesAreLoggedAndLeftOutAndGarbageGivesNull) {
    engine::LogCapture log;
    auto controller = engine::AnimatorController::fromJson(engine::Json::parse(R"({
      "parameters": [ {"name": "Go", "type": "trigger"}, {"name": "Odd", "type": "colour"} ],
      "states": [ {"name": "A"}, {"name": "B", "length": -1} ],
      "transitions": [ {"from": "A", "to": "Nowhere", "conditions": [{"parameter": "Go"}]},
                       {"from": "A", "to": "B", "conditions": [{"parameter": "Missing"}]},
                       {"from": "A", "to": "B"},
                       {"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]} ]
    })"), "Broken");
    ASSERT_NE(controller, nullptr);
    // The parameter of unknown type is dropped, and only Go is left.
    EXPECT_EQ(controller->parameters().size(), 1u);
    // A negative length is replaced by one second; the state itself is kept.
    EXPECT_EQ(controller->states()[1].lengthSeconds, 1.0f);
    // Three of the four are dropped: one has an unknown target, one an unknown parameter, and one
    // neither a condition nor an exit time to say when it should happen.
    EXPECT_EQ(controller->transitions().size(), 1u);
    EXPECT_TRUE(log.contains("Nowhere"));
    EXPECT_TRUE(log.contains("Missing"));

    EXPECT_EQ(engine::AnimatorController::fromJson(engine::Json::parse("[1, 2]"), "Junk"), nullptr);
    EXPECT_EQ(engine::AnimatorController::load("/nonexistent/Gun.json"), nullptr);
    EXPECT_TRUE(log.contains("Junk"));
}

// Setting the same unknown trigger three times gives one line, so a mistake in per-frame code does
// not flood the log. The trigger used as a bool is not set either, or the step would have entered
// the reload.
TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    engine::LogCapture log;
    for (int i = 0; i < 3; ++i) anim->setTrigger("Tri_Nothing");
    anim->setBool("Tri_Huandan", true);  // a trigger used as a bool
    anim->play("Nowhere");
    frames(1);
    EXPECT_EQ(log.count("Tri_Nothing"), 1);
    EXPECT_EQ(log.count("Tri_Huandan"), 1);
    EXPECT_EQ(log.count("Nowhere"), 1);
    EXPECT_EQ(state(), "Daiji");
}

TEST_F(AnimatorTest, HashesAddressParametersAndStates) {
    anim->setTrigger(engine::Animator::stringToHash("Tri_Huandan"));
    frames(1);
    EXPECT_EQ(anim->currentStateInfo().nameHash, engine::Animator::stringToHash("Huandan"));
    anim->play(engine::Animator::stringToHash("Run"), 0.25f);
    // play() takes effect at once, with no step between the call and the check.
    EXPECT_EQ(state(), "Run");
    EXPECT_FLOAT_EQ(anim->currentStateInfo().normalizedTime, 0.25f);
}

// Disabling drops the playing state but not the parameters, even one set while the object is
// inactive. The default state is back as soon as the object is active, and the trigger is used on
// the next frame.
TEST_F(AnimatorTest, ReenabledAnimatorStartsOverButKeepsItsTriggers) {
    anim->play("Run", 0.5f);
    anim->object().setActive(false);
    anim->setTrigger("Tri_Huandan");
    anim->object().setActive(true);
    EXPECT_EQ(state(), "Daiji");
    frames(1);
    EXPECT_EQ(state(), "Huandan");
}

}  // namespace
