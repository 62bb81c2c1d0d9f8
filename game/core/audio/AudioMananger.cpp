/*
 * Turns sound requests into audio sources on objects created for the purpose, and keeps handles so
 * later calls can mute, pause or stop them. A one-shot passes the sound switch, the per-name count
 * and the clip lookup before PlayClip builds its source; two routines later lower the count and
 * destroy the object. Loops start out silent or audible according to their switch and go on one of
 * two lists that setVolume walks. The music channel is a single handle, which BGMPlay refills
 * after stopping the old source.
 */
#include "game/core/audio/AudioMananger.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/SaveManangr.h"

engine::Handle<AudioMananger> AudioMananger::instance_;

namespace {

// What every source of the game keeps from the platform's defaults, except where a play changes it.
constexpr float kReverbZoneMix = 1.1f;
constexpr float kMinDistance = 75.0f;
constexpr float kOneShotMaxDistance = 2000.0f;
constexpr float kLoopMaxDistance = 1000.0f;
constexpr float kMusicVolumeScale = 0.5f;

const ::PlayerInfo* savedRecord(engine::World& world) {
    ::SaveManangr* store = ::SaveManangr::Get();
    if (!store) store = ::SaveManangr::Get(world);
    return store ? &store->PlayerInfo() : nullptr;
}

}  // namespace

AudioMananger& AudioMananger::GetAudioMananger(engine::World& world) {
    if (AudioMananger* live = instance_.get()) return *live;
    engine::Object* holder = world.createObject("AudioMananger");
    // Kept at once, not only when it starts: a sound asked for in the frame of a scene change
    // must not take the service down with the old scene.
    world.keepAcrossLoads(holder);
    instance_ = holder->addComponent<AudioMananger>();
    return *instance_.get();
}

void AudioMananger::onStarted() {
    world().keepAcrossLoads(&object());
    // Only GetAudioMananger sets instance_, so a copy placed in a scene removes itself even when
    // no service has been made yet.
    if (instance_.get() != this) world().destroy(&object());
}

bool AudioMananger::soundOpen() {
    const ::PlayerInfo* record = savedRecord(world());
    return record && record->SoundOpen;
}

bool AudioMananger::musicOpen() {
    const ::PlayerInfo* record = savedRecord(world());
    return record && record->MusicOpen;
}

// --- One-shots -----------------------------------------------------------------------------------

void AudioMananger::SoundPlay(DBMusic type, float volume, engine::Transform* Parent, float pitch) {
    if (!soundOpen()) return;
    const std::string name = DBMusicName(type);
    auto entry = AudioDictionary_.find(name);
    // The entry starts at 1 and each play adds 1: ten live copies bring it to 11, which is over
    // 10, so the eleventh request is dropped. When one copy's time is up the count falls to 10 and
    // a request passes again.
    if (entry == AudioDictionary_.end()) entry = AudioDictionary_.emplace(name, 1).first;
    else if (entry->second > MaxAudioCount) return;
    ClipPtr clip = GetAudioClip(name, eResType::CLIP);
    // Leaving before the routine starts and the count rises keeps a sound without a clip from
    // taking up a slot.
    if (!clip) return;
    startRoutine(PlayClipEnd(clip->lengthSeconds(), name));
    PlayClip(clip, volume, Parent, name, pitch);
    ++entry->second;
}

void AudioMananger::PalyerEmenySoundPlay(DBMusic type, float volume, engine::Transform* Parent) {
    SoundPlay(type, volume, Parent, engine::random::range(kMinRandomPitch, kMaxRandomPitch));
}

// The name is taken by value because the coroutine outlives SoundPlay's local string. Each run
// gives back the one count its play added, so after the last copy the entry stands at 1 and stays
// in the map.
engine::Routine AudioMananger::PlayClipEnd(double seconds, std::string name) {
    co_await engine::waitRealSeconds(seconds);
    auto entry = AudioDictionary_.find(name);
    if (entry == AudioDictionary_.end()) co_return;
    if (--entry->second <= 0) AudioDictionary_.erase(entry);
}

