#pragma once
// AudioClip: a sound as the engine keeps it: interleaved signed 16-bit PCM with its rate and
// channel count. Clips are shared (std::shared_ptr<const AudioClip>) by every source playing them.
// A clip may carry no samples at all (made from a length alone) for headless runs and tests: it
// times like the real one and sounds like silence.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Asset.h"

namespace engine {

class AudioClip final : public Asset {
public:
    AudioClip() = default;
    // `frames` sample frames (one sample per channel each) of `pcm`; pcm may be empty (silence).
    AudioClip(std::string name, int frequency, int channels, std::int64_t frames, std::vector<std::int16_t> pcm = {});
    // A silent clip of the given length, at 44.1 kHz mono.
    static AudioClip silent(std::string name, double lengthSeconds);

    double lengthSeconds() const { return frequency_ > 0 ? static_cast<double>(frames_) / frequency_ : 0.0; }
    std::int64_t samples() const { return frames_; }  // sample frames per channel
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }     // frames per second
    const std::vector<std::int16_t>& pcm() const { return pcm_; }  // interleaved, frames x channels
    // The file the clip was read from, for back ends that load sound files themselves; empty for
    // clips made in code.
    const std::string& sourcePath() const { return sourcePath_; }
    void setSourcePath(std::string path) { sourcePath_ = std::move(path); }

private:
    int frequency_ = 44100;
    int channels_ = 1;
    std::int64_t frames_ = 0;
    std::vector<std::int16_t> pcm_;
    std::string sourcePath_;
};

}  // namespace engine
