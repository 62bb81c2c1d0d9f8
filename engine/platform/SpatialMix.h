#pragma once
// SpatialMix: gain and pan of a positional sound for the listener, with simple linear distance
// attenuation — full volume up to minDistance, silent from maxDistance on — and pan from how far
// the source is to the listener's right or left. The sound back end applies the result through
// MixerSoundPlayer::setGain / setPan each frame for moving voices.

#include "engine/core/Math.h"

namespace engine {

struct SpatialMix {
    float gain = 1.0f;  // 0..1, multiplies the voice's own volume
    float pan = 0.0f;   // -1 left .. 1 right

    static SpatialMix compute(const Vector3& listenerPosition, const Vector3& listenerRight,
                              const Vector3& sourcePosition, float minDistance, float maxDistance);
};

}  // namespace engine