engine::Routine AudioMananger::PlayClipEndDestroy(double seconds, engine::Handle<engine::Object> copy) {
    co_await engine::waitRealSeconds(seconds);
    // The copy may have gone earlier, for instance through SoundStop; the handle then gives null
    // and there is nothing to destroy.
    if (engine::Object* o = copy.get()) world().destroy(o);
}

engine::AudioSource* AudioMananger::PlayClip(ClipPtr audioClip, float volume, engine::Transform* parent,
                                             const std::string& name, float pitch) {
    if (!audioClip) return nullptr;
    engine::Object* copy = world().createObject(name.empty() ? "SoundClip" : name, parent ? parent : &transform());
    auto* source = copy->addComponent<engine::AudioSource>();
    if (parent) source->spatialBlend = 1.0f;
    source->reverbZoneMix = kReverbZoneMix;
    startRoutine(PlayClipEndDestroy(audioClip->lengthSeconds(), copy));
    // The comparison is exact: a plain 1.0f keeps the source's default roll-off, while a random
    // pitch such as 0.9 switches it to linear.
    if (pitch != 1.0f) source->rolloffMode = engine::RolloffMode::Linear;
    source->pitch = pitch;
    source->volume = volume;
    source->clip = std::move(audioClip);
    source->minDistance = kMinDistance;
    source->maxDistance = kOneShotMaxDistance;
    copy->transform().setLocalPosition(engine::Vector3(0.0f));
    source->play();
    LastAudioSource_ = source;
    return source;
}

// --- Loops ---------------------------------------------------------------------------------------

engine::AudioSource* AudioMananger::PlayLoopAudio(DBMusic type, engine::Transform* Parent, const std::string&, float) {
    const std::string member = DBMusicName(type);
    ClipPtr clip = GetAudioClip(member, eResType::CLIP);
    if (!clip) {
        engine::log::error(member + "     暂无此音效");
        return nullptr;
    }
    engine::Object* holder = world().createObject(member, Parent);
    auto* source = holder->addComponent<engine::AudioSource>();
    source->clip = std::move(clip);
    source->spatialBlend = 1.0f;
    source->reverbZoneMix = kReverbZoneMix;
    source->loop = true;
    source->minDistance = kMinDistance;
    source->maxDistance = kLoopMaxDistance;
    source->pitch = engine::random::range(kMinRandomPitch, kMaxRandomPitch);
    holder->transform().setLocalPosition(engine::Vector3(0.0f));
    if (type == DBMusic::UIBg) {
        // The source is created even with its switch off, at volume 0, so a later un-mute pass can
        // raise it without the caller building it again.
        source->volume = musicOpen() ? 1.0f : 0.0f;
        LoopAudio_.emplace_back(source);
    } else {
        source->volume = soundOpen() ? 1.0f : 0.0f;
        LoopSound_.emplace_back(source);
    }
    return source;
}

