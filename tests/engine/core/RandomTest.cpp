/*
 * Checks the engine's seeded random draws: a seed fixes the sequence, the integer range leaves out
 * its top and the float range includes it. The generator is state shared by all calls, so tests
 * that draw many values seed it first to stay repeatable.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

namespace random = engine::random;

// Interleaves the three kinds of draw, so one that ignored the seed would show. Ints and floats
// convert to double exactly, which makes comparing the vectors with == sound.
std::vector<double> drawMixed() {
    std::vector<double> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(random::range(0, 1000));
        out.push_back(random::range(-5.0f, 5.0f));
        out.push_back(random::value());
    }
    return out;
}

TEST(Random, SameSeedRepeatsTheSequence) {
    random::seed(1234);
    const auto first = drawMixed();
    random::seed(1234);
    EXPECT_EQ(drawMixed(), first);
    random::seed(1235);
    EXPECT_NE(drawMixed(), first);
}

TEST(Random, IntegerRangeExcludesItsTopAndReachesEveryOtherValue) {
    random::seed(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = random::range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(Random, EmptyIntegerRangeGivesItsMinimum) {
    EXPECT_EQ(random::range(5, 5), 5);
    // A top below the bottom counts as empty too.
    EXPECT_EQ(random::range(5, 4), 5);
    EXPECT_EQ(random::range(0, 1), 0);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    // Between two neighbouring floats every draw rounds to one end or the other, so both ends
    // must come out and nothing else may.
    const float low = 1.0f;
    const float high = std::nextafter(low, 2.0f);
    random::seed(3);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 200; ++i) {
        const float v = random::range(low, high);
        ASSERT_TRUE(v == low || v == high) << v;
        sawLow |= v == low;
        sawHigh |= v == high;
    }
    EXPECT_TRUE(sawLow);
    EXPECT_TRUE(sawHigh);
    EXPECT_EQ(random::range(0.78f, 0.78f), 0.78f);
}

TEST(Random, FloatRangeStaysInsideEvenWhenItsWidthOverflowsAFloat) {
    random::seed(11);
    for (int i = 0; i < 1000; ++i) {
        // The width, twice FLT_MAX, is infinite as a float, so low + t * (high - low) worked out
        // in floats would not be finite.
        const float v = random::range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(v));
        const float u = random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

}  // namespace
