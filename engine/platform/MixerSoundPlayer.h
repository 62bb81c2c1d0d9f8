#pragma once
// MixerSoundPlayer: real sound output through SDL2_mixer. Clips are WAV files loaded once and kept
// by path; each play takes a free mixer channel and returns a voice id that stays safe to use after
// the voice ended or its channel was reused (calls on such a voice do nothing). Main thread only.
// SDL2_mixer has no pitch control; distance attenuation is worked out by the caller and passed in
// as gain and pan.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

struct SoundClipId {
    std::uint32_t value = 0;  // 0: no clip (failed load)
    explicit operator bool() const { return value != 0; }
};

struct SoundVoiceId {
    int channel = -1;
    std::uint32_t generation = 0;
    explicit operator bool() const { return channel >= 0; }
};

struct SoundPlayParams {
    float gain = 1.0f;  // 0..1, times the master gain
    float pan = 0.0f;   // -1 left .. 0 centre .. 1 right
    bool loop = false;
};

class MixerSoundPlayer {
public:
    // Null and `error` filled when no audio device opens; the caller keeps a silent back end.
    static std::unique_ptr<MixerSoundPlayer> open(std::string& error, int channels = 32);
    ~MixerSoundPlayer();
    MixerSoundPlayer(const MixerSoundPlayer&) = delete;
    MixerSoundPlayer& operator=(const MixerSoundPlayer&) = delete;

    // Loads the WAV at `path` the first time and returns the same id afterwards. A missing or
    // broken file is logged once and gives an empty id (playing it does nothing).
    SoundClipId load(const std::string& path);
    double lengthSeconds(SoundClipId clip) const;  // 0 for an empty id

    // Empty id when the clip is empty or every channel is busy.
    SoundVoiceId play(SoundClipId clip, const SoundPlayParams& params);
    void stop(SoundVoiceId voice);
    void pause(SoundVoiceId voice);
    void resume(SoundVoiceId voice);
    void setGain(SoundVoiceId voice, float gain);
    void setPan(SoundVoiceId voice, float pan);
    bool isPlaying(SoundVoiceId voice) const;  // true while paused, false once ended or stopped

    // Application paused/resumed: voices paused one by one stay paused after resumeAll.
    void pauseAll();
    void resumeAll();
    void stopAll();
    void setMasterGain(float gain);
    void setMuted(bool muted);

private:
    MixerSoundPlayer() = default;
    bool owns(SoundVoiceId voice) const;
    void applyVolume(int channel);

    struct Voice {
        std::uint32_t generation = 0;
        float gain = 1.0f;
        bool paused = false;
    };
    std::vector<Mix_Chunk*> clips_;  // index = id - 1
    std::unordered_map<std::string, SoundClipId> byPath_;
    std::vector<Voice> voices_;      // index = mixer channel
    float masterGain_ = 1.0f;
    bool muted_ = false;
    bool allPaused_ = false;
    int frequency_ = 44100;
    int outputChannels_ = 2;
    int bytesPerSample_ = 2;
};

}  // namespace engine
