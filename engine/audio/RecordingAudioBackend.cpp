/*
 * Stands in for a sound device by updating a map of voice states and appending each call to a log.
 * The operations on an existing voice change the map first and then go through record(), which
 * copies the voice's values as they are after the change. play and setListener fill in their own
 * Call and hand it to keep(), which counts calls and trims the log. An id that is not in the map
 * changes no voice, yet the call is still logged and counted.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId RecordingAudioBackend::play(const AudioClip& clip, const VoiceParams& params) {
    const VoiceId id{nextId_++};
    voices[id.value] = Voice{clip.name(), params, true, false};
    keep(Call{CallKind::Play, id, clip.name(), params});
    return id;
}

void RecordingAudioBackend::record(CallKind kind, VoiceId id) {
    Call call{kind, id, {}, {}};
    if (auto it = voices.find(id.value); it != voices.end()) {
        call.clip = it->second.clip;
        call.params = it->second.params;
    }
    keep(std::move(call));
}

void RecordingAudioBackend::keep(Call call) {
    // Counted apart from the log, so trimming doesn't lower count(). At 2048 held calls the next
    // one first drops the oldest 1024, leaving 1025 with itself.
    ++counts_[call.kind];
    // Dropping the older half at once keeps each call's cost constant on average.
    if (calls.size() >= 2 * kKeptCalls) calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(kKeptCalls));
    calls.push_back(std::move(call));
}

void RecordingAudioBackend::clear() {
    // nextId_ and stoppedVoices_ stay as they are: the voices are kept, so their ids must not be
    // handed out again and the tally must still match the map.
    calls.clear();
    counts_.clear();
}

void RecordingAudioBackend::stop(VoiceId id) {
    // The test of `playing` keeps a second stop of the same voice from raising stoppedVoices_
    // twice.
    if (auto it = voices.find(id.value); it != voices.end() && it->second.playing) {
        it->second.playing = false;
        ++stoppedVoices_;
    }
    // Recorded before the pruning, which may erase this very voice; the call would then lose its
    // clip name and values.
    record(CallKind::Stop, id);
    forgetOldStoppedVoices();
}

void RecordingAudioBackend::forgetOldStoppedVoices() {
    // Ids rise with each play, so the map's first stopped entries are the oldest.
    if (stoppedVoices_ < 2 * kKeptStoppedVoices) return;
    // At 256 stopped voices this erases the 128 with the lowest ids and steps over those still
    // playing.
    for (auto it = voices.begin(); it != voices.end() && stoppedVoices_ > kKeptStoppedVoices;) {
        if (it->second.playing) {
            ++it;
            continue;
        }
        it = voices.erase(it);
        --stoppedVoices_;
    }
}

void RecordingAudioBackend::pause(VoiceId id) {
    if (auto it = voices.find(id.value); it != voices.end()) it->second.paused = true;
    record(CallKind::Pause, id);
}

void RecordingAudioBackend::resume(VoiceId id) {
    if (auto it = voices.find(id.value); it != voices.end()) it->second.paused = false;
    record(CallKind::Resume, id);
}

void RecordingAudioBackend::setVolume(VoiceId id, float gain, float pan) {
    if (auto it = voices.find(id.value); it != voices.end()) {
        it->second.params.gain = gain;
        it->second.params.pan = pan;
    }
    record(CallKind::SetVolume, id);
}

void RecordingAudioBackend::setPitch(VoiceId id, float pitch) {
    if (auto it = voices.find(id.value); it != voices.end()) it->second.params.pitch = pitch;
    record(CallKind::SetPitch, id);
}

void RecordingAudioBackend::setPosition(VoiceId id, const Vector3& position) {
    if (auto it = voices.find(id.value); it != voices.end()) it->second.params.position = position;
    record(CallKind::SetPosition, id);
}

void RecordingAudioBackend::setListener(const Vector3& position, const Quaternion& rotation) {
    Call call{CallKind::SetListener, {}, {}, {}};
    call.listenerPosition = position;
    call.listenerRotation = rotation;
    keep(std::move(call));
}

int RecordingAudioBackend::count(CallKind kind) const {
    const auto it = counts_.find(kind);
    return it == counts_.end() ? 0 : it->second;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::voice(VoiceId id) const {
    auto it = voices.find(id.value);
    return it == voices.end() ? nullptr : &it->second;
}

int RecordingAudioBackend::soundingVoiceCount() const {
    int n = 0;
    for (const auto& [id, v] : voices) n += v.playing && !v.paused ? 1 : 0;
    return n;
}

}  // namespace engine
