/*
 * Ties a listener to the Audio service: it attaches when enabled and, if attached, detaches when
 * disabled or destroyed.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/scene/World.h"

namespace engine {

void AudioListener::onEnabled() {
    if (auto* audio = world().findService<Audio>()) audio->attach(*this);
}

void AudioListener::onDisabled() {
    if (audio_) audio_->detach(*this);
}

void AudioListener::onDestroyed() {
    if (audio_) audio_->detach(*this);
}

}  // namespace engine
