/*
 * Steps particle systems through fixed frames and compares live counts and playing state with
 * values counted by hand. The timeline test runs a table of acts on one system; the other tests
 * cover how play and stop spread to children, what hiding does, and which clock a system follows.
 * Counts are exact because frame length, emission rate and lifetime divide evenly.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/visual/ParticleSystem.h"

namespace {

// Frames are 1/8 s and the rates multiples of 8, so births and deaths fall exactly on frames.
constexpr double kFrame = 0.125;

enum class Act { Wait, Play, Stop, StopAndClear, Clear };

// One row of a timeline: the act, then the frames, then the check. With 0 frames the check sees
// what the act does at once.
struct Step {
    Act act;
    int frames;  // frames stepped after the act
    int expectedCount;
    bool expectedPlaying;
};

struct ParticleCase {
    std::string name;
    bool loop;
    float durationSeconds;
    float emissionRate;
    // Particles born together at the start of each cycle, on top of the steady rate.
    int burstCount;
    std::vector<Step> steps;
};

void PrintTo(const ParticleCase& c, std::ostream* os) { *os << c.name; }

class ParticleTimelineTest : public testing::TestWithParam<ParticleCase> {};

TEST_P(ParticleTimelineTest, LiveCountFollowsEmissionLifetimeAndStops) {
    const ParticleCase& c = GetParam();
    engine::World world;
    engine::Object* o = world.createObject("Effect");
    o->setActive(false);  // configured before it first plays
    auto* ps = o->addComponent<engine::ParticleSystem>();
    // Keeps setActive(true) from starting the system, so a Play step is what starts it; the first
    // looping case waits 4 frames to see that nothing is born.
    ps->playOnAwake = false;
    ps->loop = c.loop;
    ps->durationSeconds = c.durationSeconds;
    ps->emissionRate = c.emissionRate;
    ps->burstCount = c.burstCount;
    // One second is 8 frames, so at 8 a second births and deaths balance at 8 live particles.
    ps->startLifetimeSeconds = 1.0f;
    o->setActive(true);

    double t = 0.0;
    for (const Step& s : c.steps) {
        switch (s.act) {
            case Act::Wait: break;
            case Act::Play: ps->play(); break;
            // A plain stop ends emission and leaves living particles to age out, yet isPlaying()
            // turns false at once, even with 8 still alive.
            case Act::Stop: ps->stop(); break;
            case Act::StopAndClear: ps->stop(true, engine::ParticleStop::StopEmittingAndClear); break;
            case Act::Clear: ps->clear(); break;
        }
        for (int i = 0; i < s.frames; ++i) world.step(kFrame);
        t += s.frames * kFrame;
        EXPECT_EQ(ps->particleCount(), s.expectedCount) << "at " << t << " s";
        EXPECT_EQ(ps->isPlaying(), s.expectedPlaying) << "at " << t << " s";
    }
}

// Bursts, traced: 3 at the start, 3 + 4 + 3 = 10 at 0.5 s, then 14 at 1 s, where 8 steady
// particles and two bursts live on and the first burst has just died. In the last case a restart
// would add a second burst of 2; carrying on gives 8 at 1 s, as the first burst is gone and 8 were
// emitted.
INSTANTIATE_TEST_SUITE_P(ParticleSystem, ParticleTimelineTest, testing::Values(
    // 8 a second living 1 s: grows by one a frame, then holds at 8; after stop the last 8 die out.
    ParticleCase{"LoopingSteadyStateThenStopFadesOut", true, 5.0f, 8.0f, 0,
                 {{Act::Wait, 4, 0, false}, {Act::Play, 0, 0, true}, {Act::Wait, 3, 3, true},
                  {Act::Wait, 5, 8, true}, {Act::Wait, 40, 8, true}, {Act::Stop, 0, 8, false},
                  {Act::Wait, 4, 4, false}, {Act::Wait, 4, 0, false}}},
    // A burst of 3 at each cycle start (every 0.5 s) on top of 8 a second.
    ParticleCase{"BurstAtEveryLoopStart", true, 0.5f, 8.0f, 3,
                 {{Act::Play, 0, 3, true}, {Act::Wait, 2, 5, true}, {Act::Wait, 2, 10, true},
                  {Act::Wait, 4, 14, true}, {Act::Wait, 16, 14, true}}},
    // One cycle of 0.5 s: four particles, then playing until the last one has lived its second.
    ParticleCase{"OneShotStopsPlayingWhenItsLastParticleDies", false, 0.5f, 8.0f, 0,
                 {{Act::Play, 4, 4, true}, {Act::Wait, 4, 4, true}, {Act::Wait, 3, 1, true},
                  {Act::Wait, 1, 0, false}, {Act::Play, 1, 1, true}}},
    ParticleCase{"StopAndClearEmptiesAtOnceClearKeepsPlaying", true, 5.0f, 8.0f, 0,
                 {{Act::Play, 6, 6, true}, {Act::Clear, 0, 0, true}, {Act::Wait, 2, 2, true},
                  {Act::StopAndClear, 0, 0, false}, {Act::Wait, 8, 0, false}, {Act::Play, 8, 8, true}}},
    // Playing while already playing carries on rather than restarting the cycle.
    ParticleCase{"PlayWhilePlayingCarriesOn", false, 1.0f, 8.0f, 2,
                 {{Act::Play, 4, 6, true}, {Act::Play, 4, 8, true}, {Act::Wait, 1, 7, true}}}),
    [](const auto& info) { return info.param.name; });

TEST(ParticleSystemTest, PlayAndStopReachActiveChildrenAndHidingClears) {
    engine::World world;
    engine::Object* root = world.createObject("Muzzle");
    engine::Object* child = world.createObject("Sparks", &root->transform());
    engine::Object* hiddenChild = world.createObject("Smoke", &root->transform());
    auto* parent = root->addComponent<engine::ParticleSystem>();
    auto* sparks = child->addComponent<engine::ParticleSystem>();
    auto* smoke = hiddenChild->addComponent<engine::ParticleSystem>();
    for (auto* ps : {parent, sparks, smoke}) ps->stop();  // playOnAwake started them
    // An inactive child is skipped when the parent's play() passes down, so smoke stays stopped
    // below.
    hiddenChild->setActive(false);

    parent->play();
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_FALSE(smoke->isPlaying());
    // False keeps the call to this system alone, so the sparks play on until the plain stop()
    // reaches them.
    parent->stop(false);
    EXPECT_TRUE(sparks->isPlaying());
    parent->stop();
    EXPECT_FALSE(sparks->isPlaying());

    // Started by itself so that hiding has live particles to clear; the count is checked first, or
    // the zero afterwards would prove nothing.
    sparks->play(false);
    for (int i = 0; i < 4; ++i) world.step(kFrame);
    EXPECT_GT(sparks->particleCount(), 0);
    child->setActive(false);
    EXPECT_FALSE(sparks->isPlaying());
    EXPECT_EQ(sparks->particleCount(), 0);
    child->setActive(true);  // playOnAwake: plays again on showing
    EXPECT_TRUE(sparks->isPlaying());
}

TEST(ParticleSystemTest, ScaledTimeFreezesAtTimeScaleZeroUnlessTheSystemUsesUnscaledTime) {
    engine::World world;
    auto* scaled = world.createObject("Scaled")->addComponent<engine::ParticleSystem>();
    auto* unscaled = world.createObject("Unscaled")->addComponent<engine::ParticleSystem>();
    unscaled->useUnscaledTime = true;
    // Both systems already play, started by playOnAwake. At one particle a frame the unscaled one
    // reaches 4 in 4 frames.
    for (auto* ps : {scaled, unscaled}) ps->emissionRate = 8.0f;
    // Scales game time to nothing while step() still passes real frame time, which is what the
    // unscaled system counts.
    world.setTimeScale(0.0);
    for (int i = 0; i < 4; ++i) world.step(kFrame);
    EXPECT_EQ(scaled->particleCount(), 0);
    EXPECT_EQ(unscaled->particleCount(), 4);
}

}  // namespace
