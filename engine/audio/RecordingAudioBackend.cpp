#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace engine {

VoiceId RecordingAudioBackend::play(const AudioClip& clip, const VoiceParams& params) {
    const VoiceId id{nextId_++};
    voices[id.value] = Voice{clip.name(), params, true, false};
    calls.push_back(Call{CallKind::Play, id, clip.name(), params});
    return id;
}

void RecordingAudioBackend::record(CallKind kind, VoiceId id) {
    Call call{kind, id, {}, {}};
    if (auto it = voices.find(id.value); it != voices.end()) {
        call.clip = it->second.clip;
        call.params = it->second.params;
    }
    calls.push_back(std::move(call));
}

void RecordingAudioBackend::stop(VoiceId id) {
    if (auto it = voices.find(id.value); it != voices.end()) it->second.playing = false;
    record(CallKind::Stop, id);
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
    calls.push_back(std::move(call));
}

int RecordingAudioBackend::count(CallKind kind) const {
    int n = 0;
    for (const auto& c : calls) n += c.kind == kind ? 1 : 0;
    return n;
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
