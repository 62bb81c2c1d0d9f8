#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace {

struct EulerCase {
    const char* name;
    engine::Vector3 euler;
    engine::Vector3 forward;  // where the rotated forward axis points
};

class EulerTest : public testing::TestWithParam<EulerCase> {};

TEST_P(EulerTest, RotatesForwardLeftHandedZThenXThenY) {
    const auto& c = GetParam();
    const engine::Vector3 f = engine::eulerToQuaternion(c.euler) * engine::kForward;
    EXPECT_NEAR(f.x, c.forward.x, 1e-4f);
    EXPECT_NEAR(f.y, c.forward.y, 1e-4f);
    EXPECT_NEAR(f.z, c.forward.z, 1e-4f);
    // Back to the same rotation through the Euler angles read off it.
    const engine::Quaternion again = engine::eulerToQuaternion(engine::quaternionToEuler(engine::eulerToQuaternion(c.euler)));
    EXPECT_NEAR(engine::angleBetween(again, engine::eulerToQuaternion(c.euler)), 0.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Math, EulerTest, testing::Values(
    EulerCase{"PitchDownLooksDown", {30, 0, 0}, {0, -0.5f, 0.8660254f}},
    EulerCase{"YawRightTurnsRight", {0, 90, 0}, {1, 0, 0}},
    EulerCase{"PitchThenYaw", {30, 45, 0}, {0.6123724f, -0.5f, 0.6123724f}},
    EulerCase{"RollLeavesForward", {0, 0, 60}, {0, 0, 1}},
    EulerCase{"StraightDown", {90, 10, 0}, {0, -1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Math, EulerAnglesReadBackInZeroTo360) {
    const engine::Vector3 e = engine::quaternionToEuler(engine::eulerToQuaternion({-30, -45, 10}));
    EXPECT_NEAR(e.x, 330.0f, 1e-3f);
    EXPECT_NEAR(e.y, 315.0f, 1e-3f);
    EXPECT_NEAR(e.z, 10.0f, 1e-3f);
}

TEST(Math, LookRotationPointsForwardAtTheTarget) {
    const engine::Vector3 dir = glm::normalize(engine::Vector3(1, 2, 3));
    const engine::Vector3 f = engine::lookRotation(dir) * engine::kForward;
    EXPECT_NEAR(glm::dot(f, dir), 1.0f, 1e-5f);
}

// nlerp must stay a unit rotation, hit both ends, clamp t and go the short way: q and -q are the
// same rotation, and mixing towards -q without the flip would swing through the long way round.
TEST(Math, NlerpIsAUnitRotationBetweenTheEndsTheShortWayRound) {
    const engine::Quaternion a = engine::angleAxis(10.0f, engine::kUp);
    const engine::Quaternion b = engine::angleAxis(70.0f, engine::kUp);
    struct Case {
        const char* what;
        engine::Quaternion to;
        float t;
        float expectedYaw;  // degrees about up from a's frame of reference
    };
    const Case cases[] = {
        {"start", b, 0.0f, 10.0f},
        {"end", b, 1.0f, 70.0f},
        {"middle", b, 0.5f, 40.0f},        // symmetric, so nlerp's middle is slerp's middle
        {"t below 0", b, -1.0f, 10.0f},
        {"t above 1", b, 2.0f, 70.0f},
        {"negated end", -b, 0.5f, 40.0f},  // the same rotation written the other way
    };
    for (const Case& c : cases) {
        const engine::Quaternion q = engine::nlerp(a, c.to, c.t);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f) << c.what;
        EXPECT_NEAR(engine::angleBetween(q, engine::angleAxis(c.expectedYaw, engine::kUp)), 0.0f, 0.05f) << c.what;
    }
    // Off the middle it follows slerp closely for small turns.
    EXPECT_LT(engine::angleBetween(engine::nlerp(a, b, 0.25f), engine::slerp(a, b, 0.25f)), 0.5f);
}

}  // namespace
