/*
 * Builds clips whose rate, channel count and length are usable even when the arguments are zero or
 * negative.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::int64_t frames, std::vector<std::int16_t> pcm)
    : frequency_(frequency > 0 ? frequency : 44100),
      channels_(channels > 0 ? channels : 1),
      frames_(frames > 0 ? frames : 0),
      pcm_(std::move(pcm)) {
    setName(std::move(name));
}

AudioClip AudioClip::silent(std::string name, double lengthSeconds) {
    // Half a second gives 22050 frames; a negative length gives an empty clip.
    const auto frames = static_cast<std::int64_t>(std::llround(std::max(0.0, lengthSeconds) * 44100.0));
    return AudioClip(std::move(name), 44100, 1, frames);
}

}  // namespace engine
