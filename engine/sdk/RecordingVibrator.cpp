/*
 * Validates a vibration pattern, then counts it and keeps it in a bounded history; a refused one
 * changes neither.
 */
#include "engine/sdk/RecordingVibrator.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"

namespace engine {

void RecordingVibrator::vibrate(const std::vector<std::int64_t>& patternMilliseconds, int repeatIndex) {
    // The platform throws on these; the game gets a log line instead.
    const bool negative =
        std::any_of(patternMilliseconds.begin(), patternMilliseconds.end(), [](std::int64_t ms) { return ms < 0; });
    // The cast keeps the comparison signed: against an unsigned size, -1 would become a huge
    // number and be refused.
    const bool badRepeat = repeatIndex < -1 || repeatIndex >= static_cast<int>(patternMilliseconds.size());
    if (negative || badRepeat || patternMilliseconds.empty()) {
        log::warning(log::concat("vibrator: pattern of ", patternMilliseconds.size(), " lengths with repeat index ",
                                 repeatIndex, " is not valid; not vibrating"));
        return;
    }
    ++accepted;
    // At 512 calls the oldest 256 go in one block, so the shifting cost falls on one call in 256.
    if (calls.size() >= 2 * kKeptCalls) calls.erase(calls.begin(), calls.begin() + static_cast<std::ptrdiff_t>(kKeptCalls));
    calls.push_back({patternMilliseconds, repeatIndex});
}

}  // namespace engine
