#pragma once
// AudioSource: plays clips at its object's position. One main clip at a time (play / pause /
// unPause / stop, looping or not) plus any number of one-shots laid over it (playOneShot), each
// ending at its clip's end.
//
// The Audio service of the world drives every enabled source once a frame, after the late
// updates: it starts the voices asked for during the frame, advances their time, ends them at the
// clip's end and sends the back end their gains. Sources play in real time, as a sound device
// does: time scale 0 (a paused game) does not stop or slow them, and `pitch` speeds their clock
// up or down. A voice asked for in a frame starts in that frame's audio pass and counts time from
// the next frame on, so play() and stop() in one frame never reach the back end.
//
// Loudness: volume (0..1) x roll-off x master volume, 0 when muted (a muted source keeps playing
// and keeping time). The roll-off factor is blended in by spatialBlend: 0 hears the source as 2D
// at full volume, 1 fully positional. With `Linear` the factor falls from 1 at minDistance to 0 at
// maxDistance; with `Logarithmic` it is minDistance / distance up to maxDistance and holds that
// value beyond it; `Custom` interpolates customRolloff points (x: distance / maxDistance, y: factor).
//
// Without an Audio service in the world a source keeps its state (isPlaying stays true) but its
// time never moves; the application always adds one, headless with a RecordingAudioBackend.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace engine {

class Audio;

enum class RolloffMode { Logarithmic, Linear, Custom };

class AudioSource final : public Component {
    ENGINE_COMPONENT(AudioSource)
public:
    template <class F>
    static void describe(F& f) {
        f.field("clip", &AudioSource::clip);
        f.field("volume", &AudioSource::volume);
        f.field("pitch", &AudioSource::pitch);
        f.field("loop", &AudioSource::loop);
        f.field("spatialBlend", &AudioSource::spatialBlend);
        f.field("reverbZoneMix", &AudioSource::reverbZoneMix);
        f.field("minDistance", &AudioSource::minDistance);
        f.field("maxDistance", &AudioSource::maxDistance);
        f.field("rolloffMode", &AudioSource::rolloffMode);
        f.field("customRolloff", &AudioSource::customRolloff);
        f.field("playOnAwake", &AudioSource::playOnAwake);
        f.field("mute", &AudioSource::mute);
    }

    std::shared_ptr<const AudioClip> clip;  // what play() plays; changing it affects the next play()
    float volume = 1.0f;                    // 0 .. 1; changes are heard in the next audio pass
    float pitch = 1.0f;                     // playback rate; 0 holds the sound still
    bool loop = false;                      // read by play()
    float spatialBlend = 0.0f;              // 0: 2D, 1: fully positional
    float reverbZoneMix = 1.0f;             // handed to the back end
    float minDistance = 1.0f;               // full volume inside it
    float maxDistance = 500.0f;             // where roll-off ends
    RolloffMode rolloffMode = RolloffMode::Logarithmic;
    std::vector<Vector2> customRolloff;     // for Custom: (distance / maxDistance, factor), by distance
    bool playOnAwake = true;                // play() each time the source is enabled
    bool mute = false;

    // Starts the clip from its beginning (a clip already playing restarts). Logged and ignored
    // without a clip or while the source is inactive or disabled.
    void play();
    void pause();    // holds the main clip and the one-shots where they are
    void unPause();
    void stop();     // ends the main clip and every one-shot
    // Plays `oneShot` once over whatever plays, at volume x volumeScale; stop() ends it too.
    void playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Something sounds: the main clip or a one-shot, not paused.
    bool isPlaying() const;
    // Seconds into the main clip (0 when it doesn't play); setTime() seeks a playing clip.
    double time() const { return playing_ ? main_.seconds : 0.0; }
    void setTime(double seconds);

    // The roll-off factor at `distance` from the listener, before spatialBlend mixes it in.
    float distanceGain(float distance) const;

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend class Audio;
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceId id;              // set once started on the back end
        double seconds = 0.0;    // clip time
        float volumeScale = 1.0f;
        bool loops = false;      // taken from `loop` by play(); one-shots never loop
        bool started = false;
        bool ended = false;
        VoiceParams sent;        // what the back end has now
    };
    struct Listening {
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Called by Audio once a frame with the real seconds since the last pass.
    void mix(const Listening& listener, double realSeconds);
    void mixVoice(Voice& voice, const VoiceParams& now, double realSeconds);
    void endVoice(Voice& voice);
    bool canStart(const char* what) const;

    Audio* audio_ = nullptr;  // the service driving this source while it is enabled
    Voice main_;
    bool playing_ = false;    // the main clip
    bool paused_ = false;
    std::vector<Voice> oneShots_;
};

}  // namespace engine
