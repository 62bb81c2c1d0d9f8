#pragma once
// Audio: the world's sound service. It drives every enabled AudioSource once a frame after the
// late updates (so positions are final): starts the voices asked for, advances playback by the
// frame's real (unscaled) seconds, ends non-looping clips at their end, and sends the back end
// each voice's final gain, pan, pitch and position, plus the active listener's placement. See
// AudioSource for the loudness rules.
//
// The application owns the back end and adds the service before loading scenes:
//   engine::RecordingAudioBackend headless;           // or the SDL back end in a window
//   world.addService<engine::Audio>(headless);
// Sources and listeners enabled before the service was added are picked up in its first pass.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/scene/WorldService.h"

namespace engine {

class Audio final : public WorldService {
public:
    Audio();  // headless: plays into a RecordingAudioBackend of its own
    explicit Audio(AudioBackend& backend);
    ~Audio() override;

    AudioBackend& backend() { return *backend_; }
    // Multiplies every gain (0 .. 1): the whole game's volume.
    float masterVolume() const { return masterVolume_; }
    void setMasterVolume(float volume) { masterVolume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }
    // The listener sources are heard from; null when none is enabled.
    AudioListener* listener() const;

    void afterLateUpdate(World& world) override;

    // Called by sources and listeners as they are enabled, disabled and destroyed.
    void attach(AudioSource& source);
    void detach(AudioSource& source);
    void attach(AudioListener& listener);
    void detach(AudioListener& listener);

private:
    std::unique_ptr<RecordingAudioBackend> ownBackend_;
    AudioBackend* backend_;
    float masterVolume_ = 1.0f;
    std::vector<Handle<AudioSource>> sources_;
    std::vector<Handle<AudioListener>> listeners_;
    bool scanned_ = false;
    bool warnedListeners_ = false;
    bool listenerSent_ = false;
    Vector3 sentListenerPosition_{0.0f};
    Quaternion sentListenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
