/*
 * Runs the world's audio pass and holds the lists of attached sources and listeners. Components
 * attach and detach themselves as they are enabled and disabled; afterLateUpdate() then picks the
 * listener, sends its placement when that has changed and has each source mix its voices against
 * it. The lists hold handles that can go null, so each use checks them first.
 */
#include "engine/audio/Audio.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

// ownBackend_ is declared before backend_ in the class, so the pointer is taken from a back end
// that already exists.
Audio::Audio() : ownBackend_(std::make_unique<RecordingAudioBackend>()), backend_(ownBackend_.get()) {}

Audio::Audio(AudioBackend& backend) : backend_(&backend) {}

Audio::~Audio() {
    // The world tears its scenes down before its services, so this only matters for sources of
    // another world that outlive it.
    for (const auto& h : sources_)
        if (AudioSource* s = h.get()) s->audio_ = nullptr;
    for (const auto& h : listeners_)
        if (AudioListener* l = h.get()) l->audio_ = nullptr;
}

void Audio::attach(AudioSource& source) {
    if (source.audio_ == this) return;
    source.audio_ = this;
    sources_.emplace_back(&source);
}

void Audio::detach(AudioSource& source) {
    if (source.audio_ != this) return;
    source.audio_ = nullptr;
    std::erase_if(sources_, [&](const Handle<AudioSource>& h) { return h.get() == &source || !h.get(); });
}

void Audio::attach(AudioListener& listener) {
    if (listener.audio_ == this) return;
    listener.audio_ = this;
    listeners_.emplace_back(&listener);
}

void Audio::detach(AudioListener& listener) {
    if (listener.audio_ != this) return;
    listener.audio_ = nullptr;
    // Erasing keeps the order of the rest, which listener() depends on to pick the earliest
    // attached one. Dead handles go in the same sweep.
    std::erase_if(listeners_, [&](const Handle<AudioListener>& h) { return h.get() == &listener || !h.get(); });
}

AudioListener* Audio::listener() const {
    for (const auto& h : listeners_)
        if (AudioListener* l = h.get(); l && l->isActiveAndEnabled()) return l;
    return nullptr;
}

void Audio::afterLateUpdate(World& world) {
    if (!scanned_) {
        scanned_ = true;
        // Components enabled before this service existed found none to attach to. Those that did
        // attach are skipped by attach(), so nothing is listed twice.
        for (AudioListener* l : world.findObjectsOfType<AudioListener>())
            if (l->isActiveAndEnabled()) attach(*l);
        for (AudioSource* s : world.findObjectsOfType<AudioSource>())
            if (s->isActiveAndEnabled()) attach(*s);
    }

    AudioSource::Listening ears;
    if (AudioListener* l = listener()) {
        ears.position = l->transform().position();
        ears.rotation = l->transform().rotation();
        if (!warnedListeners_ && listeners_.size() > 1) {
            const auto live = std::count_if(listeners_.begin(), listeners_.end(),
                                            [](const auto& h) { return h.get() && h->isActiveAndEnabled(); });
            if (live > 1) {
                warnedListeners_ = true;
                log::warning(log::concat(live, " audio listeners are active; sound is heard from the one on \"",
                                         l->object().name(), "\""));
            }
        }
    }
    // The stored placement starts at the origin with no rotation, so listenerSent_ is what gets a
    // listener standing there sent the first time.
    if (!listenerSent_ || ears.position != sentListenerPosition_ || ears.rotation != sentListenerRotation_) {
        backend_->setListener(ears.position, ears.rotation);
        listenerSent_ = true;
        sentListenerPosition_ = ears.position;
        sentListenerRotation_ = ears.rotation;
    }

    const double realSeconds = world.time().unscaledDeltaTime;
    std::erase_if(sources_, [](const Handle<AudioSource>& h) { return !h.get(); });
    for (const auto& h : sources_)
        if (AudioSource* s = h.get()) s->mix(ears, realSeconds);
}

}  // namespace engine
