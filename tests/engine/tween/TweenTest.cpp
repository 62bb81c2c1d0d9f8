/*
 * Steps a world by hand and checks tween values, callback order and handle state after a known
 * number of frames. The fixture's linear() tween adds 0.25 to value per quarter-second frame, so
 * one run takes four frames. Callbacks write to the shared journal, which shows both their order
 * and that a callback did not run. The last test builds its own worlds with 1/60 s frames, and a
 * component in them makes a short tween at a chosen point of the frame and records when it ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace {

using engine::Ease;
using engine::LoopType;

class TweenTest : public TweenFixture {};

// The fourth frame both moves the value to its end and finishes the tween, so a fourth "update"
// comes before "complete", and the automatic kill adds "kill" in the same frame.
TEST_F(TweenTest, FirstMovesInTheFrameAfterItWasMadeAndRunsItsCallbacksInOrder) {
    engine::Tween t = linear().onStart(note("start")).onUpdate(note("update")).onComplete(note("complete")).onKill(note("kill"));
    EXPECT_EQ(value, 0.0f);
    frames(1);
    EXPECT_EQ(value, 0.25f);
    frames(3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "update", "update", "update", "update", "complete", "kill"}));
    EXPECT_FALSE(t.isActive());  // auto-kill is on by default
}

// The extra frame first puts the clock at 0.25 s. A tween timed from the start of the world would
// read 0.5 at the end instead of 0.25.
TEST_F(TweenTest, TweenMadeDuringAFrameWaitsForTheNextOneLikeARoutine) {
    frames(1);
    linear();
    frames(1);
    EXPECT_EQ(value, 0.25f);  // one whole frame after it was made
}

TEST_F(TweenTest, DelayHoldsTheStartAndTheStartValueIsReadWhenItEnds) {
    linear(1.0f, 1.0f).setDelay(0.5f).onStart(note("start"));
    frames(1);
    value = 0.5f;  // changed during the delay: the tween starts from here
    // This frame uses up the last of the 0.5 s delay, so onStart runs but no time is left to move.
    // The remaining way is 0.5 to 1.0 over the full second, which gives 0.5 + 0.5 * 0.5 = 0.75 two
    // frames later.
    frames(1);
    EXPECT_EQ(journal, std::vector<std::string>{"start"});
    EXPECT_EQ(value, 0.5f);
    frames(2);
    EXPECT_FLOAT_EQ(value, 0.75f);
    frames(2);
    EXPECT_EQ(value, 1.0f);
}

// The ease is fixed when the tween is made: changing the default before the first frame does not
// touch the earlier tween. At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InCubic gives 0.5 *
// 0.5 * 0.5 = 0.125. The default is shared by the whole program, so the fixture resets it around
// each test.
TEST_F(TweenTest, UnnamedEaseIsTheProgramWideDefault) {
    // The tweens hold references to these locals and are still running when the body ends, so the
    // world must not be stepped after that.
    float a = 0.0f, b = 0.0f;
    tweens.to(object, [&] { return a; }, [&](float v) { a = v; }, 1.0f, 1.0f);
    engine::setDefaultEase(Ease::InCubic);
    tweens.to(object, [&] { return b; }, [&](float v) { b = v; }, 1.0f, 1.0f);
    frames(2);
    EXPECT_FLOAT_EQ(a, 0.75f);   // OutQuad, the default when it was made
    EXPECT_FLOAT_EQ(b, 0.125f);  // InCubic
}

struct LoopCase {
    std::string name;
    // A count of -1 loops without end.
    int loops;
    LoopType type;
    std::vector<float> everyOtherFrame;  // value after 2, 4, 6, ... quarter-second frames
    // False where the listed frames reach the end of the last loop and auto-kill has ended the
    // tween.
    bool activeAfter;
};

class TweenLoopTest : public TweenFixture, public testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoopTest, ValuesFollowTheLoopType) {
    const LoopCase& c = GetParam();
    engine::Tween t = linear().setLoops(c.loops, c.type);
    // Each entry is two frames, half of a one-second loop, so the length of the list also sets how
    // long the case runs.
    for (std::size_t i = 0; i < c.everyOtherFrame.size(); ++i) {
        frames(2);
        EXPECT_FLOAT_EQ(value, c.everyOtherFrame[i]) << "after " << (i + 1) * 0.5 << " s";
    }
    EXPECT_EQ(t.isActive(), c.activeAfter);
}

// On a loop boundary the value already belongs to the next loop: Restart reads 0 after 1 s, and 1
// after 2 s because no loop follows. Incremental starts each loop where the last one ended, so
// three loops of 0 to 1 finish at 3. The name becomes part of the test name, so it must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoopTest, testing::Values(
    LoopCase{"RestartJumpsBackToTheStart", 2, LoopType::Restart, {0.5f, 0.0f, 0.5f, 1.0f}, false},
    LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f}, false},
    LoopCase{"YoyoOddCountEndsAtTheEnd", 3, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f}, false},
    LoopCase{"IncrementalCarriesOn", 3, LoopType::Incremental, {0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f}, false},
    LoopCase{"ForeverNeverEnds", -1, LoopType::Yoyo, {0.5f, 1.0f, 0.5f, 0.0f, 0.5f, 1.0f, 0.5f, 0.0f}, true}),
    [](const auto& info) { return info.param.name; });

TEST_F(TweenTest, UnscaledRunsAtTimeScaleZeroWhileScaledFreezes) {
    float scaled = 0.0f, unscaled = 0.0f;
    tweens.to(object, [&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
    tweens.to(object, [&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 1.0f)
        .setEase(Ease::Linear).setUnscaled();
    world.setTimeScale(0.0);
    frames(2);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 0.5f);
    // At half speed two frames add 0.25 s of scaled time but 0.5 s of real time. Nothing is caught
    // up from the frozen frames.
    world.setTimeScale(0.5);
    frames(2);
    EXPECT_EQ(scaled, 0.25f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, KillWithoutCompletingNeverRunsOnComplete) {
    engine::Tween t = linear().onComplete(note("complete")).onKill(note("kill"));
    frames(2);
    t.kill();
    // The second kill finds a dead handle and does nothing, so "kill" is noted once. The four
    // frames after it would have finished the tween had it lived.
    t.kill();
    frames(4);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(journal, std::vector<std::string>{"kill"});
    EXPECT_FALSE(t.isActive());
}

TEST_F(TweenTest, KillWithCompletingRunsOnCompleteOnceAndLandsOnTheEnd) {
    engine::Tween t = linear().onComplete(note("complete")).onKill(note("kill"));
    frames(1);
    // The value jumps from 0.25 to the end without another frame, and "complete" is noted before
    // "kill".
    t.kill(true);
    t.kill(true);
    frames(4);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheLastLoopEvenBeforeItStarted) {
    // An odd number of yoyo loops ends at the far value, so the result is 1; two loops would end
    // at 0. No frame is stepped, yet complete() skips the 5 s delay and still runs onStart first.
    engine::Tween t = linear().setLoops(3, LoopType::Yoyo).setDelay(5.0f).onStart(note("start")).onComplete(note("complete"));
    t.complete();
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "complete"}));
    EXPECT_FALSE(t.isActive());

    engine::Tween forever = linear().setLoops(-1);
    forever.complete();  // an endless tween has no end to jump to
    EXPECT_TRUE(forever.isActive());
}

TEST_F(TweenTest, PausePlayRestartAndRewind) {
    // Auto-kill is off because the handle is used again after the tween completes.
    engine::Tween t = linear().setAutoKill(false).onStart(note("start"));
    frames(2);
    t.pause();
    EXPECT_FALSE(t.isPlaying());
    frames(2);
    EXPECT_EQ(value, 0.5f);
    EXPECT_DOUBLE_EQ(t.elapsed(), 0.5);
    t.play();
    frames(2);
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(t.isComplete());
    EXPECT_TRUE(t.isActive());  // auto-kill off: it stays, complete
    EXPECT_FALSE(t.isPlaying());

    // Restart goes back to the start value read the first time, 0, and not to the 1 that the value
    // holds now. It does not run onStart again, so the journal has a single "start" at the end.
    t.restart();
    EXPECT_EQ(value, 0.0f);
    frames(1);
    EXPECT_EQ(value, 0.25f);
    t.rewind();
    EXPECT_EQ(value, 0.0f);
    frames(2);
    EXPECT_EQ(value, 0.0f);  // rewound tweens wait paused
    EXPECT_EQ(journal, std::vector<std::string>{"start"});
    EXPECT_DOUBLE_EQ(t.duration(), 1.0);
}

TEST_F(TweenTest, RelativeAndFrom) {
    value = 2.0f;
    // The end is counted from the start value: 2 + 3 = 5.
    linear(3.0f).setRelative();
    frames(4);
    EXPECT_EQ(value, 5.0f);

    value = 2.0f;
    // With from() the given value is the start and the current value the end, so this runs from 10
    // down to 2 and is at 6 halfway.
    linear(10.0f).from();
    EXPECT_EQ(value, 10.0f);  // at the from value at once
    frames(2);
    EXPECT_EQ(value, 6.0f);
    frames(2);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, IntegerTweenRoundsToTheNearestWholeNumber) {
    int shown = 3;
    // After a quarter, 3 + 7 * 0.25 = 4.75. Cutting off the fraction would show 4.
    tweens.to(object, [&] { return shown; }, [&](int v) { shown = v; }, 10, 1.0f).setEase(Ease::Linear);
    frames(1);
    EXPECT_EQ(shown, 5);  // 4.75
    frames(3);
    EXPECT_EQ(shown, 10);
}

// The getter and setter hold a raw pointer to the component; under the sanitizers any call after
// the component is freed is a failure.
class Dial : public engine::Component {
    ENGINE_COMPONENT(Dial)
public:
    template <class F>
    static void describe(F&) {}
    float angle = 0.0f;
};

// One tween targets a component and the other the transform of the same object, so both kinds of
// target are covered by a single destroy.
TEST_F(TweenTest, TweenOfADestroyedTargetStopsSilentlyAndItsHandleGoesDead) {
    Dial* dial = object->addComponent<Dial>();
    engine::Tween onDial = tweens.to(dial, [dial] { return dial->angle; }, [dial](float a) { dial->angle = a; }, 90.0f, 1.0f)
        .onUpdate(note("update")).onComplete(note("complete")).onKill(note("kill"));
    engine::Tween onTransform = tweens.move(transform(), {5, 0, 0}, 1.0f).onKill(note("kill"));
    frames(1);
    journal.clear();
    world.destroy(object);
    frames(1);  // destroyed at the end of this frame
    // The object still lives during the frame that destroys it, so that frame may write notes.
    // Only what comes after it counts.
    journal.clear();
    // Two seconds, twice the length of the tweens, so a survivor would have updated and completed
    // by now.
    frames(8);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(onDial.isActive());
    EXPECT_FALSE(onTransform.isActive());
    // If these calls reached the tweens they would run the setter on a freed component and write
    // notes.
    onDial.complete();
    onTransform.kill(true);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(tweens.activeCount(), 0u);
}

TEST_F(TweenTest, StaleHandleDoesNotReachATweenThatReusedTheSlot) {
    engine::Tween old = linear().onKill(note("old killed"));
    old.kill();
    journal.clear();
    frames(1);  // the slot is given back after the walk
    float other = 0.0f;
    engine::Tween fresh = tweens.to(object, [&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f).onKill(note("fresh killed"));
    // Each call would leave a trace on the new tween: a note from kill, a stopped tween from
    // pause, a finished one from complete.
    old.kill();
    old.pause();
    old.complete();
    EXPECT_FALSE(old.isActive());
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(old == fresh);
}

TEST_F(TweenTest, KillAllOfATargetLeavesOtherTargets) {
    engine::Object* other = world.createObject("Other");
    tweens.move(transform(), {1, 0, 0}, 1.0f).onKill(note("a"));
    tweens.scale(transform(), 2.0f, 1.0f).onKill(note("b"));
    tweens.move(other->transform(), {1, 0, 0}, 1.0f).onKill(note("c"));
    EXPECT_TRUE(tweens.isTweening(&transform()));
    // Tweens are matched by the target pointer. The result is the number killed, and each one's
    // onKill runs before the call returns.
    EXPECT_EQ(tweens.killAll(&transform()), 2);
    EXPECT_FALSE(tweens.isTweening(&transform()));
    EXPECT_TRUE(tweens.isTweening(&other->transform()));
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(TweenTest, CallbacksMayKillTheirOwnTweenAndMakeNewOnes) {
    float second = 0.0f;
    engine::Tween t = linear();
    // The callback is set after the tween is made because it needs the handle. It captures t and
    // second by reference, so both must outlive the frames below.
    t.onUpdate([&] {
        // Frame one gives 0.25 and returns here; frame two gives 0.5, kills the tween and makes
        // the second one.
        if (value < 0.5f) return;
        t.kill();
        tweens.to(object, [&] { return second; }, [&](float v) { second = v; }, 1.0f, 1.0f).setEase(Ease::Linear);
    });
    frames(2);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(second, 0.0f);  // made during the walk: moves from the next frame
    frames(2);
    EXPECT_EQ(value, 0.5f);
    EXPECT_EQ(second, 0.5f);
}

TEST_F(TweenTest, RestartFromOnCompletePlaysAgainInsteadOfBeingAutoKilled) {
    int completions = 0;
    engine::Tween t = linear();
    t.onComplete([&] {
        // Each run takes four frames, so completions fall on frames 4, 8 and 12. The first two
        // restart the tween, and the third leaves it to auto-kill.
        if (++completions < 3) t.restart();
    });
    frames(12);
    EXPECT_EQ(completions, 3);
    EXPECT_FALSE(t.isActive());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, OwnerlessTweenOutlivesScenesAndServiceTeardownRunsNothing) {
    {
        engine::World local;
        // No service was added to this world, so of() provides one, and a second call must return
        // the same one.
        auto& localTweens = engine::Tweens::of(local);
        EXPECT_EQ(&localTweens, &engine::Tweens::of(local));
        // A null target leaves the tween without an owner whose end could stop it.
        engine::Tween t = localTweens.value(nullptr, 0.0f, 1.0f, 1.0f).onKill(note("kill"));
        local.step(0.25);
        EXPECT_TRUE(t.isActive());
        // The world goes away with the tween still running.
    }
    EXPECT_TRUE(journal.empty());
}

TEST_F(TweenTest, ValueTweenIsAWait) {
    // Starts outside the range of 1 to 0, so a setter that never ran cannot pass for a finished
    // tween.
    float seen = -1.0f;
    tweens.value(object, 1.0f, 0.0f, 1.0f, [&](float v) { seen = v; }).setEase(Ease::Linear).onComplete(note("done"));
    frames(2);
    EXPECT_EQ(seen, 0.5f);
    EXPECT_TRUE(journal.empty());
    frames(2);
    EXPECT_EQ(seen, 0.0f);
    EXPECT_EQ(journal, std::vector<std::string>{"done"});
}

TEST_F(TweenTest, ControlsOfANestedTweenAreIgnoredWithAWarning) {
    engine::LogCapture logs;
    engine::Tween inner = linear();
    engine::Sequence s = tweens.sequence(object).append(inner);
    // Once appended, the inner tween is driven by the sequence. Both calls are dropped with one
    // warning each, and the value still reaches 0.5 after two frames.
    inner.kill();
    inner.pause();
    EXPECT_EQ(logs.count("nested in a sequence"), 2);
    frames(2);
    EXPECT_EQ(value, 0.5f);
    EXPECT_TRUE(inner.isPlaying());
    EXPECT_TRUE(s.isPlaying());
}

// Makes a 0.07 s tween at the chosen moment of a frame and notes the game time it was made and
// the game time of the frame whose tween pass completed it.
class ShortTweenMaker final : public engine::Component {
    ENGINE_COMPONENT(ShortTweenMaker)
public:
    enum class When { FixedStep, Update, Routine, LateUpdate };
    When when = When::FixedStep;
    // Allows one tween per arming; maybeMake clears it.
    bool armed = false;
    // Negative until the event has happened, which the test loop relies on.
    double madeAt = -1.0, doneAt = -1.0;

protected:
    void onFixedUpdate() override {
        // Fixed steps have their own clock, so the moment of making is read from it and not from
        // the frame time.
        if (when == When::FixedStep) maybeMake(world().time().fixedTime);
    }
    void onUpdate() override {
        if (when == When::Update) maybeMake(world().time().time);
        if (when == When::Routine && armed) {
            // Cleared here so the next update does not start a second routine. The routine sets it
            // again just before maybeMake, which would otherwise return at once.
            armed = false;
            startRoutine(makeAfterAFrame());
        }
    }
    void onLateUpdate() override {
        if (when == When::LateUpdate) maybeMake(world().time().time);
    }

private:
    engine::Routine makeAfterAFrame() {
        co_await engine::nextFrame();  // resumed among the frame's routines, before the tween pass
        armed = true;
        maybeMake(world().time().time);
    }
    void maybeMake(double now) {
        if (!armed) return;
        armed = false;
        madeAt = now;
        engine::Tweens::of(world()).value(this, 0.0f, 1.0f, 0.07f).onComplete([this] { doneAt = world().time().time; });
    }
};

// Frames of 1/60 s and steps of 0.02 s. A tween made before the frame's tween pass moves in that
// pass, so the time from making it to its end is within one frame of its 0.07 s; made after the
// pass it waits a frame. Each way is tried at 12 frame phases.
TEST(TweenStart, AShortTweenMadeBeforeTheTweenPassEndsWithinOneFrameOfItsLength) {
    using When = ShortTweenMaker::When;
    const std::pair<When, const char*> ways[] = {
        {When::FixedStep, "physics step"}, {When::Update, "update"}, {When::Routine, "routine"}, {When::LateUpdate, "late update"}};
    const double frame = 1.0 / 60.0;
    for (const auto& [when, name] : ways) {
        for (int phase = 0; phase < 12; ++phase) {
            SCOPED_TRACE(testing::Message() << name << ", phase " << phase);
            engine::World world;
            world.addService<engine::Tweens>();
            auto* maker = world.createObject("Maker")->addComponent<ShortTweenMaker>();
            maker->when = when;
            // Frames of 1/60 s and steps of 0.02 s line up every 0.1 s, which is 6 frames or 5
            // steps, so 12 phases go through the pattern twice.
            for (int i = 0; i < phase; ++i) world.step(frame);
            maker->armed = true;
            // The limit of 20 frames, about 0.33 s, turns a tween that never completes into a
            // failed assertion below instead of an endless loop.
            for (int i = 0; i < 20 && maker->doneAt < 0.0; ++i) world.step(frame);
            ASSERT_GE(maker->madeAt, 0.0);
            ASSERT_GE(maker->doneAt, 0.0);
            const double took = maker->doneAt - maker->madeAt;
            if (when == When::LateUpdate) {
                // 0.07 s is 4.2 frames, so the fifth pass completes it.
                EXPECT_NEAR(took, 5 * frame, 1e-9);  // first moved in the next frame's pass
            } else {
                EXPECT_LE(took, 0.07 + frame + 1e-9);
                EXPECT_GE(took, 0.07 - frame - 1e-9);
            }
        }
    }
}

}  // namespace
