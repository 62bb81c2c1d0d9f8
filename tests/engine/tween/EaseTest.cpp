/*
 * Checks engine::evaluateEase on every curve in the table at both ends, at a quarter, a half and
 * three quarters, and just outside the range. One table row holds an ease with its name and its
 * three inner values, and the single test body runs once per row, so a new ease is covered by
 * adding a row.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/tween/Ease.h"

namespace {

// Expected values worked out from the textbook Penner formulas, independently of the engine.
struct EaseCase {
    // Serves twice: it has to equal what easeName() returns, and it becomes the test's name, where
    // googletest accepts no spaces or punctuation and no duplicates.
    std::string name;
    engine::Ease ease;
    // The curve at 0.25, 0.5 and 0.75, rounded to seven decimals, hence the tolerance of 1e-5 in
    // the test.
    float quarter, half, threeQuarters;
};

class EaseCurveTest : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseCurveTest, MatchesItsFormulaAndLandsExactlyOnBothEnds) {
    const EaseCase& c = GetParam();
    // The ends are compared exactly because some formulas miss them: 2^(10t - 10) for InExpo gives
    // about 0.00098 at t = 0, not 0.
    EXPECT_EQ(engine::evaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(engine::evaluateEase(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(engine::evaluateEase(c.ease, 0.25f), c.quarter, 1e-5f);
    EXPECT_NEAR(engine::evaluateEase(c.ease, 0.5f), c.half, 1e-5f);
    EXPECT_NEAR(engine::evaluateEase(c.ease, 0.75f), c.threeQuarters, 1e-5f);
    // Out of range input is clamped, so a tween past its end never reads a curve beyond 1.
    EXPECT_EQ(engine::evaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(engine::evaluateEase(c.ease, 1.5f), 1.0f);
    EXPECT_EQ(engine::easeName(c.ease), c.name);
}

// InQuad is t * t, so 0.25 gives 0.0625. An Out curve is its In curve turned round, 1 - In(1 - t):
// OutQuad at 0.25 is 1 - 0.5625 = 0.4375. InOut curves pass through 0.5 at the half, and their
// quarter and three-quarter values add up to 1. These relations help to check a new row. Elastic
// and Back curves leave the range from 0 to 1, as OutBack does with 1.0876975, so only the input
// may be clamped, never the result.
INSTANTIATE_TEST_SUITE_P(Ease, EaseCurveTest, testing::Values(
    EaseCase{"Linear", engine::Ease::Linear, 0.2500000f, 0.5000000f, 0.7500000f},
    EaseCase{"InSine", engine::Ease::InSine, 0.0761205f, 0.2928932f, 0.6173166f},
    EaseCase{"OutSine", engine::Ease::OutSine, 0.3826834f, 0.7071068f, 0.9238795f},
    EaseCase{"InOutSine", engine::Ease::InOutSine, 0.1464466f, 0.5000000f, 0.8535534f},
    EaseCase{"InQuad", engine::Ease::InQuad, 0.0625000f, 0.2500000f, 0.5625000f},
    EaseCase{"OutQuad", engine::Ease::OutQuad, 0.4375000f, 0.7500000f, 0.9375000f},
    EaseCase{"InOutQuad", engine::Ease::InOutQuad, 0.1250000f, 0.5000000f, 0.8750000f},
    EaseCase{"InCubic", engine::Ease::InCubic, 0.0156250f, 0.1250000f, 0.4218750f},
    EaseCase{"OutCubic", engine::Ease::OutCubic, 0.5781250f, 0.8750000f, 0.9843750f},
    EaseCase{"InOutCubic", engine::Ease::InOutCubic, 0.0625000f, 0.5000000f, 0.9375000f},
    EaseCase{"InQuart", engine::Ease::InQuart, 0.0039062f, 0.0625000f, 0.3164062f},
    EaseCase{"OutQuart", engine::Ease::OutQuart, 0.6835938f, 0.9375000f, 0.9960938f},
    EaseCase{"InOutQuart", engine::Ease::InOutQuart, 0.0312500f, 0.5000000f, 0.9687500f},
    EaseCase{"InQuint", engine::Ease::InQuint, 0.0009766f, 0.0312500f, 0.2373047f},
    EaseCase{"OutQuint", engine::Ease::OutQuint, 0.7626953f, 0.9687500f, 0.9990234f},
    EaseCase{"InOutQuint", engine::Ease::InOutQuint, 0.0156250f, 0.5000000f, 0.9843750f},
    EaseCase{"InExpo", engine::Ease::InExpo, 0.0055243f, 0.0312500f, 0.1767767f},
    EaseCase{"OutExpo", engine::Ease::OutExpo, 0.8232233f, 0.9687500f, 0.9944757f},
    EaseCase{"InOutExpo", engine::Ease::InOutExpo, 0.0156250f, 0.5000000f, 0.9843750f},
    EaseCase{"InCirc", engine::Ease::InCirc, 0.0317542f, 0.1339746f, 0.3385622f},
    EaseCase{"OutCirc", engine::Ease::OutCirc, 0.6614378f, 0.8660254f, 0.9682458f},
    EaseCase{"InOutCirc", engine::Ease::InOutCirc, 0.0669873f, 0.5000000f, 0.9330127f},
    EaseCase{"InElastic", engine::Ease::InElastic, -0.0055243f, -0.0156250f, 0.0883883f},
    EaseCase{"OutElastic", engine::Ease::OutElastic, 0.9116117f, 1.0156250f, 1.0055243f},
    EaseCase{"InOutElastic", engine::Ease::InOutElastic, 0.0119694f, 0.5000000f, 0.9880306f},
    EaseCase{"InBack", engine::Ease::InBack, -0.0641366f, -0.0876975f, 0.1825903f},
    EaseCase{"OutBack", engine::Ease::OutBack, 0.8174097f, 1.0876975f, 1.0641366f},
    EaseCase{"InOutBack", engine::Ease::InOutBack, -0.0996818f, 0.5000000f, 1.0996818f},
    EaseCase{"InBounce", engine::Ease::InBounce, 0.0273438f, 0.2343750f, 0.5273438f},
    EaseCase{"OutBounce", engine::Ease::OutBounce, 0.4726562f, 0.7656250f, 0.9726562f},
    EaseCase{"InOutBounce", engine::Ease::InOutBounce, 0.1171875f, 0.5000000f, 0.8828125f}),
    [](const auto& info) { return info.param.name; });

}  // namespace
