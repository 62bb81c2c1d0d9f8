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

}  // namespace
