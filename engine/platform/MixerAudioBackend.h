#pragma once
// MixerAudioBackend: the engine's sound output through SDL2_mixer, used when the game runs in a
// window. The Audio service hands it each voice with its final gain and pan (volume, distance
// roll-off, spatial pan, mute and master volume are all worked out there), so positions and the
// listener need nothing more here.
//
// Clips play from the WAV file they were read from. A clip made without one (a bundle's
// length-only entry) plays the first "<clip name>.wav" found in the sound folders — the build's
// generated placeholder sounds — and otherwise stays silent (logged once per clip).
//
// SDL2_mixer 2.6 has no pitch control and cannot start a chunk part way in: voices play at their
// recorded rate from their first sample. The Audio service still times them by pitch and start
// offset, so a clip ends (and loops restart) when the game expects, only the sound differs.
//
// It is a world service so the world that plays through it owns it: it outlives every audio
// source, whose teardown still stops voices. Main thread only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/platform/MixerSoundPlayer.h"
#include "engine/scene/WorldService.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend, public WorldService {
public:
    MixerAudioBackend(std::unique_ptr<MixerSoundPlayer> player, std::vector<std::filesystem::path> soundFolders);
    ~MixerAudioBackend() override;

    VoiceId play(const AudioClip& clip, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float gain, float pan) override;
    void setPitch(VoiceId voice, float pitch) override;                 // not available: see above
    void setPosition(VoiceId voice, const Vector3& position) override;  // already in gain and pan
    void setListener(const Vector3& position, const Quaternion& rotation) override;

    // The whole output, for the application: silent while paused (window minimised or in the
    // background); voices paused one by one stay paused after resumeAll. Muting is the Audio
    // service's (master volume, a source's mute): it arrives here as a gain of 0.
    void pauseAll();
    void resumeAll();

    bool isPlaying(VoiceId voice) const;
    std::size_t trackedVoices() const { return voices_.size(); }

    // Forgets the voices that ended this frame, so the id table stays small.
    void endOfFrame(World&) override;

private:
    SoundClipId clipFor(const AudioClip& clip);
    const SoundVoiceId* find(VoiceId voice) const;

    std::unique_ptr<MixerSoundPlayer> player_;
    std::vector<std::filesystem::path> soundFolders_;
    std::unordered_map<std::string, SoundClipId> byName_;  // clips without a file, by name
    std::unordered_map<std::uint32_t, SoundVoiceId> voices_;
    std::uint32_t nextVoice_ = 1;
    bool pitchNoted_ = false;
};

}  // namespace engine
