/*
 * Turns the engine's voice calls into calls on a MixerSoundPlayer, with a table from the engine's
 * voice numbers to the player's voices. play finds the clip's sound, starts it and adds a table
 * entry; later calls look the voice up there and do nothing once it is gone. stop and endOfFrame
 * take entries out again.
 */
#include "engine/platform/MixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

MixerAudioBackend::MixerAudioBackend(std::unique_ptr<MixerSoundPlayer> player,
                                     std::vector<std::filesystem::path> soundFolders)
    : player_(std::move(player)), soundFolders_(std::move(soundFolders)) {}

MixerAudioBackend::~MixerAudioBackend() {
    if (player_) player_->stopAll();
}

// Needs a player, which play checks first. A clip with a source path relies on the player's cache
// by path; the others are cached here by name, so two of them with the same name share one sound.
SoundClipId MixerAudioBackend::clipFor(const AudioClip& clip) {
    if (!clip.sourcePath().empty()) return player_->load(clip.sourcePath());
    if (auto found = byName_.find(clip.name()); found != byName_.end()) return found->second;
    SoundClipId id;
    std::error_code ec;
    for (const auto& folder : soundFolders_) {
        const auto file = folder / (clip.name() + ".wav");
        // With an error_code, a folder that cannot be read counts as having no file instead of
        // throwing.
        if (std::filesystem::is_regular_file(file, ec)) {
            id = player_->load(file.string());
            break;
        }
    }
    if (!id) log::warning(log::concat("sound \"", clip.name(), "\" has no file to play; it stays silent"));
    byName_.emplace(clip.name(), id);  // remembered either way, so it is looked up and logged once
    return id;
}

// Only play adds entries, and only when there is a player, so callers that get a non-null result
// use player_ without checking it.
const SoundVoiceId* MixerAudioBackend::find(VoiceId voice) const {
    auto it = voices_.find(voice.value);
    return it == voices_.end() ? nullptr : &it->second;
}

VoiceId MixerAudioBackend::play(const AudioClip& clip, const VoiceParams& params) {
    if (!player_) return {};
    if (params.pitch != 1.0f && !pitchNoted_) {
        pitchNoted_ = true;
        log::info("sound pitch is not available with SDL2_mixer: voices play at their recorded rate");
    }
    const SoundClipId id = clipFor(clip);
    if (!id) return {};
    const SoundVoiceId voice = player_->play(id, {std::clamp(params.gain, 0.0f, 1.0f), params.pan, params.loop});
    if (!voice) return {};
    const VoiceId handle{nextVoice_++};
    // After handle 4294967295 the counter wraps to 0 and is moved on to 1.
    if (nextVoice_ == 0) nextVoice_ = 1;  // 0 means "no voice"
    voices_.emplace(handle.value, voice);
    return handle;
}

void MixerAudioBackend::stop(VoiceId voice) {
    // v points into voices_, so the erase has to come after its last use.
    if (const SoundVoiceId* v = find(voice)) player_->stop(*v);
    voices_.erase(voice.value);
}

void MixerAudioBackend::pause(VoiceId voice) {
    if (const SoundVoiceId* v = find(voice)) player_->pause(*v);
}

void MixerAudioBackend::resume(VoiceId voice) {
    if (const SoundVoiceId* v = find(voice)) player_->resume(*v);
}

void MixerAudioBackend::setVolume(VoiceId voice, float gain, float pan) {
    if (const SoundVoiceId* v = find(voice)) {
        player_->setGain(*v, std::clamp(gain, 0.0f, 1.0f));
        player_->setPan(*v, pan);
    }
}

void MixerAudioBackend::setPitch(VoiceId, float) {}

void MixerAudioBackend::setPosition(VoiceId, const Vector3&) {}

void MixerAudioBackend::setListener(const Vector3&, const Quaternion&) {}

void MixerAudioBackend::pauseAll() {
    if (player_) player_->pauseAll();
}

void MixerAudioBackend::resumeAll() {
    if (player_) player_->resumeAll();
}

bool MixerAudioBackend::isPlaying(VoiceId voice) const {
    const SoundVoiceId* v = find(voice);
    return v != nullptr && player_->isPlaying(*v);
}

void MixerAudioBackend::endOfFrame(World&) {
    // A paused voice still counts as playing and keeps its entry.
    std::erase_if(voices_, [&](const auto& entry) { return !player_->isPlaying(entry.second); });
}

}  // namespace engine