void AudioMananger::setVolume(std::vector<engine::Handle<engine::AudioSource>>& list, float volume) {
    // Walking backwards lets a dead entry be erased without shifting those still to be visited.
    // With three entries i runs 2, 1, 0, and the loop ends before the body could see a wrapped
    // index.
    for (std::size_t i = list.size(); i-- > 0;) {
        engine::AudioSource* source = list[i].get();
        if (!source) {
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        source->volume = volume;
    }
}

void AudioMananger::MuteLoopAudio() { setVolume(LoopAudio_, 0.0f); }
void AudioMananger::UnMuteLoopAudio() { setVolume(LoopAudio_, 1.0f); }
void AudioMananger::MuteLoopSound() { setVolume(LoopSound_, 0.0f); }
void AudioMananger::UnMuteLoopSound() { setVolume(LoopSound_, 1.0f); }

// --- Music channel -------------------------------------------------------------------------------

void AudioMananger::BGMPause() {
    if (engine::AudioSource* bgm = BGMAudioSource_.get()) bgm->pause();
    MuteLoopAudio();
}

void AudioMananger::BGMReplay() {
    if (engine::AudioSource* bgm = BGMAudioSource_.get()) bgm->unPause();
    UnMuteLoopAudio();
}

void AudioMananger::BGMPlay(const std::string& bgmname, float volume) {
    // The old source goes first whatever follows, so an empty name, a missing clip or music
    // switched off leaves the channel silent. PlayBGMAudioClip overwrites the handle, and a source
    // not stopped here would be out of BGMStop's reach.
    BGMStop();
    if (bgmname.empty()) return;
    if (ClipPtr clip = GetAudioClip(bgmname, eResType::CLIP)) PlayLoopBGMAudioClip(std::move(clip), volume, "LoopSound");
}

void AudioMananger::BGMStop() {
    if (engine::AudioSource* bgm = BGMAudioSource_.get()) world().destroy(&bgm->object());
    BGMAudioSource_.reset();
}

void AudioMananger::BGMSetVolume(float volume) {
    if (engine::AudioSource* bgm = BGMAudioSource_.get()) bgm->volume = volume;
}

void AudioMananger::PlayLoopBGMAudioClip(ClipPtr audioClip, float volume, const std::string& name) {
    PlayBGMAudioClip(std::move(audioClip), volume, true, name.empty() ? "LoopSound" : name);
}

void AudioMananger::PlayOnceBGMAudioClip(ClipPtr audioClip, float volume, const std::string& name) {
    PlayBGMAudioClip(std::move(audioClip), volume, false, name.empty() ? "BGMSound" : name);
}

void AudioMananger::PlayBGMAudioClip(ClipPtr audioClip, float volume, bool, const std::string& name) {
    // With music off no channel is created at all, so after the switch is turned on BGMReplay has
    // no source to resume and a new play request is needed.
    if (!musicOpen() || !audioClip) return;
    engine::Object* holder = world().createObject(name, &transform());
    auto* source = holder->addComponent<engine::AudioSource>();
    source->clip = std::move(audioClip);
    // The requested volume is halved: 1.0 plays at 0.5.
    source->volume = volume * kMusicVolumeScale;
    source->loop = true;  // the channel always loops
    source->pitch = 1.0f;
    source->play();
    BGMAudioSource_ = source;
}

// --- Other controls ------------------------------------------------------------------------------

void AudioMananger::CutLoopAudio(DBMusic type, engine::AudioSource& source) {
    const std::string member = DBMusicName(type);
    source.object().setName(member);
    source.clip = GetAudioClip(member, eResType::CLIP);
}

void AudioMananger::SoundPause(const std::string&) {
    if (engine::AudioSource* last = LastAudioSource_.get()) last->pause();
}

void AudioMananger::SoundAllPause() {
    for (engine::AudioSource* source : world().findObjectsOfType<engine::AudioSource>())
        if (source->isActiveAndEnabled()) source->pause();
}

void AudioMananger::SoundStop(const std::string& audioname) {
    // Only the service's direct children are searched, so a one-shot placed under a caller's
    // parent is not found. The first match ends the search, and other copies of the same name play
    // on.
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::Transform* child = transform().child(i);
        if (child->object().name() == audioname) {
            world().destroy(&child->object());
            return;
        }
    }
}

// --- Clips ---------------------------------------------------------------------------------------

AudioMananger::ClipPtr AudioMananger::GetAudioClip(const std::string& aduioname, eResType type) {
    ClipPtr clip = type == eResType::CLIP ? GetResAudioClip(aduioname) : nullptr;
    if (!clip) engine::log::error("没有这个音效=>>>>");
    return clip;
}

AudioMananger::ClipPtr AudioMananger::GetResAudioClip(const std::string& aduioname) {
    // Ids begin at 100000, so the fallback 0 names no sound: an unknown name asks the registry for
    // an id outside the enum.
    return ResourceMananger::GetAudioClip(enumFromName<DBMusic>(aduioname).value_or(static_cast<DBMusic>(0)));
}

engine::Routine AudioMananger::GetAbAudioClip(std::string) { co_await engine::nextFrame(); }
