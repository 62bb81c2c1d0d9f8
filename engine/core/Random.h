#pragma once
// The one shared random number generator of the game. Deterministic for a given seed, so tests and
// scripted runs can repeat a session. Main thread only.

#include <cstdint>
#include <random>

namespace engine::random {

void seed(std::uint32_t value);
// An integer in [minInclusive, maxExclusive); minInclusive when the range is empty (max <= min).
// An inclusive pick from a to b passes b + 1.
int range(int minInclusive, int maxExclusive);
// A float in [minInclusive, maxInclusive] (both ends can come out). Reversed ends give a value
// between them all the same.
float range(float minInclusive, float maxInclusive);
// A float in [0, 1].
float value();
// The shared generator itself, for std::shuffle and the like; draws from it advance the same
// sequence as the functions above.
std::mt19937& generator();

}  // namespace engine::random
