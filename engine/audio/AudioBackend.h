#pragma once
// AudioBackend: all that the engine asks of sound output. The Audio service does the mixing
// decisions (playback time, clip ends, roll-off, spatial blend, mute) and hands the back end voices
// with a final gain and pan, so a back end only has to play samples at the values given. The
// positions and the listener are passed on for back ends that do their own 3D placement.
//
// Called on the main thread only. Calls naming a voice that already ended (or was never started)
// are harmless.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class AudioClip;

struct VoiceId {
    std::uint32_t value = 0;  // 0: no voice
    explicit operator bool() const { return value != 0; }
    friend bool operator==(VoiceId, VoiceId) = default;
};

struct VoiceParams {
    float gain = 1.0f;          // final linear gain, 0 .. 1 (volume x roll-off x mute x master)
    float pan = 0.0f;           // -1 left .. 1 right
    float pitch = 1.0f;         // playback rate, 1 = as recorded
    bool loop = false;
    double startSeconds = 0.0;  // where in the clip to start
    Vector3 position{0.0f};     // world position of the source
    float spatialBlend = 0.0f;  // 0: heard as 2D, 1: fully positional
    float reverbZoneMix = 1.0f;
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual VoiceId play(const AudioClip& clip, const VoiceParams& params) = 0;
    virtual void stop(VoiceId voice) = 0;
    virtual void pause(VoiceId voice) = 0;
    virtual void resume(VoiceId voice) = 0;
    virtual void setVolume(VoiceId voice, float gain, float pan) = 0;
    virtual void setPitch(VoiceId voice, float pitch) = 0;
    virtual void setPosition(VoiceId voice, const Vector3& position) = 0;
    virtual void setListener(const Vector3& position, const Quaternion& rotation) = 0;
};

}  // namespace engine
