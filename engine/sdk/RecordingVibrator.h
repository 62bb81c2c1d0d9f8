#pragma once
// RecordingVibrator: the vibrator of the headless build and of tests; keeps the accepted calls,
// the most recent kKeptCalls at least (older ones are dropped in blocks: a headless session fires
// for hours, every shot a vibration), and counts them all in `accepted`.

#include <cstdint>
#include <vector>

#include "engine/sdk/Vibrator.h"

namespace engine {

class RecordingVibrator final : public Vibrator {
public:
    struct Call {
        std::vector<std::int64_t> patternMilliseconds;
        int repeatIndex = -1;
    };
    static constexpr std::size_t kKeptCalls = 256;

    void vibrate(const std::vector<std::int64_t>& patternMilliseconds, int repeatIndex) override;

    std::vector<Call> calls;
    long accepted = 0;
};

}  // namespace engine
