#pragma once
// AudioEvent: plays a clip on its own object's audio source or on its first child's; animation
// events of the scene objects call it by name with the clip. Silent while the saved sound switch
// is off.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

class AudioEvent final : public engine::Component {
    ENGINE_COMPONENT(AudioEvent)
public:
    using ClipPtr = std::shared_ptr<const engine::AudioClip>;

    // Plays the clip on the object's own source, when it has one (taken when this starts).
    void PlaySound(ClipPtr audioClip);
    // Plays the clip on the first child's source, adding one when the child has none; the source
    // is set to volume 1, pitch 1 and not to play when enabled. Nothing without a child.
    void PlaySoundInChild(ClipPtr audioClip);
    // As PlaySoundInChild, but a source the child already had keeps its play-when-enabled setting.
    void PlaySound2(ClipPtr audioClip);

    engine::Handle<engine::AudioSource> audioSource;

protected:
    void onStarted() override;

private:
    bool soundOpen() const;
    void playInChild(ClipPtr audioClip, bool alwaysClearPlayOnAwake);
};
