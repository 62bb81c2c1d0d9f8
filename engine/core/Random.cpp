#include "engine/core/Random.h"

namespace engine::random {
namespace {

// Starts from the standard default seed, so even a run that never calls seed() repeats itself.
std::mt19937 shared;

}  // namespace

std::mt19937& generator() { return shared; }

void seed(std::uint32_t value) { shared.seed(value); }

int range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(shared);
}

float range(float minInclusive, float maxInclusive) {
    // One raw draw over its full span, so 0 and the maximum map exactly onto the two ends.
    const double t = static_cast<double>(shared() - std::mt19937::min()) /
                     static_cast<double>(std::mt19937::max() - std::mt19937::min());
    const double v = static_cast<double>(minInclusive) + (static_cast<double>(maxInclusive) - minInclusive) * t;
    return static_cast<float>(v);
}

float value() { return range(0.0f, 1.0f); }

}  // namespace engine::random
