#pragma once
// RecordingAudioBackend: the headless back end (no sound device) and the one tests read. It plays
// nothing; it records the calls in order and keeps the last known state of each voice.
//
// A headless session runs for hours (soak runs, the autoplay driver), so what it keeps is bounded:
// `calls` holds the most recent calls (at least kKeptCalls; older ones are dropped in blocks) and
// `voices` the voices still playing plus the kKeptStoppedVoices most recently started of those
// that stopped. count() counts every call since the last clear(), dropped ones included.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class RecordingAudioBackend final : public AudioBackend {
public:
    enum class CallKind { Play, Stop, Pause, Resume, SetVolume, SetPitch, SetPosition, SetListener };
    struct Call {
        CallKind kind;
        VoiceId voice;
        std::string clip;    // Play: the clip's name
        VoiceParams params;  // Play: as given; later calls: the voice's values after the call
        Quaternion listenerRotation{1.0f, 0.0f, 0.0f, 0.0f};  // SetListener
        Vector3 listenerPosition{0.0f};                       // SetListener
    };
    struct Voice {
        std::string clip;
        VoiceParams params;  // kept current by setVolume / setPitch / setPosition
        bool playing = true;  // false once stopped
        bool paused = false;
    };

    VoiceId play(const AudioClip& clip, const VoiceParams& params) override;
    void stop(VoiceId voice) override;
    void pause(VoiceId voice) override;
    void resume(VoiceId voice) override;
    void setVolume(VoiceId voice, float gain, float pan) override;
    void setPitch(VoiceId voice, float pitch) override;
    void setPosition(VoiceId voice, const Vector3& position) override;
    void setListener(const Vector3& position, const Quaternion& rotation) override;

    static constexpr std::size_t kKeptCalls = 1024;
    static constexpr std::size_t kKeptStoppedVoices = 128;

    int count(CallKind kind) const;
    // Null for an id this back end never handed out, or for a stopped voice no longer kept.
    const Voice* voice(VoiceId id) const;
    // Voices started and neither stopped nor paused.
    int soundingVoiceCount() const;
    void clear();  // the calls and their counts; voices are kept

    std::vector<Call> calls;
    std::map<std::uint32_t, Voice> voices;

private:
    void record(CallKind kind, VoiceId id);
    void keep(Call call);
    void forgetOldStoppedVoices();
    std::uint32_t nextId_ = 1;
    std::map<CallKind, int> counts_;
    std::size_t stoppedVoices_ = 0;  // entries of `voices` that have stopped
};

}  // namespace engine
