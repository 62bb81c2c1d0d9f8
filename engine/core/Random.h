#pragma once
// The one shared random number generator of the game. Deterministic for a given seed, so tests and
// scripted runs can repeat a session.

#include <cstdint>

namespace engine::random {

void seed(std::uint32_t value);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive] (both ends can come out).
float range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float value();

}  // namespace engine::random
