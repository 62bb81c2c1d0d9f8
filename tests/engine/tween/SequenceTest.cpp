/*
 * Checks how a Sequence plays nested tweens, intervals, callbacks and other sequences on one
 * timeline, and what looping, completing, killing or losing a target does to them. Tests build a
 * sequence on the fixture's tweens, run frames of 0.25 s and compare the object's local x with a
 * journal that the note() callbacks fill in call order. Durations are multiples of the frame, so
 * positions can be compared exactly. A sequence has to be built before its first frame, as later
 * additions are refused.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Vector3;

class SequenceTest : public TweenFixture {
protected:
    // A linear tween of the object's local x to `x` over `seconds` that notes its start and end.
    engine::Tween moveX(float x, float seconds, std::string name) {
        return tweens.localMoveX(transform(), x, seconds).setEase(Ease::Linear)
            .onStart(note(name + ".start")).onComplete(note(name + ".end"));
    }
    // Runs frames until the sequence dies (at most `limit`), writing "@<seconds>" before each
    // frame's notes so the journal shows when things happened.
    void runNoting(const engine::Sequence& s, int limit = 40) {
        for (int i = 1; i <= limit && s.isActive(); ++i) {
            // Marks where this frame's notes begin, so the time can be put in front of them; a
            // frame without notes leaves no time.
            const std::size_t before = journal.size();
            frames(1);
            // std::to_string writes six decimals, so "0.250000" is cut to "0.25". Below 10 s this
            // keeps two decimals.
            if (journal.size() != before)
                journal.insert(journal.begin() + static_cast<long>(before), "@" + std::to_string(i * kFrame).substr(0, 4));
        }
    }
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksHappenInTimeOrder) {
    float alpha = 1.0f;
    engine::Sequence s = tweens.sequence(object);
    // The timeline in seconds: a runs 0 to 0.5 and the joined fade starts with it at 0. The
    // interval fills 0.5 to 0.75, the callback sits at 0.75 and b runs 0.75 to 1.25. The inserted
    // tween covers 0.25 to 0.5 and moves nothing else, so the total is 1.25.
    s.append(moveX(1.0f, 0.5f, "a"))
        .join(tweens.to(object, [&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 0.25f).onComplete(note("fade.end")))
        .appendInterval(0.25f)
        .appendCallback(note("call"))
        .append(moveX(3.0f, 0.5f, "b"))
        .insert(0.25f, tweens.value(object, 0.0f, 1.0f, 0.25f).onComplete(note("inserted.end")))
        .insertCallback(0.0f, note("first"))
        .onComplete(note("seq.end"));
    EXPECT_DOUBLE_EQ(s.duration(), 1.25);
    runNoting(s);
    EXPECT_EQ(journal, (std::vector<std::string>{
        "@0.25", "a.start", "fade.end", "first",  // items at one time run in the order added
        "@0.50", "a.end", "inserted.end",
        "@0.75", "call", "b.start",
        "@1.25", "b.end", "seq.end"}));
    EXPECT_EQ(transform().localPosition().x, 3.0f);
    EXPECT_EQ(alpha, 0.0f);
}

TEST_F(SequenceTest, NestedTweenTakesItsStartValueWhenTheSequenceReachesIt) {
    engine::Sequence s = tweens.sequence(object).append(moveX(2.0f, 0.5f, "a")).append(moveX(4.0f, 0.5f, "b"));
    // 0.75 s in, b is half done. Had it taken its start value when it was built, at x = 0, the
    // result would be 2 instead of 3.
    frames(3);
    EXPECT_EQ(transform().localPosition().x, 3.0f);  // halfway from 2, where the first one ended
    frames(1);
    EXPECT_EQ(transform().localPosition().x, 4.0f);
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, RestartLoopsReplayValuesAndCallbacks) {
    engine::Sequence s = tweens.sequence(object).append(moveX(2.0f, 0.5f, "a")).appendCallback(note("call")).setLoops(2);
    frames(2);
    EXPECT_EQ(transform().localPosition().x, 0.0f);  // the end of a loop is the start of the next
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.end", "call"}));
    frames(1);
    EXPECT_EQ(transform().localPosition().x, 1.0f);
    frames(1);
    // The second loop repeats a.end and the callback but not a.start: a nested tween reports its
    // start once over all loops.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.end", "call", "a.end", "call"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, YoyoLoopPlaysTheTimelineBackward) {
    tweens.sequence(object).append(moveX(2.0f, 0.5f, "a")).append(moveX(4.0f, 0.5f, "b")).setLoops(2, LoopType::Yoyo);
    // Both tweens cover 2 units in two frames, so each frame moves x by 1: four frames up to 4,
    // then b and a are played backward to 0.
    const std::vector<float> expected{1, 2, 3, 4, 3, 2, 1, 0};
    for (float x : expected) {
        frames(1);
        EXPECT_EQ(transform().localPosition().x, x);
    }
}

TEST_F(SequenceTest, CompleteRunsEverythingItJumpsOverOnce) {
    engine::Sequence s = tweens.sequence(object)
        .append(moveX(2.0f, 0.5f, "a"))
        .appendCallback(note("call"))
        .append(moveX(4.0f, 0.5f, "b"))
        .onComplete(note("seq.end"))
        .onKill(note("seq.kill"));
    // One frame lets a start, and clearing the journal then leaves only what complete() itself
    // causes.
    frames(1);
    journal.clear();
    s.complete();
    // The first call has ended and killed the sequence, so this one must add nothing; seq.end and
    // seq.kill appear once.
    s.complete();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.end", "call", "b.start", "b.end", "seq.end", "seq.kill"}));
    EXPECT_EQ(transform().localPosition().x, 4.0f);
}

TEST_F(SequenceTest, CompletingFromItsOwnCallbackLeavesEverythingAtTheEnd) {
    engine::Sequence s = tweens.sequence(object);
    // The callback completes the sequence while the sequence is still walking its items. The items
    // after it have to be brought to their ends, each with one end note, at 0.5 s instead of 1 s.
    s.append(moveX(2.0f, 0.5f, "a")).appendCallback([&] { s.complete(); }).append(moveX(4.0f, 0.5f, "b"))
        .join(tweens.scale(transform(), 3.0f, 0.5f).setEase(Ease::Linear)).onComplete(note("seq.end"));
    frames(2);
    EXPECT_EQ(transform().localPosition().x, 4.0f);
    EXPECT_EQ(transform().localScale(), Vector3(3.0f));
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.end", "b.start", "b.end", "seq.end"}));
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, KillStopsTheNestedTweensWithoutTheirCallbacks) {
    engine::Tween inner = moveX(2.0f, 1.0f, "a");
    engine::Sequence s = tweens.sequence(object).append(inner).appendCallback(note("call"));
    frames(1);
    journal.clear();
    s.kill();
    frames(4);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(inner.isActive());
    // A quarter of the way to 2, where the last frame left it: kill() neither jumps to the end nor
    // goes back.
    EXPECT_EQ(transform().localPosition().x, 0.5f);
}

TEST_F(SequenceTest, NestedSequencePlaysAsOneItem) {
    engine::Sequence inner = tweens.sequence(object).append(moveX(1.0f, 0.25f, "a")).append(moveX(2.0f, 0.25f, "b"));
    // The inner sequence counts as one item of 0.5 s, so the callback falls at 0.5 s and c runs
    // from there to 1 s.
    tweens.sequence(object).append(inner).appendCallback(note("after")).append(moveX(0.0f, 0.5f, "c"));
    frames(2);
    EXPECT_EQ(transform().localPosition().x, 2.0f);
    frames(2);
    EXPECT_EQ(transform().localPosition().x, 0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.start", "a.end", "b.start", "b.end", "after", "c.start", "c.end"}));
}

TEST_F(SequenceTest, NestedTweenOfADestroyedTargetIsSkippedWhileTheRestPlaysOn) {
    engine::Object* doomed = world.createObject("Doomed");
    // Both callbacks leave the same note, so either an update or a completion after the target has
    // gone would show in the journal.
    engine::Tween onDoomed = tweens.localMoveX(doomed->transform(), 5.0f, 1.0f).onUpdate(note("doomed")).onComplete(note("doomed"));
    tweens.sequence(object).append(onDoomed).join(moveX(1.0f, 1.0f, "a")).appendCallback(note("call"));
    world.destroy(doomed);
    frames(1);  // still there for this frame's walk; gone at its end
    journal.clear();
    frames(3);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.end", "call"}));
}

TEST_F(SequenceTest, SequenceOfADestroyedTargetStopsSilently) {
    engine::Object* owner = world.createObject("Owner");
    // Here the sequence's own target is destroyed, not the object that the nested tween moves. The
    // sequence ends with no note at all, not even from onKill.
    engine::Sequence s = tweens.sequence(owner).append(moveX(1.0f, 1.0f, "a")).appendCallback(note("call")).onKill(note("kill"));
    frames(1);
    journal.clear();
    world.destroy(owner);
    frames(6);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(s.isActive());
}

TEST_F(SequenceTest, RefusesTweensThatCannotBeNested) {
    engine::LogCapture logs;
    // Three tweens are refused below: one that has already run a frame, one that was killed, and
    // the sequence itself. Each refusal logs one message and adds nothing to the duration.
    engine::Tween started = moveX(1.0f, 1.0f, "started");
    frames(1);
    engine::Tween dead = moveX(1.0f, 1.0f, "dead");
    dead.kill();
    engine::Sequence s = tweens.sequence(object);
    s.append(started).append(dead).append(s);
    EXPECT_EQ(logs.count("can't be added"), 3);
    EXPECT_DOUBLE_EQ(s.duration(), 0.0);
    // The interval keeps the sequence unfinished after one frame, so the next append is refused
    // because it has started and not because it is over.
    s.appendInterval(1.0f);
    frames(1);
    s.append(moveX(1.0f, 1.0f, "late"));  // the sequence has started
    EXPECT_EQ(logs.count("built before it starts"), 1);
}

}  // namespace
