/*
 * Checks the path from an AudioSource through the world's Audio service and the mixer backend down
 * to the sound player. One test drives it from a scene object and steps the world between changes;
 * the other calls the backend directly with clips that name no file. The count of tracked voices
 * shows whether a sound is still held.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/MixerAudioBackend.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "tests/engine/render/ToneWav.h"

namespace {

using vortane::test::writeToneWav;

// The length is given in samples at 22050 Hz, so 0.5 seconds becomes 11025. An empty path leaves
// the clip without a source file, which makes the backend search by name.
std::shared_ptr<engine::AudioClip> clipFrom(const std::string& name, const std::string& path, double seconds) {
    auto clip = std::make_shared<engine::AudioClip>(name, 22050, 1, static_cast<std::int64_t>(seconds * 22050));
    clip->setName(name);
    if (!path.empty()) clip->setSourcePath(path);
    return clip;
}

// A world whose Audio service plays through the mixer on SDL's dummy driver (no sound device),
// with a sound folder holding "chime.wav", as the generated placeholder sounds are.
class MixerAudioBackendTest : public testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        sounds = std::filesystem::path(vortane::test::scratchDir()) / "sounds";
        std::filesystem::create_directories(sounds);
        writeToneWav("chime.wav", 0.4, sounds.string());
        std::string error;
        auto player = engine::MixerSoundPlayer::open(error, 4);
        if (!player) GTEST_SKIP() << "no dummy audio driver: " << error;
        // The player moves into the backend and the backend belongs to the world; the fixture
        // keeps a plain pointer, valid as long as the world. Audio is added second because it
        // needs the backend to exist.
        backend = &world.addService<engine::MixerAudioBackend>(std::move(player),
                                                               std::vector<std::filesystem::path>{sounds});
        world.addService<engine::Audio>(*backend);
    }
    engine::World world;
    engine::MixerAudioBackend* backend = nullptr;
    std::filesystem::path sounds;
};

TEST_F(MixerAudioBackendTest, SourcesPlayThroughTheMixerAndStopWithTheirObject) {
    auto* object = world.createObject("Radio");
    auto* source = object->addComponent<engine::AudioSource>();
    source->clip = clipFrom("tone", writeToneWav("tone.wav", 0.5), 0.5);
    // A looping voice cannot run out on its own, so a drop in the count later on comes from
    // disabling the object.
    source->loop = true;
    source->play();
    world.step(1.0 / 60);
    ASSERT_EQ(backend->trackedVoices(), 1u);

    backend->pauseAll();  // the window went to the background
    // Stepping while paused checks that the update does not take a silent voice for a finished one
    // and drop it.
    world.step(1.0 / 60);
    EXPECT_EQ(backend->trackedVoices(), 1u) << "a paused voice is kept";
    backend->resumeAll();

    object->setActive(false);
    world.step(1.0 / 60);
    EXPECT_EQ(backend->trackedVoices(), 0u) << "disabling the source stops its voice";
}

TEST_F(MixerAudioBackendTest, ClipsWithoutAFilePlayTheSoundFolderFileOfTheirNameOrStaySilent) {
    const auto chime = clipFrom("chime", "", 0.4);  // as a bundle's length-only entry makes it
    const engine::VoiceId voice = backend->play(*chime, {});
    EXPECT_TRUE(voice);
    EXPECT_TRUE(backend->isPlaying(voice));

    engine::LogCapture log;
    // Has neither a source path nor a matching file in the sound folder, so both plays must return
    // an id that tests false.
    const auto ghost = clipFrom("ghost", "", 1.0);
    EXPECT_FALSE(backend->play(*ghost, {}));
    EXPECT_FALSE(backend->play(*ghost, {}));
    EXPECT_EQ(log.count("ghost"), 1) << "a missing sound is reported once";

    // Calls on ended, stopped or never-made voices do nothing.
    backend->stop(voice);
    EXPECT_FALSE(backend->isPlaying(voice));
    // A voice already stopped, a default id, and a number that no play call here returned.
    for (engine::VoiceId id : {voice, engine::VoiceId{}, engine::VoiceId{999}}) {
        backend->pause(id);
        backend->resume(id);
        backend->setVolume(id, 0.5f, 0.5f);
        backend->stop(id);
    }
    EXPECT_EQ(backend->trackedVoices(), 0u);
}

}  // namespace
