#pragma once
// WavReader: turns a RIFF/WAVE file into an AudioClip. Reads uncompressed PCM of 8, 16, 24 or 32
// bits and 32-bit float (also in the "extensible" wrapper), any rate and 1 to 8 channels, and
// converts it to 16-bit. A missing, truncated or malformed file gives one log line naming it and a
// null clip; a data chunk shorter than it claims is read as far as it goes, with a warning.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavReader {
public:
    // The clip is named `name`, or after the file's stem when `name` is empty.
    static std::shared_ptr<AudioClip> readFile(const std::filesystem::path& path, std::string name = {});
    // `where` names the source in log lines.
    static std::shared_ptr<AudioClip> readBytes(std::string_view bytes, std::string name, std::string_view where);
};

}  // namespace engine
