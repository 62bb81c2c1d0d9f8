/*
 * Checks the sound service against a recording backend, so nothing has to be audible. The fixture
 * registers silent clips of known length, fetches the service from the test world and keeps a
 * pointer to it. Each test calls the service or the event component, steps frames where time
 * matters, then reads the results from the count dictionary, the child objects, the source fields
 * or the recorded play calls. Frames pass at sixty per second, so the frame counts are chosen
 * around the clip lengths.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "game/core/audio/AudioEvent.h"
#include "game/core/audio/AudioMananger.h"
#include "tests/game/core/RuntimeFixture.h"

namespace {

using engine::RecordingAudioBackend;

// Looks at direct children only and skips those already queued for destruction, because such an
// object may still hang under its parent until the queue is worked off.
int childrenNamed(const engine::Transform& parent, const std::string& name) {
    int n = 0;
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.child(i)->object().name() == name && !parent.child(i)->object().destroyQueued()) ++n;
    return n;
}

// Clips must be registered before a test plays them; a clip left out here, such as Upgrade or Hp,
// serves as the missing one.
class AudioManangerTest : public coretest::RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The timing tests rest on this length: 0.5 s is 30 frames.
        addClip(DBMusic::Clik, 0.5);
        addClip(DBMusic::UIBg, 3.0);
        addClip(DBMusic::Run, 0.6);
        service = &AudioMananger::GetAudioMananger(world);
        frame();
    }
    void addClip(DBMusic id, double seconds) {
        // The clip carries the name that DBMusicName gives its id, the same text the tests use for
        // dictionary keys and child names.
        ResourceMananger::AddAudio(id, std::make_shared<engine::AudioClip>(engine::AudioClip::silent(DBMusicName(id), seconds)));
    }
    // A name without an entry gives 0, while an entry whose copies have all ended gives 1, so the
    // two states stay distinguishable. Using find keeps the query from adding an entry.
    int count(const std::string& name) const {
        auto it = service->AudioDictionary().find(name);
        return it == service->AudioDictionary().end() ? 0 : it->second;
    }
    // Counts every play call recorded so far, so later checks in a test include the earlier plays.
    int plays() { return backend().count(RecordingAudioBackend::CallKind::Play); }

    AudioMananger* service = nullptr;
};

TEST_F(AudioManangerTest, TheEleventhCopyIsDroppedUntilTheCopiesEndAfterTheClipsLength) {
    // The first call opens the entry at 1 and each copy adds one, so ten calls bring it to 11. The
    // eleventh call finds the limit reached and changes neither the count nor the children.
    for (int i = 0; i < 11; ++i) service->SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
    EXPECT_EQ(count("Clik"), 11);  // 1 + ten live copies
    EXPECT_EQ(childrenNamed(service->transform(), "Clik"), 10);
    frame();
    EXPECT_EQ(plays(), 10);

    // Together with the frame above this makes 32 frames, about 0.53 s, just beyond the clip's 30.
    frames(31);  // past 0.5 s
    EXPECT_EQ(count("Clik"), 1);  // the entry stays, with no live copy
    EXPECT_EQ(childrenNamed(service->transform(), "Clik"), 0);

    // Ended copies free their places: this call is accepted, taking the plays from 10 to 11 and
    // the count from 1 to 2.
    service->SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
    frame();
    EXPECT_EQ(plays(), 11);
    EXPECT_EQ(count("Clik"), 2);
}

TEST_F(AudioManangerTest, AOneShotWhilePausedPlaysItsWholeLengthOnRealTime) {
    // With the time scale at zero, scaled time stands still, so a removal timed by it would never
    // come.
    world.setTimeScale(0.0);
    service->SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
    // A handle turns false once the source is destroyed, which makes the later check possible
    // without touching a dangling pointer.
    engine::Handle<engine::AudioSource> copy(service->LastAudioSource());
    frames(25);  // 0.42 s
    ASSERT_TRUE(copy);
    EXPECT_TRUE(copy->isPlaying());
    EXPECT_EQ(count("Clik"), 2);
    // That is 35 frames in all, past the clip's 30, so the copy is gone and its place in the count
    // is given back.
    frames(10);  // 0.58 s
    EXPECT_FALSE(copy);
    EXPECT_EQ(count("Clik"), 1);
}

TEST_F(AudioManangerTest, APitchOfExactlyOneKeepsTheDefaultRollOffAndAParentMakesItPositional) {
    auto* enemy = world.createObject("Enemy");
    struct Case {
        float pitch;
        bool parented;
        engine::RolloffMode rolloff;
        float blend;
    };
    // The second case shows that the comparison with 1 is exact: 0.999 already switches to linear
    // roll-off. The third changes only the parent, which moves the blend from 0 to 1 and leaves
    // the roll-off alone.
    for (Case c : {Case{1.0f, false, engine::RolloffMode::Logarithmic, 0.0f},
                   Case{0.999f, false, engine::RolloffMode::Linear, 0.0f},
                   Case{1.0f, true, engine::RolloffMode::Logarithmic, 1.0f}}) {
        service->SoundPlay(DBMusic::Clik, 0.7f, c.parented ? &enemy->transform() : nullptr, c.pitch);
        engine::AudioSource* source = service->LastAudioSource();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->rolloffMode, c.rolloff) << "pitch " << c.pitch;
        EXPECT_FLOAT_EQ(source->spatialBlend, c.blend);
        EXPECT_FLOAT_EQ(source->pitch, c.pitch);
        EXPECT_FLOAT_EQ(source->volume, 0.7f);
        EXPECT_FLOAT_EQ(source->minDistance, 75.0f);
        EXPECT_FLOAT_EQ(source->maxDistance, 2000.0f);
        EXPECT_FLOAT_EQ(source->reverbZoneMix, 1.1f);
        // Without a parent the copy hangs under the service's own object.
        EXPECT_EQ(source->object().parent(), c.parented ? enemy : &service->object());
    }
    for (int i = 0; i < 20; ++i) {
        service->PalyerEmenySoundPlay(DBMusic::Clik, 1.0f, nullptr);
        // The caller passes no pitch here, so the test reads back what the service set and holds
        // it to a range instead of one value.
        const float pitch = service->LastAudioSource()->pitch;
        EXPECT_GE(pitch, 0.78f);
        EXPECT_LE(pitch, 1.11f);
    }
}

TEST_F(AudioManangerTest, SoundOffPlaysNothingAndAMissingClipIsLoggedEachTimeLeavingItsCountAtOne) {
    record().SoundOpen = false;
    service->SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
    // The switch is tested before any counting, so not even an entry for the name appears.
    EXPECT_TRUE(service->AudioDictionary().empty());

    record().SoundOpen = true;
    engine::LogCapture log;
    service->SoundPlay(DBMusic::Upgrade, 1.0f, nullptr, 1.0f);
    service->SoundPlay(DBMusic::Upgrade, 1.0f, nullptr, 1.0f);
    EXPECT_EQ(log.count("没有  Upgrade"), 2);
    EXPECT_EQ(log.count("没有这个音效=>>>>"), 2);
    // The entry is opened at 1 but a failed play adds nothing, so repeated misses do not use up
    // the ten copies.
    EXPECT_EQ(count("Upgrade"), 1);
    EXPECT_EQ(service->transform().childCount(), 0);
}

TEST_F(AudioManangerTest, LoopsJoinTheirListSilentWhenSwitchedOffAndNeverStartThemselves) {
    record().MusicOpen = false;
    // The object takes the clip's name, not the text passed as third argument. With music off the
    // source is still created and listed, at volume 0, so it can be raised later.
    engine::AudioSource* music = service->PlayLoopAudio(DBMusic::UIBg, nullptr, "ignored", 0.3f);
    auto* body = world.createObject("Body");
    engine::AudioSource* run = service->PlayLoopAudio(DBMusic::Run, &body->transform(), "", 1.0f);
    ASSERT_NE(music, nullptr);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(music->object().name(), "UIBg");
    EXPECT_EQ(run->object().parent(), body);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_FLOAT_EQ(run->volume, 1.0f);
    EXPECT_TRUE(music->loop);
    // Loops are positional even without a parent, unlike one-shots, whose blend is then 0.
    EXPECT_FLOAT_EQ(music->spatialBlend, 1.0f);
    EXPECT_FLOAT_EQ(music->maxDistance, 1000.0f);
    // UIBg goes to the music list and Run to the sound list, which is why the music switch
    // silenced only the first.
    EXPECT_EQ(service->LoopAudio().size(), 1u);
    EXPECT_EQ(service->LoopSound().size(), 1u);
    frames(3);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(plays(), 0);

    // Starting a loop is the caller's job; the source may run at volume 0 while music is off.
    music->play();
    frames(2);
    EXPECT_TRUE(music->isPlaying());
    record().MusicOpen = true;
    // Only the volume is raised. The single recorded play shows that the track goes on from where
    // it was.
    service->BGMReplay();
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_EQ(plays(), 1);  // not restarted

    engine::LogCapture log;
    // A loop without a clip returns null after logging, so callers must check the result.
    EXPECT_EQ(service->PlayLoopAudio(DBMusic::Hp, nullptr, "", 1.0f), nullptr);
    EXPECT_TRUE(log.contains("Hp     暂无此音效"));
}

TEST_F(AudioManangerTest, AMutePassDropsDestroyedSourcesWhereverTheyStandAndSetsTheRest) {
    engine::AudioSource* a = service->PlayLoopAudio(DBMusic::Run, nullptr, "", 1.0f);
    engine::AudioSource* b = service->PlayLoopAudio(DBMusic::Run, nullptr, "", 1.0f);
    engine::AudioSource* c = service->PlayLoopAudio(DBMusic::Run, nullptr, "", 1.0f);
    // The middle entry is the telling one: a pass that erased it and then stepped over its
    // neighbour would leave c at volume 1.
    world.destroy(&b->object());
    frame();
    service->MuteLoopSound();
    ASSERT_EQ(service->LoopSound().size(), 2u);
    EXPECT_FLOAT_EQ(a->volume, 0.0f);
    EXPECT_FLOAT_EQ(c->volume, 0.0f);
    service->UnMuteLoopSound();
    EXPECT_FLOAT_EQ(a->volume, 1.0f);
    EXPECT_FLOAT_EQ(c->volume, 1.0f);
}

TEST_F(AudioManangerTest, TheServiceSurvivesASceneChangeAndAPlacedCopyRemovesItself) {
    // The service already exists, so this second instance must remove itself, and its object with
    // it, within two frames.
    auto* placed = world.createObject("Placed")->addComponent<AudioMananger>();
    engine::Handle<AudioMananger> placedHandle(placed);
    frames(2);
    EXPECT_FALSE(placedHandle);
    EXPECT_FALSE(world.find("Placed"));

    service->SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);  // lives under the service
    engine::SceneDocument next{"Next", engine::Json::parse(R"({"objects": []})")};
    world.replaceScene(next);
    // Two frames are far less than the clip's 0.5 s, so the copy is still alive and must have
    // crossed the scene change with its parent.
    frames(2);
    EXPECT_EQ(AudioMananger::Instance(), service);
    EXPECT_EQ(childrenNamed(service->transform(), "Clik"), 1);
    // Asking again returns the surviving service instead of creating another.
    EXPECT_EQ(&AudioMananger::GetAudioMananger(world), service);
}

TEST_F(AudioManangerTest, AudioEventPlaysOnItsChildAddingASourceOnlyWhileSoundIsOn) {
    auto* owner = world.createObject("Npc");
    auto* event = owner->addComponent<AudioEvent>();
    auto* child = world.createObject("Mouth", &owner->transform());
    frame();
    auto clip = std::make_shared<engine::AudioClip>(engine::AudioClip::silent("Shot", 0.3));
    record().SoundOpen = false;
    event->PlaySoundInChild(clip);
    // With sound off the call leaves no trace, not even an unused source on the child.
    EXPECT_EQ(child->getComponent<engine::AudioSource>(), nullptr);
    record().SoundOpen = true;
    event->PlaySoundInChild(clip);
    auto* source = child->getComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->playOnAwake);
    EXPECT_TRUE(source->isPlaying());
    // PlaySound works on the owner's own source and, unlike the child variant, does not add one.
    event->PlaySound(clip);  // no source of its own: nothing
    EXPECT_EQ(owner->getComponent<engine::AudioSource>(), nullptr);
}

}  // namespace
