#pragma once
// RecordingAudioBackend: the headless back end (no sound device) and the one tests read. It plays
// nothing; it records every call in order and keeps the last known state of each voice.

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

    int count(CallKind kind) const;
    // Null for an id this back end never handed out.
    const Voice* voice(VoiceId id) const;
    // Voices started and neither stopped nor paused.
    int soundingVoiceCount() const;
    void clear() { calls.clear(); }  // voices are kept

    std::vector<Call> calls;
    std::map<std::uint32_t, Voice> voices;

private:
    void record(CallKind kind, VoiceId id);
    std::uint32_t nextId_ = 1;
};

}  // namespace engine
