/*
 * Plays WAV chunks on SDL2_mixer channels and keeps a record per channel of its gain, pause flag
 * and generation. open starts the audio subsystem and the device, load turns paths into clip ids,
 * and play picks a free channel and returns it together with its new generation. Calls on a voice
 * first compare that generation with the channel's, so an old id cannot touch a newer sound.
 * Master gain, mute and the global pause are kept apart from the per-voice values, which therefore
 * survive them.
 */
#include "engine/platform/MixerSoundPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<MixerSoundPlayer> MixerSoundPlayer::open(std::string& error, int channels) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = log::concat("no audio: SDL audio failed to start (", SDL_GetError(), ")");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = log::concat("no audio: the mixer could not open a device (", Mix_GetError(), ")");
        // No player exists yet whose destructor would do this, so the failed open undoes its own
        // start.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<MixerSoundPlayer> self(new MixerSoundPlayer());
    const int allocated = Mix_AllocateChannels(std::max(1, channels));
    // Sized by what the mixer granted, not by what was asked for, since the index is the channel
    // number.
    self->voices_.resize(static_cast<std::size_t>(allocated));
    Uint16 format = 0;
    // Reads back the device's actual format, which lengthSeconds needs to turn bytes into time.
    Mix_QuerySpec(&self->frequency_, &format, &self->outputChannels_);
    self->bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
    return self;
}

MixerSoundPlayer::~MixerSoundPlayer() {
    // Channels may still be reading the chunks, so they are halted before the chunks are freed;
    // the device closes after that.
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundClipId MixerSoundPlayer::load(const std::string& path) {
    if (auto found = byPath_.find(path); found != byPath_.end()) return found->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    SoundClipId id;
    if (chunk == nullptr) {
        log::warning(log::concat("sound ", path, " could not be loaded (", Mix_GetError(), "); it stays silent"));
    } else {
        clips_.push_back(chunk);
        // Taken after the push, so the first clip gets id 1 and 0 stays free for a failed load.
        id.value = static_cast<std::uint32_t>(clips_.size());
    }
    byPath_.emplace(path, id);  // a failure is remembered too, so it is logged once
    return id;
}

double MixerSoundPlayer::lengthSeconds(SoundClipId clip) const {
    if (!clip || clip.value > clips_.size()) return 0.0;
    // For example, 44100 Hz, 2 channels and 2 bytes per sample make 176400 bytes a second, so a
    // chunk of 88200 bytes lasts 0.5 seconds.
    const double bytesPerSecond = static_cast<double>(frequency_) * outputChannels_ * bytesPerSample_;
    return bytesPerSecond > 0 ? clips_[clip.value - 1]->alen / bytesPerSecond : 0.0;
}

// True until play reuses the channel, even if the sound has ended. The range check also keeps out
// the empty id's channel -1, which the mixer would take as all channels.
bool MixerSoundPlayer::owns(SoundVoiceId voice) const {
    if (voice.channel < 0 || static_cast<std::size_t>(voice.channel) >= voices_.size()) return false;
    return voices_[static_cast<std::size_t>(voice.channel)].generation == voice.generation;
}

void MixerSoundPlayer::applyVolume(int channel) {
    const Voice& v = voices_[static_cast<std::size_t>(channel)];
    // Mute only replaces the computed level; v.gain is left alone, so unmuting brings the old
    // volume back.
    const float gain = muted_ ? 0.0f : std::clamp(v.gain, 0.0f, 1.0f) * masterGain_;
    Mix_Volume(channel, static_cast<int>(gain * MIX_MAX_VOLUME + 0.5f));
}

namespace {
// Balance law: the centre plays both sides at full level, a side pan fades the other side out.
void applyPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // A pan of 0.5 gives left 0.5 and right 1.0, sent to the mixer as 128 and 255.
    const float left = pan <= 0.0f ? 1.0f : 1.0f - pan;
    const float right = pan >= 0.0f ? 1.0f : 1.0f + pan;
    Mix_SetPanning(channel, static_cast<Uint8>(left * 255.0f + 0.5f), static_cast<Uint8>(right * 255.0f + 0.5f));
}
}  // namespace

SoundVoiceId MixerSoundPlayer::play(SoundClipId clip, const SoundPlayParams& params) {
    if (!clip || clip.value > clips_.size()) return {};
    // Choosing the channel first lets volume and pan be set before the first sample is mixed.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || static_cast<std::size_t>(channel) >= voices_.size()) return {};
    Voice& v = voices_[static_cast<std::size_t>(channel)];
    // Ids handed out earlier for this channel stop matching here, before its settings change.
    ++v.generation;
    v.gain = params.gain;
    v.paused = false;
    applyVolume(channel);
    applyPan(channel, params.pan);
    if (Mix_PlayChannel(channel, clips_[clip.value - 1], params.loop ? -1 : 0) < 0) {
        log::warning(log::concat("sound could not play: ", Mix_GetError()));
        return {};
    }
    // A voice started during a global pause is held at once; its own flag stays false, so
    // resumeAll lets it go.
    if (allPaused_) Mix_Pause(channel);
    return {channel, v.generation};
}

void MixerSoundPlayer::stop(SoundVoiceId voice) {
    if (owns(voice)) Mix_HaltChannel(voice.channel);
}

void MixerSoundPlayer::pause(SoundVoiceId voice) {
    if (!owns(voice)) return;
    voices_[static_cast<std::size_t>(voice.channel)].paused = true;
    Mix_Pause(voice.channel);
}

void MixerSoundPlayer::resume(SoundVoiceId voice) {
    if (!owns(voice)) return;
    voices_[static_cast<std::size_t>(voice.channel)].paused = false;
    // During a global pause only the flag is cleared, and resumeAll starts the channel later.
    if (!allPaused_) Mix_Resume(voice.channel);
}

void MixerSoundPlayer::setGain(SoundVoiceId voice, float gain) {
    if (!owns(voice)) return;
    voices_[static_cast<std::size_t>(voice.channel)].gain = gain;
    applyVolume(voice.channel);
}

void MixerSoundPlayer::setPan(SoundVoiceId voice, float pan) {
    if (owns(voice)) applyPan(voice.channel, pan);
}

bool MixerSoundPlayer::isPlaying(SoundVoiceId voice) const {
    return owns(voice) && Mix_Playing(voice.channel) != 0;
}

void MixerSoundPlayer::pauseAll() {
    allPaused_ = true;
    Mix_Pause(-1);
}

void MixerSoundPlayer::resumeAll() {
    allPaused_ = false;
    for (std::size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].paused) Mix_Resume(static_cast<int>(i));
    }
}

void MixerSoundPlayer::stopAll() { Mix_HaltChannel(-1); }

void MixerSoundPlayer::setMasterGain(float gain) {
    masterGain_ = std::clamp(gain, 0.0f, 1.0f);
    for (std::size_t i = 0; i < voices_.size(); ++i) applyVolume(static_cast<int>(i));
}

void MixerSoundPlayer::setMuted(bool muted) {
    muted_ = muted;
    for (std::size_t i = 0; i < voices_.size(); ++i) applyVolume(static_cast<int>(i));
}

}  // namespace engine
