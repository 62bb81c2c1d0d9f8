#pragma once
// Vibrator: the device's vibration motor. RecordingVibrator stands in.

#include <cstdint>
#include <vector>

namespace engine {

class Vibrator {
public:
    virtual ~Vibrator() = default;
    // Alternating off and on lengths in milliseconds, starting with a pause: (0, 50) vibrates
    // for 50 ms at once. `repeatIndex` is where the pattern starts over, -1 for no repeat. A
    // negative length or a repeat index outside the pattern is logged and nothing vibrates.
    virtual void vibrate(const std::vector<std::int64_t>& patternMilliseconds, int repeatIndex) = 0;
};

}  // namespace engine
