/*
 * Drives engine::Animation with small clips built in code and checks when states play, stop and
 * fire their events. The fixture puts an Animation and a recording receiver on one object, so an
 * event raised by a clip becomes an entry the test can count. Time moves in two ways: frames()
 * steps the whole world by 1/60 s, while other tests hand advance() step sizes of their own.
 * Expected clip times follow from frame counts, so 30 frames are 0.5 s at normal speed. The JSON
 * test at the end needs no world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

// Writes down every event it gets, with the frame it came in.
class EventLog final : public engine::Component, public engine::AnimationEventReceiver {
    ENGINE_COMPONENT(EventLog)
public:
    struct Entry {
        std::string function;
        float argument;
        std::int64_t frame;
    };
    void onAnimationEvent(const std::string& function, const engine::AnimationEventArg& arg) override {
        // The frame is 0 when the object is in no world. The entry is stored before onEvent runs,
        // so a callback that stops the clip still leaves its own event counted.
        entries.push_back({function, arg.floatValue, object().world() ? world().time().frameCount : 0});
        if (onEvent) onEvent(function);
    }
    int count(const std::string& function) const {
        int n = 0;
        for (const auto& e : entries) n += e.function == function ? 1 : 0;
        return n;
    }
    std::vector<Entry> entries;
    std::function<void(const std::string&)> onEvent;
};

std::shared_ptr<engine::AnimationClipData> clipWithEvent(const std::string& name, float length, engine::WrapMode wrap,
                                                          float eventTime) {
    // The event is called "Step" with a default argument, which is the name the pass cases count.
    auto clip = std::make_shared<engine::AnimationClipData>(name, length, wrap);
    clip->addEvent({eventTime, "Step", {}});
    return clip;
}

class AnimationTest : public testing::Test {
protected:
    void SetUp() override {
        engine::Object* o = world.createObject("Enemy");
        anim = o->addComponent<engine::Animation>();
        events = o->addComponent<EventLog>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }

    engine::World world;
    engine::Animation* anim = nullptr;
    EventLog* events = nullptr;
};

struct PassCase {
    std::string name;
    engine::WrapMode wrap;
    float eventTime;          // in a 1 s clip
    float speed;
    std::vector<double> steps;  // seconds handed to advance(), one per frame
    int expectedFires;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }
class AnimationPassTest : public AnimationTest, public testing::WithParamInterface<PassCase> {};

// Parentheses choose the constructor taking a count and a value; 180 steps of 1/60 s make 3 s.
std::vector<double> repeated(double seconds, int count) { return std::vector<double>(count, seconds); }

TEST_P(AnimationPassTest, EventFiresOncePerPass) {
    const PassCase& c = GetParam();
    anim->addClip(clipWithEvent("Walk", 1.0f, c.wrap, c.eventTime), "Walk")->setSpeed(c.speed);
    anim->play("Walk");
    // Calling advance() instead of stepping the world lets a case use a step longer than the clip,
    // such as 10 s at once.
    for (double s : c.steps) anim->advance(s);
    EXPECT_EQ(events->count("Step"), c.expectedFires);
}

// The expected counts follow from the event times the steps cover. A looping step of 2.6 s passes
// 0.5, 1.5 and 2.5 s, so 3 fires; an event at zero fires at 0, 1 and 2 s within 2.5 s. Ping-pong
// over 2 s meets 0.25 on the way out and again at 1.75 s, but touches its turning point at 1 s
// just once. 29 frames reach 0.483 s, short of 0.5.
INSTANTIATE_TEST_SUITE_P(Animation, AnimationPassTest, testing::Values(
    PassCase{"OnceInSmallSteps", engine::WrapMode::Once, 0.5f, 1.0f, repeated(1.0 / 60, 180), 1},
    PassCase{"OnceInOneHugeStep", engine::WrapMode::Once, 0.5f, 1.0f, {10.0, 10.0}, 1},
    PassCase{"OnceLandingExactlyOnTheEvent", engine::WrapMode::Once, 0.5f, 1.0f, {0.5, 0.5, 0.5}, 1},
    PassCase{"EventAtTheStart", engine::WrapMode::Once, 0.0f, 1.0f, repeated(0.25, 8), 1},
    PassCase{"EventAtTheEnd", engine::WrapMode::Once, 1.0f, 1.0f, repeated(0.25, 8), 1},
    PassCase{"NotReachedYet", engine::WrapMode::Once, 0.5f, 1.0f, repeated(1.0 / 60, 29), 0},
    PassCase{"FasterStateReachesItSooner", engine::WrapMode::Once, 0.5f, 2.0f, repeated(1.0 / 60, 15), 1},
    PassCase{"LoopOncePerLoop", engine::WrapMode::Loop, 0.5f, 1.0f, repeated(1.0 / 60, 150), 3},
    PassCase{"LoopHugeStepCountsEachLoop", engine::WrapMode::Loop, 0.5f, 1.0f, {2.6}, 3},
    PassCase{"LoopEventAtZeroFiresEachLoopStart", engine::WrapMode::Loop, 0.0f, 1.0f, repeated(0.1, 25), 3},
    PassCase{"PingPongBothWays", engine::WrapMode::PingPong, 0.25f, 1.0f, repeated(1.0 / 60, 120), 2},
    PassCase{"PingPongTurningPointOnce", engine::WrapMode::PingPong, 1.0f, 1.0f, repeated(0.1, 20), 1},
    PassCase{"ClampForeverOnce", engine::WrapMode::ClampForever, 0.9f, 1.0f, repeated(0.5, 10), 1}),
    [](const auto& info) { return info.param.name; });

TEST_F(AnimationTest, OnceClipStopsAtItsEndAndPlayDoesNotRewindARunningOne) {
    anim->addClip(std::make_shared<engine::AnimationClipData>("Hit", 0.5f), "Hit");
    anim->addClip(std::make_shared<engine::AnimationClipData>("Run", 1.0f, engine::WrapMode::Loop), "Run");
    EXPECT_FLOAT_EQ(anim->state("Hit")->length(), 0.5f);
    ASSERT_TRUE(anim->play("Hit"));
    frames(20);
    anim->play("Hit");  // already playing: goes on
    // A rewind by the second play() would show 0 here. The next 10 frames bring the total to 30,
    // the full 0.5 s, and the clip stops.
    EXPECT_NEAR(anim->state("Hit")->time(), 20.0 / 60.0, 1e-9);
    frames(10);
    EXPECT_FALSE(anim->isPlaying());

    anim->play("Run");
    frames(200);
    EXPECT_TRUE(anim->isPlaying("Run"));
    anim->play("Hit");  // stops the others
    EXPECT_FALSE(anim->isPlaying("Run"));
    EXPECT_TRUE(anim->isPlaying("Hit"));
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());

    engine::LogCapture log;
    // An unknown name makes play() return false and puts that name in the log.
    EXPECT_FALSE(anim->play("Nothing"));
    EXPECT_TRUE(log.contains("Nothing"));
}

TEST_F(AnimationTest, ClipAddedByPathIsNamedAfterItsLastPartAndReplacesTheStateOfThatName) {
    auto* first = anim->addClip(std::make_shared<engine::AnimationClipData>("Enemies/Zombie/Die2", 1.0f));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "Die2");
    // The directory part differs but the last part is again "Die2", so the existing state takes
    // the new clip and its length goes from 1 to 2 s.
    auto* second = anim->addClip(std::make_shared<engine::AnimationClipData>("Other/Die2", 2.0f));
    EXPECT_EQ(second, first);  // same state object, callers may hold it
    EXPECT_EQ(anim->clipCount(), 1);
    EXPECT_FLOAT_EQ(anim->state("Die2")->length(), 2.0f);
    EXPECT_EQ(anim->addClip(std::make_shared<engine::AnimationClipData>("Hit", 0.5f))->name(), "Hit");

    engine::LogCapture log;
    EXPECT_EQ(anim->addClip(nullptr), nullptr);
    // A null clip gives a null state and exactly one log line.
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(AnimationTest, SpeedFromLengthStretchesAStateToTheTimeWanted) {
    auto* jump = anim->addClip(std::make_shared<engine::AnimationClipData>("Jumpxh", 0.8f), "Jumpxh");
    // Speed is clip length over wanted time: 0.8 / 2 = 0.4, and 0.8 s of clip at 0.4 lasts 2 s, or
    // 120 frames. The clip must still play after 119 frames and be stopped after one more.
    jump->setSpeed(jump->length() / 2.0f);  // last 2 s
    anim->play("Jumpxh");
    frames(119);
    EXPECT_TRUE(anim->isPlaying("Jumpxh"));
    frames(1);
    EXPECT_FALSE(anim->isPlaying("Jumpxh"));
}

TEST_F(AnimationTest, EventAddedAtRunTimeCallsItsFunctionOnThisObjectOnly) {
    auto shared = std::make_shared<engine::AnimationClipData>("ShouLei", 1.0f);
    engine::Object* other = world.createObject("Other");
    auto* otherAnim = other->addComponent<engine::Animation>();
    auto* otherEvents = other->addComponent<EventLog>();
    // Both objects share one clip asset, so an event written into the asset instead of the state
    // would also reach the other receiver.
    otherAnim->addClip(shared, "ShouLei");

    engine::AnimationState* s = anim->addClip(shared, "ShouLei");
    engine::AnimationEventArg argument;
    argument.floatValue = 0.25f;
    // Half of the 1 s length puts the event at 0.5 s: 29 frames reach 0.483 s and stay silent, and
    // frame 30 fires it.
    s->addEvent({s->length() * 0.5f, "ShouLeiMove", argument});
    anim->play("ShouLei");
    otherAnim->play("ShouLei");
    frames(29);
    EXPECT_TRUE(events->entries.empty());
    frames(1);  // 0.5 s
    ASSERT_EQ(events->entries.size(), 1u);
    EXPECT_EQ(events->entries[0].function, "ShouLeiMove");
    EXPECT_EQ(events->entries[0].frame, 30);
    EXPECT_FLOAT_EQ(events->entries[0].argument, 0.25f);
    frames(60);
    EXPECT_EQ(events->entries.size(), 1u);
    EXPECT_TRUE(otherEvents->entries.empty());  // the shared clip asset was not changed
    EXPECT_TRUE(shared->events().empty());
}

TEST_F(AnimationTest, DisabledReceiversHearNothing) {
    anim->addClip(clipWithEvent("Walk", 1.0f, engine::WrapMode::Once, 0.1f), "Walk");
    events->setEnabled(false);
    anim->play("Walk");
    // 60 frames cover the whole clip, well past the event at 0.1 s, so silence can only come from
    // the disabled receiver.
    frames(60);
    EXPECT_TRUE(events->entries.empty());
}

TEST_F(AnimationTest, ReceiverThatStopsTheClipDropsTheRestOfThePass) {
    auto clip = std::make_shared<engine::AnimationClipData>("Die", 1.0f);
    clip->addEvent({0.2f, "First", {}});
    clip->addEvent({0.4f, "Second", {}});
    anim->addClip(clip, "Die");
    events->onEvent = [this](const std::string& f) {
        // The stop happens inside the event callback, while advance() is still working through the
        // pass; the event at 0.4 s must then be dropped although the step covers it.
        if (f == "First") anim->stop();
    };
    anim->play("Die");
    anim->advance(1.0);  // both events lie in this one step
    EXPECT_EQ(events->count("First"), 1);
    EXPECT_EQ(events->count("Second"), 0);
}

TEST_F(AnimationTest, TimeScaleZeroFreezesClips) {
    anim->addClip(clipWithEvent("Walk", 1.0f, engine::WrapMode::Once, 0.5f), "Walk");
    anim->play("Walk");
    frames(10);
    world.setTimeScale(0.0);
    frames(100);
    // The 100 frames at scale zero add nothing, so the time stays at 10/60 s, before the event at
    // 0.5 s.
    EXPECT_NEAR(anim->state("Walk")->time(), 10.0 / 60.0, 1e-9);
    EXPECT_TRUE(events->entries.empty());
}

TEST(AnimationClipDataTest, ReadsEventsCurvesAndRejectsGarbage) {
    engine::LogCapture log;
    // Four events go in and three come out, as the one without a time is dropped. The one at 3.0 s
    // lies past the 2 s length and is moved to the end. The curve keys are given latest first, so
    // a correct sample also shows that their order in the file does not matter: at 0.5 s of 2 s, y
    // is 2 x 0.25 = 0.5.
    auto clip = engine::AnimationClipData::fromJson(engine::Json::parse(R"({
      "length": 2.0, "wrapMode": "loop",
      "events": [ {"time": 1.5, "function": "B"}, {"time": 0.5, "function": "A", "float": 2.5},
                  {"time": 3.0, "function": "Late"}, {"function": "NoTime"} ],
      "curves": [ {"path": "Spine", "property": "position",
                   "keys": [ {"time": 2, "value": [0, 2, 0]}, {"time": 0, "value": [0, 0, 0]} ]} ]
    })"), "Walk");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->wrapMode(), engine::WrapMode::Loop);
    ASSERT_EQ(clip->events().size(), 3u);
    EXPECT_EQ(clip->events()[0].function, "A");  // kept in time order
    EXPECT_FLOAT_EQ(clip->events()[0].arg.floatValue, 2.5f);
    EXPECT_FLOAT_EQ(clip->events()[2].timeSeconds, 2.0f);  // clamped into the clip
    ASSERT_EQ(clip->curves().size(), 1u);
    EXPECT_FLOAT_EQ(clip->curves()[0].sample(0.5f).y, 0.5f);
    EXPECT_TRUE(log.contains("Late"));
    EXPECT_TRUE(log.contains("without a time"));

    // A clip without a length is refused with null and its name logged; a file that cannot be
    // opened also gives null.
    EXPECT_EQ(engine::AnimationClipData::fromJson(engine::Json::parse(R"({"wrapMode": "loop"})"), "NoLength"), nullptr);
    EXPECT_EQ(engine::AnimationClipData::load("/nonexistent/clip.json"), nullptr);
    EXPECT_TRUE(log.contains("NoLength"));
}

}  // namespace
