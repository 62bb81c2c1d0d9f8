/*
 * Plays clips on the source cached at start or on the first child's source. Both paths ask
 * soundOpen first, so switching sound off blocks new plays but does not stop a clip already
 * sounding.
 */
#include "game/core/audio/AudioEvent.h"

#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "game/core/save/SaveManangr.h"

void AudioEvent::onStarted() { audioSource = getComponent<engine::AudioSource>(); }

bool AudioEvent::soundOpen() const {
    ::SaveManangr* store = ::SaveManangr::Get();
    // The world is searched only when no live instance is registered; if neither gives a store,
    // sound counts as off.
    if (!store) store = ::SaveManangr::Get(world());
    return store && store->PlayerInfo().SoundOpen;
}

void AudioEvent::PlaySound(ClipPtr audioClip) {
    engine::AudioSource* source = audioSource.get();
    if (!source || !soundOpen()) return;
    source->clip = std::move(audioClip);
    source->play();
}

void AudioEvent::PlaySoundInChild(ClipPtr audioClip) { playInChild(std::move(audioClip), true); }

void AudioEvent::PlaySound2(ClipPtr audioClip) { playInChild(std::move(audioClip), false); }

void AudioEvent::playInChild(ClipPtr audioClip, bool alwaysClearPlayOnAwake) {
    if (!soundOpen() || transform().childCount() == 0) return;
    engine::Object& child = transform().child(0)->object();
    engine::AudioSource* source = child.getComponent<engine::AudioSource>();
    const bool added = source == nullptr;
    if (added) source = child.addComponent<engine::AudioSource>();
    // PlaySound2 passes false, so it clears the flag only on a source added just now.
    if (added || alwaysClearPlayOnAwake) source->playOnAwake = false;
    source->volume = 1.0f;
    source->pitch = 1.0f;
    source->clip = std::move(audioClip);
    source->play();
}
