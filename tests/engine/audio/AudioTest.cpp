/*
 * Plays silent clips through audio sources into a recording back end and checks the calls it
 * received. Sources only note what was asked of them; the audio service turns that into back-end
 * calls in its pass, once per world step, while stopping and disabling act at once. Most tests
 * therefore step one frame to start a voice and then count time from the next, which is where the
 * extra frame in their numbers comes from. The clock, gain and pan are checked by exact
 * arithmetic, and call counts show that nothing is sent twice.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

using Kind = engine::RecordingAudioBackend::CallKind;

// The samples do not matter here, only the length, which decides when a voice ends, and the name,
// which shows up in the recorded calls.
std::shared_ptr<const engine::AudioClip> clip(const std::string& name, double seconds) {
    return std::make_shared<engine::AudioClip>(engine::AudioClip::silent(name, seconds));
}

// A world with the audio service, one listener and one source. The clip lasts 0.5 s, or 30 frames
// of playing time.
class AudioTest : public testing::Test {
protected:
    void SetUp() override {
        world.addService<engine::Audio>(backend);
        world.createObject("Camera")->addComponent<engine::AudioListener>();
        source = world.createObject("Gun")->addComponent<engine::AudioSource>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    // The back end's view of the voice started by the n-th play call.
    const engine::RecordingAudioBackend::Voice& voice(int n = 0) {
        int seen = 0;
        // Counts play calls only, in the order they were made, and then looks up the voice's
        // present state. Later volume or position changes are therefore visible through the same
        // number.
        for (const auto& c : backend.calls)
            if (c.kind == Kind::Play && seen++ == n) return *backend.voice(c.voice);
        ADD_FAILURE() << "no play call " << n;
        // Static because a reference is returned. The test has already been marked as failed, and
        // this lets it run on without reading a missing voice.
        static engine::RecordingAudioBackend::Voice none;
        return none;
    }

    engine::RecordingAudioBackend backend;  // outlives the world
    engine::World world;
    engine::AudioSource* source = nullptr;
    std::shared_ptr<const engine::AudioClip> shot = clip("Shot", 0.5);
};

TEST_F(AudioTest, NonLoopingClipPlaysOnceAndEndsAtItsEnd) {
    source->clip = shot;
    source->play();
    EXPECT_TRUE(source->isPlaying());
    frames(1);  // started in this frame's pass; its time counts from the next frame
    ASSERT_EQ(backend.count(Kind::Play), 1);
    EXPECT_EQ(backend.calls.back().clip, "Shot");
    frames(29);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 29.0 / 60.0, 1e-9);
    // The 30th frame of playing time reaches 0.5 s: the voice is stopped in the back end and the
    // source's clock goes back to zero.
    frames(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0.0);
    EXPECT_EQ(backend.count(Kind::Stop), 1);
    EXPECT_EQ(backend.soundingVoiceCount(), 0);
}

TEST_F(AudioTest, LoopPlaysOnUntilStopped) {
    source->clip = shot;
    source->loop = true;
    source->play();
    // 1.25 s in a 0.5 s loop leaves 0.25 s, and passing the end twice has caused no stop or new
    // play call.
    frames(76);  // 75 frames of time: 1.25 s, two and a half loops
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.25, 1e-6);
    EXPECT_EQ(backend.count(Kind::Stop), 0);
    EXPECT_TRUE(voice().params.loop);
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(backend.count(Kind::Stop), 1);
}

// Play and stop cancel out when no step lies between them, so the back end hears of neither.
TEST_F(AudioTest, PlayAgainRestartsAndPlayThenStopInOneFrameNeverSounds) {
    source->clip = shot;
    source->play();
    source->stop();
    frames(1);
    EXPECT_EQ(backend.count(Kind::Play), 0);

    source->play();
    frames(10);
    source->play();  // from the start, on a new voice
    frames(1);
    EXPECT_EQ(backend.count(Kind::Play), 2);
    EXPECT_EQ(backend.count(Kind::Stop), 1);
    // The second voice started in this very frame, so its time has not begun to count.
    EXPECT_EQ(source->time(), 0.0);
}

TEST_F(AudioTest, OneShotsLayOverTheMainClipAndEndOnTheirOwn) {
    source->clip = clip("Music", 2.0);
    source->loop = true;
    source->volume = 0.8f;
    source->play();
    // A one-shot's gain is the source's volume times its own scale: 0.8 * 0.5 is 0.4, and without
    // a scale it is 0.8. It does not take over the source's loop flag.
    source->playOneShot(shot, 0.5f);
    source->playOneShot(shot);
    frames(1);
    ASSERT_EQ(backend.count(Kind::Play), 3);
    EXPECT_FLOAT_EQ(voice(1).params.gain, 0.4f);
    EXPECT_FLOAT_EQ(voice(2).params.gain, 0.8f);
    EXPECT_FALSE(voice(1).params.loop);
    // Together with the starting frame this is 31 frames, just enough for both half-second clips
    // to end.
    frames(30);
    EXPECT_EQ(backend.count(Kind::Stop), 2);  // both one-shots, not the music
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(backend.soundingVoiceCount(), 1);

    source->playOneShot(shot);
    frames(1);
    // Stops the one-shot along with the music, without waiting for a step.
    source->stop();
    EXPECT_EQ(backend.soundingVoiceCount(), 0);
}

// isPlaying() covers one-shots too, although the source has no clip of its own.
TEST_F(AudioTest, OneShotAloneCountsAsPlayingUntilItEnds) {
    source->playOneShot(shot);
    EXPECT_TRUE(source->isPlaying());
    frames(31);
    EXPECT_FALSE(source->isPlaying());
}

// One placement of the source with the gain and pan it must produce, for a full range of 1 to 11
// units.
struct RolloffCase {
    std::string name;
    engine::RolloffMode mode;
    float spatialBlend;
    float distance;  // to the right of the listener
    float expectedGain;
    float expectedPan;
};
void PrintTo(const RolloffCase& c, std::ostream* os) { *os << c.name; }
class AudioRolloffTest : public AudioTest, public testing::WithParamInterface<RolloffCase> {};

// The position is set before the first pass, so the voice starts with the right gain instead of
// being corrected later.
TEST_P(AudioRolloffTest, GainFollowsDistanceMixedBySpatialBlend) {
    const RolloffCase& c = GetParam();
    source->clip = shot;
    source->rolloffMode = c.mode;
    source->spatialBlend = c.spatialBlend;
    source->minDistance = 1.0f;
    source->maxDistance = 11.0f;
    source->transform().setPosition({c.distance, 0.0f, 0.0f});
    source->play();
    frames(1);
    EXPECT_NEAR(voice().params.gain, c.expectedGain, 1e-5f);
    EXPECT_NEAR(voice().params.pan, c.expectedPan, 1e-5f);
}

// Linear falls from 1 at the minimum to 0 at the maximum: at 6 it is 1 - 5 / 10 = 0.5. A blend of
// 0.5 mixes that with the flat gain of 1 to give 0.75, and halves the pan. Logarithmic is minimum
// / distance, 1 / 2 at 2, and stays at 1 / 11 beyond the maximum. Pan depends on direction only,
// so it is 1 even inside the minimum distance.
INSTANTIATE_TEST_SUITE_P(Audio, AudioRolloffTest, testing::Values(
    RolloffCase{"LinearInsideMin", engine::RolloffMode::Linear, 1.0f, 0.5f, 1.0f, 1.0f},
    RolloffCase{"LinearAtMin", engine::RolloffMode::Linear, 1.0f, 1.0f, 1.0f, 1.0f},
    RolloffCase{"LinearHalfWay", engine::RolloffMode::Linear, 1.0f, 6.0f, 0.5f, 1.0f},
    RolloffCase{"LinearAtMax", engine::RolloffMode::Linear, 1.0f, 11.0f, 0.0f, 1.0f},
    RolloffCase{"LinearBeyondMax", engine::RolloffMode::Linear, 1.0f, 30.0f, 0.0f, 1.0f},
    RolloffCase{"HalfBlendHalfWay", engine::RolloffMode::Linear, 0.5f, 6.0f, 0.75f, 0.5f},
    RolloffCase{"TwoDIgnoresDistance", engine::RolloffMode::Linear, 0.0f, 30.0f, 1.0f, 0.0f},
    RolloffCase{"LogarithmicAtTwiceMin", engine::RolloffMode::Logarithmic, 1.0f, 2.0f, 0.5f, 1.0f},
    RolloffCase{"LogarithmicHoldsBeyondMax", engine::RolloffMode::Logarithmic, 1.0f, 30.0f, 1.0f / 11.0f, 1.0f}),
    [](const auto& info) { return info.param.name; });

// Points are pairs of distance, as a fraction of maxDistance, and gain. 2.5 of 10 is 0.25, half
// way between 1.0 and 0.2, which gives 0.6; 7.5 is half way between 0.2 and 0. Past the last point
// its gain is kept.
TEST_F(AudioTest, CustomRolloffInterpolatesItsPoints) {
    source->rolloffMode = engine::RolloffMode::Custom;
    source->maxDistance = 10.0f;
    source->customRolloff = {{0.0f, 1.0f}, {0.5f, 0.2f}, {1.0f, 0.0f}};
    EXPECT_FLOAT_EQ(source->distanceGain(2.5f), 0.6f);
    EXPECT_FLOAT_EQ(source->distanceGain(7.5f), 0.1f);
    EXPECT_FLOAT_EQ(source->distanceGain(50.0f), 0.0f);
}

TEST_F(AudioTest, MovingMutingAndVolumeChangeTheGainWithoutRestarting) {
    source->clip = shot;
    // Looping keeps the half-second clip alive through the 33 frames of this test.
    source->loop = true;
    source->rolloffMode = engine::RolloffMode::Linear;
    source->spatialBlend = 1.0f;
    source->maxDistance = 11.0f;
    source->play();
    frames(1);
    source->transform().setPosition({6.0f, 0.0f, 0.0f});
    frames(1);
    EXPECT_FLOAT_EQ(voice().params.gain, 0.5f);
    EXPECT_EQ(backend.count(Kind::SetPosition), 1);

    source->mute = true;
    // The gain changes on the first of these frames only; the other 29 must send nothing, as the
    // count at the end shows.
    frames(30);
    EXPECT_EQ(voice().params.gain, 0.0f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 31.0 / 60.0 - 0.5, 1e-6);  // muted, it kept time
    source->mute = false;
    source->volume = 0.5f;
    frames(1);
    // Half volume times the 0.5 from the distance.
    EXPECT_FLOAT_EQ(voice().params.gain, 0.25f);
    EXPECT_EQ(backend.count(Kind::Play), 1);
    EXPECT_EQ(backend.count(Kind::SetVolume), 3);  // moved, muted, unmuted at half volume: no repeats
}

TEST_F(AudioTest, PauseHoldsTimeButTheTimeScaleDoesNot) {
    source->clip = clip("Music", 10.0);
    source->play();
    // One frame to start and 30 of playing time, so the pause comes at 0.5 s.
    frames(31);
    source->pause();
    EXPECT_FALSE(source->isPlaying());
    frames(60);
    EXPECT_NEAR(source->time(), 0.5, 1e-6);
    source->unPause();
    EXPECT_EQ(backend.count(Kind::Pause), 1);
    EXPECT_EQ(backend.count(Kind::Resume), 1);
    world.setTimeScale(0.0);  // a paused game: sound goes on in real time
    // No extra frame is needed here: the voice exists already, so all 30 frames count and the
    // clock goes from 0.5 to 1.0.
    frames(30);
    EXPECT_NEAR(source->time(), 1.0, 1e-6);
}

TEST_F(AudioTest, PitchScalesThePlaybackClock) {
    source->clip = shot;
    source->pitch = 2.0f;
    source->play();
    // 15 frames of playing time at double pitch cover 15 / 60 * 2 = 0.5 s, the whole clip.
    frames(16);
    EXPECT_FALSE(source->isPlaying());  // 0.5 s of clip in 0.25 s
    // The voice has ended, but the back end can still look it up.
    EXPECT_FLOAT_EQ(voice().params.pitch, 2.0f);
}

TEST_F(AudioTest, DisablingStopsItsVoicesAndPlayOnAwakeStartsOnEachEnable) {
    source->clip = shot;
    source->loop = true;
    source->playOnAwake = true;
    // playOnAwake was set after the component was added, so the object is switched off and on to
    // go through an enable with the flag set.
    source->object().setActive(false);
    source->object().setActive(true);
    frames(1);
    EXPECT_EQ(backend.count(Kind::Play), 1);
    source->object().setActive(false);
    // The stop arrives without a step, so a disabled looping source cannot sound on for another
    // frame.
    EXPECT_EQ(backend.count(Kind::Stop), 1);
    EXPECT_FALSE(source->isPlaying());

    engine::LogCapture log;
    // Both calls are refused with a log line each, and they are not kept for later: the play count
    // stays at 1.
    source->play();
    source->playOneShot(shot);
    frames(1);
    EXPECT_EQ(backend.count(Kind::Play), 1);
    EXPECT_EQ(log.count("inactive or disabled"), 2);

    source->object().setActive(true);
    // The missing clip is reported by play() itself, before any step.
    source->clip.reset();
    source->play();
    EXPECT_TRUE(log.contains("without a clip"));
}

TEST_F(AudioTest, ListenerPlacementReachesTheBackEndAndPanFollowsItsFacing) {
    engine::Object* camera = world.find("Camera");
    camera->transform().setPosition({0.0f, 0.0f, -5.0f});
    camera->transform().setEulerAngles({0.0f, 180.0f, 0.0f});  // facing -Z: +X is on its left
    source->clip = shot;
    source->spatialBlend = 1.0f;
    // Same depth as the camera and 3 to its +X side, so the sound is fully to one side. With the
    // camera turned round that side is the left, and the pan is -1.
    source->transform().setPosition({3.0f, 0.0f, -5.0f});
    source->play();
    frames(1);
    // The listener is sent before the first voice starts, so that voice is not placed against an
    // old position.
    const auto& c = backend.calls.front();
    ASSERT_EQ(c.kind, Kind::SetListener);
    EXPECT_FLOAT_EQ(c.listenerPosition.z, -5.0f);
    EXPECT_NEAR(voice().params.pan, -1.0f, 1e-5f);
    frames(1);
    EXPECT_EQ(backend.count(Kind::SetListener), 1);  // not resent while it stands still
}

// The fixture's camera already has a listener, so one more is enough for the report. It appears
// once over three frames, not once per frame.
TEST_F(AudioTest, ExtraListenersAreReportedOnce) {
    engine::LogCapture log;
    world.createObject("Second Camera")->addComponent<engine::AudioListener>();
    frames(3);
    EXPECT_EQ(log.count("audio listeners are active"), 1);
}

// The request to play made without a service is kept by the source and carried out in the first
// pass after the service is added. The back end is declared first so that it outlives the world
// using it.
TEST(AudioServiceTest, PicksUpSourcesEnabledBeforeItWasAdded) {
    engine::RecordingAudioBackend backend;
    engine::World world;
    auto* source = world.createObject("Radio")->addComponent<engine::AudioSource>();
    source->clip = clip("Song", 1.0);
    source->play();
    world.addService<engine::Audio>(backend);
    world.step(1.0 / 60.0);
    EXPECT_EQ(backend.count(Kind::Play), 1);
}

}  // namespace

namespace {

// The headless back end of an hour-long session used to keep every call and every voice it was
// ever given: 120 MB of the live heap after 90 autoplay battles. What it keeps is bounded now;
// the counts stay exact and recent voices can still be looked up.
TEST(RecordingAudioBackendTest, KeepsABoundedHistoryWithExactCounts) {
    using Backend = engine::RecordingAudioBackend;
    Backend backend;
    const engine::AudioClip shot = engine::AudioClip::silent("Shot", 0.1);
    // Started before all the shots and not stopped, it is the oldest voice and the first to go if
    // the history were trimmed by age alone.
    const engine::VoiceId music = backend.play(engine::AudioClip::silent("Music", 60.0), {});
    constexpr int kShots = 20000;
    engine::VoiceId last;
    // Three calls a round make 60,001 with the music, far more than the history is allowed to
    // hold.
    for (int i = 0; i < kShots; ++i) {
        last = backend.play(shot, {});
        backend.setVolume(last, 0.5f, 0.0f);
        backend.stop(last);
    }
    EXPECT_EQ(backend.count(Kind::Play), kShots + 1);
    EXPECT_EQ(backend.count(Kind::SetVolume), kShots);
    EXPECT_EQ(backend.count(Kind::Stop), kShots);
    // The size may lie between one and two times the limit, which leaves room to trim in batches
    // instead of on every call.
    EXPECT_LE(backend.calls.size(), 2 * Backend::kKeptCalls);
    EXPECT_GE(backend.calls.size(), Backend::kKeptCalls);
    EXPECT_EQ(backend.calls.back().kind, Kind::Stop);
    EXPECT_EQ(backend.calls.back().voice, last) << "the newest calls are the ones kept";
    // The one extra is the music, which does not count as a stopped voice.
    EXPECT_LE(backend.voices.size(), 2 * Backend::kKeptStoppedVoices + 1);
    ASSERT_NE(backend.voice(music), nullptr) << "a voice still playing is never forgotten";
    EXPECT_TRUE(backend.voice(music)->playing);
    // The newest stopped voice can still be looked up, and the fatal check guards the dereference
    // that follows.
    ASSERT_NE(backend.voice(last), nullptr);
    EXPECT_FALSE(backend.voice(last)->playing);
    EXPECT_EQ(backend.soundingVoiceCount(), 1);
    // Clearing also resets the counts, which are otherwise independent of how many calls are still
    // kept.
    backend.clear();
    EXPECT_EQ(backend.count(Kind::Play), 0);
    EXPECT_TRUE(backend.calls.empty());
}

}  // namespace
