/*
 * Checks the gain and pan computed for a sound source from the listener's position, its right-hand
 * direction and the source's distance range. Each table row is one source position with its
 * expected result, and rows are independent.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/platform/SpatialMix.h"

namespace {

struct SpatialCase {
    friend void PrintTo(const SpatialCase& c, std::ostream* os) { *os << c.name; }
    const char* name;
    engine::Vector3 source;
    float minDistance, maxDistance;
    float gain, pan;
};

class SpatialMixTest : public testing::TestWithParam<SpatialCase> {};

// The listener stands at (10, 0, 0) facing +Z, so +X is its right.
TEST_P(SpatialMixTest, LinearFalloffBetweenMinAndMaxAndPanBySide) {
    const auto& c = GetParam();
    const auto mix = engine::SpatialMix::compute({10, 0, 0}, {1, 0, 0}, c.source, c.minDistance, c.maxDistance);
    EXPECT_NEAR(mix.gain, c.gain, 1e-5f);
    EXPECT_NEAR(mix.pan, c.pan, 1e-5f);
}

// Gain falls in a straight line from min to max: 7 away with range 2 to 12 gives (12 - 7) / 10 =
// 0.5, and 4 away gives 0.8. With min and max both 4, a source 5 away is silent.
INSTANTIATE_TEST_SUITE_P(
    SpatialMix, SpatialMixTest,
    testing::Values(SpatialCase{"InsideMinIsFull", {10, 0, 1}, 2, 12, 1, 0},
                    SpatialCase{"HalfWay", {10, 0, 7}, 2, 12, 0.5f, 0},
                    SpatialCase{"BeyondMaxIsSilent", {10, 0, 30}, 2, 12, 0, 0},
                    SpatialCase{"HardRight", {14, 0, 0}, 2, 12, 0.8f, 1},
                    SpatialCase{"HardLeft", {6, 0, 0}, 2, 12, 0.8f, -1},
                    SpatialCase{"OnTheListenerIsCentred", {10, 0, 0}, 2, 12, 1, 0},
                    SpatialCase{"MaxNotAboveMinSilencesAllButTheInside", {10, 0, 5}, 4, 4, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
