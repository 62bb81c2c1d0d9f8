#pragma once
// AudioListener: the ears of the scene, usually on the main camera. Positional sources are heard
// from the active listener's position and orientation. One should be active at a time; with
// several, the Audio service uses the one enabled first and logs the extra ones once; with none,
// it hears from the world origin.

#include "engine/scene/Component.h"

namespace engine {

class Audio;

class AudioListener final : public Component {
    ENGINE_COMPONENT(AudioListener)

protected:
    void onEnabled() override;
    void onDisabled() override;
    void onDestroyed() override;

private:
    friend class Audio;
    Audio* audio_ = nullptr;
};

}  // namespace engine
