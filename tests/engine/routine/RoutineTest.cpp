/*
 * Starts coroutines and delayed calls on a component, then steps a world in frames of 1/60 s to
 * see when each one resumes. Runner's routines append words to its log around their waits, so the
 * log shows both the order and the number of resumptions. Starting a routine already runs it to
 * its first wait; after that, progress comes from world.step, which is why the tests count frames
 * from the start call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/World.h"

namespace {

class Runner : public engine::Component {
    ENGINE_COMPONENT(Runner)
public:
    std::vector<std::string> log;

    engine::Routine scaled(double seconds) {
        co_await engine::waitSeconds(seconds);
        log.push_back("scaled");
    }
    engine::Routine real(double seconds) {
        co_await engine::waitRealSeconds(seconds);
        log.push_back("real");
    }
    // The tick is logged before the wait, so starting the routine gives one entry and n frames
    // give n more. It has no end of its own and runs until it is stopped or its owner is disabled
    // or destroyed.
    engine::Routine ticker() {
        for (;;) {
            log.push_back("tick");
            co_await engine::nextFrame();
        }
    }
    engine::Routine child() {
        co_await engine::waitSeconds(0.05);
        log.push_back("child");
    }
    engine::Routine parent() {
        log.push_back("parent-start");
        co_await child();
        log.push_back("parent-end");
    }
    // The pointer is captured, not the value, so each check reads the caller's current flag. The
    // flag has to outlive the routine.
    engine::Routine waitForFlag(const bool* flag) {
        co_await engine::waitUntil([flag] { return *flag; });
        log.push_back("flag");
    }
};

class RoutineTest : public testing::Test {
protected:
    void SetUp() override { runner = world.createObject("R")->addComponent<Runner>(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    engine::World world;
    Runner* runner = nullptr;
};

TEST_F(RoutineTest, ScaledWaitsStallAtTimeScaleZeroWhileRealWaitsRunOn) {
    runner->startRoutine(runner->scaled(0.5));
    runner->startRoutine(runner->real(0.5));
    world.setTimeScale(0.0);
    // The 40 steps count as real time even at time scale zero, so the real wait of 0.5 s ends
    // while the scaled one has not advanced at all.
    frames(40);  // 0.67 s of real time
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real"}));
    world.setTimeScale(1.0);
    frames(29);
    EXPECT_EQ(runner->log.size(), 1u);  // 29/60 s of game time: not yet
    // This brings game time to 31/60 s, about 0.517 s. Going one frame past 30/60 keeps the result
    // clear of rounding at exactly 0.5 s.
    frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, RoutineRunsAtOnceToItsFirstWaitAndThenOncePerFrame) {
    runner->startRoutine(runner->ticker(), "ticker");
    EXPECT_EQ(runner->log.size(), 1u);
    frames(3);
    EXPECT_EQ(runner->log.size(), 4u);
    runner->stopRoutine("ticker");
    frames(3);
    EXPECT_EQ(runner->log.size(), 4u);
    EXPECT_FALSE(runner->isRoutineRunning("ticker"));
}

TEST_F(RoutineTest, RoutineStopsWhenItsOwnerIsDisabledOrDestroyed) {
    runner->startRoutine(runner->ticker());
    runner->setEnabled(false);
    frames(2);
    EXPECT_EQ(runner->log.size(), 1u);

    auto* other = world.createObject("O")->addComponent<Runner>();
    auto handle = other->startRoutine(other->ticker());
    world.destroy(&other->object());
    frames(2);
    EXPECT_FALSE(handle.running());
    // The count covers the whole world, so it also shows that the routine of the disabled runner
    // was dropped and not merely paused.
    EXPECT_EQ(world.routines().runningCount(), 0u);
}

class StartsInCreation : public Runner {
    ENGINE_COMPONENT(StartsInCreation)
protected:
    void onCreated() override { startRoutine(ticker()); }
};

TEST_F(RoutineTest, RoutineMayStartInTheCreationStepButNotOnAHiddenObject) {
    auto* early = world.createObject("E")->addComponent<StartsInCreation>();
    EXPECT_EQ(early->log.size(), 1u);
    engine::Object* hidden = world.createObject("H");
    hidden->setActive(false);
    auto* r = hidden->addComponent<Runner>();
    // A refused start still returns a handle, one that is not running, and the body is not
    // entered: the log lacks even the tick that comes before the first wait.
    EXPECT_FALSE(r->startRoutine(r->ticker()).running());
    EXPECT_TRUE(r->log.empty());
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesWhenTheChildEnds) {
    runner->startRoutine(runner->parent());
    // Two frames are 0.033 s, short of the child's 0.05 s; four are 0.067 s, past it. The parent
    // stays suspended in between, so "parent-end" can only follow "child".
    frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-start"}));
    frames(2);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"parent-start", "child", "parent-end"}));
}

TEST_F(RoutineTest, ConditionWaitIsCheckedOnceAFrame) {
    bool flag = false;
    runner->startRoutine(runner->waitForFlag(&flag));
    frames(3);
    EXPECT_TRUE(runner->log.empty());
    flag = true;
    frames(1);
    EXPECT_EQ(runner->log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, DelayedCallsFireOnGameTimeRepeatAndCancelByName) {
    int once = 0, repeats = 0;
    runner->invoke("once", 0.1, [&] { ++once; });
    runner->invokeRepeating("rep", 0.0, 0.25, [&] { ++repeats; });
    frames(5);  // 0.083 s
    EXPECT_EQ(once, 0);
    frames(1);  // 0.1 s
    EXPECT_EQ(once, 1);
    frames(30);  // 0.6 s: fired at 0, 0.25, 0.5
    EXPECT_EQ(repeats, 3);
    runner->cancelInvoke("rep");
    // These frames take game time to 1.1 s, past the calls that would have come at 0.75 and 1.0 s.
    frames(30);
    EXPECT_EQ(repeats, 3);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(runner->isInvoking("rep"));
}

TEST_F(RoutineTest, DelayedCallOfADestroyedOwnerNeverRuns) {
    bool ran = false;
    runner->invoke("later", 0.1, [&] { ran = true; });
    world.destroy(&runner->object());
    frames(20);
    EXPECT_FALSE(ran);
}

}  // namespace
