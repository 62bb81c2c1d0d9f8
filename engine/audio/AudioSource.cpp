/*
 * Turns play, pause and stop requests into voices and keeps those voices up to date on the back
 * end. play() and playOneShot() only fill in Voice records; mix(), called by the Audio service
 * each pass, works out one gain, pan and pitch for the whole source. mixVoice() starts a voice on
 * its first pass, then advances its clock and sends what changed. Finished voices are marked by
 * endVoice() and removed by mix().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Changes smaller than these are not worth a back-end call.
constexpr float kGainStep = 1e-4f;
constexpr float kPositionStep = 1e-4f;
// A clip ends when its time is this close to the end, so 30 frames of 1/60 s end a 0.5 s clip.
constexpr double kTimeSlack = 1e-9;

}  // namespace

bool AudioSource::canStart(const char* what) const {
    if (!isActiveAndEnabled()) {
        log::warning(log::concat("AudioSource on \"", object().name(), "\": ", what,
                                 " ignored while the source is inactive or disabled"));
        return false;
    }
    return true;
}

void AudioSource::play() {
    if (!clip) {
        log::warning(log::concat("AudioSource on \"", object().name(), "\": play() without a clip"));
        return;
    }
    if (!canStart("play()")) return;
    // The old voice is stopped before its record is overwritten, because the id needed to stop it
    // is kept only there.
    endVoice(main_);
    main_ = Voice{};
    main_.clip = clip;
    main_.loops = loop;
    playing_ = true;
    paused_ = false;
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    if (!audio_) return;
    // Voices not yet started need no call: mix() returns early while paused, so they start in the
    // first pass after unPause().
    if (playing_ && main_.started) audio_->backend().pause(main_.id);
    for (auto& v : oneShots_)
        if (v.started) audio_->backend().pause(v.id);
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (!audio_) return;
    if (playing_ && main_.started) audio_->backend().resume(main_.id);
    for (auto& v : oneShots_)
        if (v.started) audio_->backend().resume(v.id);
}

void AudioSource::stop() {
    if (playing_) endVoice(main_);
    for (auto& v : oneShots_) endVoice(v);
    main_ = Voice{};
    oneShots_.clear();
    playing_ = false;
    paused_ = false;
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) {
        log::warning(log::concat("AudioSource on \"", object().name(), "\": playOneShot() without a clip"));
        return;
    }
    if (!canStart("playOneShot()")) return;
    Voice v;
    v.clip = std::move(oneShot);
    v.volumeScale = std::max(0.0f, volumeScale);
    oneShots_.push_back(std::move(v));
}

bool AudioSource::isPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::setTime(double seconds) {
    if (!playing_) return;
    // playing_ is set only by play(), after it has stored a clip, so main_.clip is not null here.
    main_.seconds = std::clamp(seconds, 0.0, main_.clip->lengthSeconds());
    if (main_.started && audio_) {
        // The back end has no seek: the voice starts again at the new place in the next pass.
        audio_->backend().stop(main_.id);
        main_.started = false;
        main_.id = {};
    }
}

float AudioSource::distanceGain(float distance) const {
    // Negative distances count as 0, and a maxDistance below minDistance is raised to it.
    const float lo = std::max(0.0f, minDistance);
    const float hi = std::max(lo, maxDistance);
    switch (rolloffMode) {
        case RolloffMode::Linear:
            if (distance <= lo) return 1.0f;
            if (distance >= hi) return 0.0f;
            // With distances 1 and 5, a source 3 away gets 1 - 2/4 = 0.5. When lo equals hi the
            // two returns above have taken every distance, so this never divides by zero.
            return 1.0f - (distance - lo) / (hi - lo);
        case RolloffMode::Logarithmic:
            // With lo at 0 the ratio below would silence the source everywhere, so it counts as
            // full volume instead.
            if (distance <= lo || lo <= 0.0f) return 1.0f;
            return lo / std::min(distance, hi);
        case RolloffMode::Custom: {
            if (customRolloff.empty() || hi <= 0.0f) return 1.0f;
            const float x = distance / hi;
            if (x <= customRolloff.front().x) return std::clamp(customRolloff.front().y, 0.0f, 1.0f);
            // Takes the first segment whose end reaches x, so the points must be in ascending x.
            // With points (0, 1), (0.5, 0.4), (1, 0) and x = 0.75, t is 0.5 and the factor 0.2.
            for (std::size_t i = 1; i < customRolloff.size(); ++i) {
                const Vector2 a = customRolloff[i - 1], b = customRolloff[i];
                if (x > b.x) continue;
                const float t = b.x > a.x ? (x - a.x) / (b.x - a.x) : 1.0f;
                return std::clamp(a.y + (b.y - a.y) * t, 0.0f, 1.0f);
            }
            return std::clamp(customRolloff.back().y, 0.0f, 1.0f);
        }
    }
    return 1.0f;
}

// Harmless on a voice that never started: no back-end call is made and the record is only marked
// as ended.
void AudioSource::endVoice(Voice& voice) {
    if (voice.started && audio_) audio_->backend().stop(voice.id);
    voice.started = false;
    voice.id = {};
    voice.ended = true;
}

void AudioSource::mix(const Listening& listener, double realSeconds) {
    if (paused_ || (!playing_ && oneShots_.empty())) return;
    const Vector3 position = transform().position();
    const Vector3 offset = position - listener.position;
    const float distance = glm::length(offset);
    const float blend = clamp01(spatialBlend);
    VoiceParams now;
    // Blend moves the factor from 1 towards the roll-off value: a roll-off of 0.5 at blend 0.5
    // gives 1 - 0.5 x 0.5 = 0.75.
    now.gain = clamp01(volume) * (1.0f + (distanceGain(distance) - 1.0f) * blend) * (mute ? 0.0f : 1.0f) *
               audio_->masterVolume();
    // A source at the listener's own position has no direction, and dividing by its distance would
    // fail, so pan stays 0.
    if (distance > kPositionStep) {
        const Vector3 right = listener.rotation * kRight;
        now.pan = std::clamp(glm::dot(offset / distance, right), -1.0f, 1.0f) * blend;
    }
    // A negative pitch is treated as 0, which holds the clock still rather than running it
    // backwards.
    now.pitch = std::max(0.0f, pitch);
    now.position = position;
    now.spatialBlend = blend;
    now.reverbZoneMix = reverbZoneMix;

    if (playing_) {
        mixVoice(main_, now, realSeconds);
        if (main_.ended) {
            main_ = Voice{};
            playing_ = false;
        }
    }
    for (auto& v : oneShots_) mixVoice(v, now, realSeconds);
    std::erase_if(oneShots_, [](const Voice& v) { return v.ended; });
}

void AudioSource::mixVoice(Voice& voice, const VoiceParams& now, double realSeconds) {
    AudioBackend& backend = audio_->backend();
    VoiceParams params = now;
    params.gain *= voice.volumeScale;
    params.loop = voice.loops;
    if (!voice.started) {
        params.startSeconds = voice.seconds;
        voice.id = backend.play(*voice.clip, params);
        voice.started = true;
        // Later passes compare against these values, so they must match what play() was given.
        voice.sent = params;
        return;  // its time counts from the next pass on
    }
    const double length = voice.clip->lengthSeconds();
    voice.seconds += realSeconds * now.pitch;
    if (voice.loops) {
        // A 1 s loop at 0.9 s that advances 0.25 s wraps to 0.15 s. The length check keeps fmod()
        // from dividing by zero and leaving the clock as NaN.
        voice.seconds = length > 0.0 ? std::fmod(voice.seconds, length) : 0.0;
    } else if (voice.seconds + kTimeSlack >= length) {
        // A clip of zero length also ends here, one pass after it started.
        endVoice(voice);
        return;
    }
    // Compared with what was last sent, so a slow fade still arrives once it adds up.
    VoiceParams& sent = voice.sent;
    if (std::abs(params.gain - sent.gain) > kGainStep || std::abs(params.pan - sent.pan) > kGainStep) {
        backend.setVolume(voice.id, params.gain, params.pan);
        sent.gain = params.gain;
        sent.pan = params.pan;
    }
    if (params.pitch != sent.pitch) {
        backend.setPitch(voice.id, params.pitch);
        sent.pitch = params.pitch;
    }
    if (glm::length(params.position - sent.position) > kPositionStep) {
        backend.setPosition(voice.id, params.position);
        sent.position = params.position;
    }
}

void AudioSource::onEnabled() {
    if (auto* audio = world().findService<Audio>()) audio->attach(*this);
    if (playOnAwake && clip) play();
}

void AudioSource::onDisabled() {
    // stop() has to come before detach(), which clears audio_; without it endVoice() could not
    // reach the back end and the voices would play on.
    stop();
    if (audio_) audio_->detach(*this);
}

void AudioSource::onDestroyed() {
    if (audio_) audio_->detach(*this);
}

}  // namespace engine
