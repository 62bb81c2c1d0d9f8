#pragma once
// AudioMananger: the one sound service of the game. It plays
//   - one-shot sounds by id (SoundPlay, and PalyerEmenySoundPlay with a random pitch), each on a
//     short-lived object of its own, at most 10 live copies of one sound at a time;
//   - looping sources that the caller creates with PlayLoopAudio, starts and keeps, listed so the
//     settings switches can silence and restore them (the menu music in LoopAudio, all others in
//     LoopSound);
//   - a music channel (BGMPlay and its companions) that the settings can pause and resume.
// Clips come from the resource registry by DBMusic id. The saved switches PlayerInfo::SoundOpen
// and PlayerInfo::MusicOpen are read at each request.
//
// Made on first use by GetAudioMananger, on its own object "AudioMananger" kept across scene
// changes; a copy placed in a scene destroys itself when it starts. Main thread only.
//
// A one-shot's count is released, and its object removed, after its clip's length in real
// seconds, so sounds started while the game is paused (time scale 0) play out in full.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/core/audio/DBMusic.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

class AudioMananger final : public engine::Component {
    ENGINE_COMPONENT(AudioMananger)
public:
    // Where a clip is looked up: AB (bundles) yields none; CLIP is the resource registry.
    enum class eResType { AB = 0, CLIP = 1 };
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    static constexpr int MaxAudioCount = 10;  // live one-shot copies per sound
    // The pitch range of random-pitch sounds and looping sources, both ends included.
    static constexpr float kMinRandomPitch = 0.78f;
    static constexpr float kMaxRandomPitch = 1.11f;

    // The single service; null until GetAudioMananger made it, and once its object is gone.
    static AudioMananger* Instance() { return instance_.get(); }
    // The service, made in `world` on first use (or after its object was destroyed).
    static AudioMananger& GetAudioMananger(engine::World& world);

    // A one-shot sound: nothing while sound is off or while 10 copies of it are alive. Under
    // `Parent` (fully positional) or under the service (not positional) when it is null.
    void SoundPlay(DBMusic type, float volume, engine::Transform* Parent, float pitch);
    // SoundPlay with a pitch drawn from 0.78 to 1.11.
    void PalyerEmenySoundPlay(DBMusic type, float volume, engine::Transform* Parent);

    // A looping positional source for `type` on a new object named after the sound, under
    // `Parent` (the scene's root when null), registered for the mute passes and NOT started; its
    // volume follows the music switch for UIBg and the sound switch otherwise. Null when the sound
    // has no clip ("<name>     暂无此音效"). `name` and `volume` have no effect. Valid for this call;
    // callers keep a Handle.
    engine::AudioSource* PlayLoopAudio(DBMusic type, engine::Transform* Parent, const std::string& name, float volume);
    // Volume 0 / 1 on every live source of the music list / the loop list, destroyed ones dropped.
    void MuteLoopAudio();
    void UnMuteLoopAudio();
    void MuteLoopSound();
    void UnMuteLoopSound();

    // The music channel.
    void BGMPause();   // pauses the channel, then MuteLoopAudio
    void BGMReplay();  // resumes the channel, then UnMuteLoopAudio
    void BGMPlay(const std::string& bgmname, float volume);
    void BGMStop();
    void BGMSetVolume(float volume);
    void PlayLoopBGMAudioClip(ClipPtr audioClip, float volume = 1.0f, const std::string& name = {});
    void PlayOnceBGMAudioClip(ClipPtr audioClip, float volume = 1.0f, const std::string& name = {});
    void PlayBGMAudioClip(ClipPtr audioClip, float volume, bool isloop, const std::string& name);

    // Plays one clip on a new object named `name` ("SoundClip" when empty) under `parent` (the
    // service when null), removed after the clip's length. Null without a clip.
    engine::AudioSource* PlayClip(ClipPtr audioClip, float volume, engine::Transform* parent, const std::string& name,
                                  float pitch);
    // Renames the source's object after `type` and gives it that sound's clip.
    void CutLoopAudio(DBMusic type, engine::AudioSource& source);
    void SoundPause(const std::string& audioname);  // pauses the latest one-shot; the name is unused
    void SoundAllPause();                           // pauses every playing source of the world
    void SoundStop(const std::string& audioname);   // destroys the service's child of that name

    // The clip of a sound by member name; none, with "没有这个音效=>>>>", when there is none.
    ClipPtr GetAudioClip(const std::string& aduioname, eResType type);
    ClipPtr GetResAudioClip(const std::string& aduioname);
    engine::Routine GetAbAudioClip(std::string aduioname);

    // Per sound name: 1 + its live one-shot copies, from the sound's first request on.
    const std::map<std::string, int>& AudioDictionary() const { return AudioDictionary_; }
    engine::AudioSource* LastAudioSource() const { return LastAudioSource_.get(); }
    engine::AudioSource* BGMAudioSource() const { return BGMAudioSource_.get(); }
    const std::vector<engine::Handle<engine::AudioSource>>& LoopAudio() const { return LoopAudio_; }
    const std::vector<engine::Handle<engine::AudioSource>>& LoopSound() const { return LoopSound_; }

protected:
    void onStarted() override;

private:
    // The saved switches; off when there is no save.
    bool soundOpen();
    bool musicOpen();
    engine::Routine PlayClipEnd(double seconds, std::string name);
    engine::Routine PlayClipEndDestroy(double seconds, engine::Handle<engine::Object> copy);
    static void setVolume(std::vector<engine::Handle<engine::AudioSource>>& list, float volume);

    static engine::Handle<AudioMananger> instance_;
    std::map<std::string, int> AudioDictionary_;
    engine::Handle<engine::AudioSource> BGMAudioSource_;
    engine::Handle<engine::AudioSource> LastAudioSource_;
    std::vector<engine::Handle<engine::AudioSource>> LoopAudio_;
    std::vector<engine::Handle<engine::AudioSource>> LoopSound_;
};
