#pragma once
// RecordingVibrator: the vibrator of the headless build and of tests; keeps every accepted call.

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
    void vibrate(const std::vector<std::int64_t>& patternMilliseconds, int repeatIndex) override;

    std::vector<Call> calls;
};

}  // namespace engine
