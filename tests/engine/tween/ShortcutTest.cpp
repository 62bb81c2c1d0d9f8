/*
 * Checks the tween shortcuts that move, scale, rotate, shake, punch and jump a transform, and
 * those that drive image, group, slider and camera members. A test starts a tween, advances the
 * world by frames of 0.25 s or by finer steps, and reads the value back from the transform or
 * component. Every tween is set to linear easing, so a midway value is a plain fraction of the
 * way. Shakes draw on the engine's random numbers, which are seeded first so that a run can be
 * repeated.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Random.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Quaternion;
using engine::Vector3;

class ShortcutTest : public TweenFixture {
protected:
    // Compares the angle between the two rotations, because different Euler angles can mean the
    // same rotation: a y of 360 and a y of 0 must count as equal.
    void expectRotation(const Quaternion& actual, const Vector3& euler) {
        EXPECT_LT(engine::angleBetween(actual, engine::eulerToQuaternion(euler)), 0.05f)
            << "expected " << euler.x << ", " << euler.y << ", " << euler.z;
    }
};

TEST_F(ShortcutTest, MovesWorldAndLocalPositionWholeOrByAxis) {
    engine::Object* child = world.createObject("Child", &transform());
    transform().setLocalPosition({10, 0, 0});
    engine::Transform& c = child->transform();
    c.setLocalPosition({1, 2, 3});
    // The parent stands at x = 10, so the child starts at world (11, 2, 3) and is half way to zero
    // at (5.5, 1, 1.5). World zero is then local -10 on x.
    tweens.move(c, {0, 0, 0}, 1.0f).setEase(Ease::Linear);
    frames(2);
    EXPECT_EQ(c.position(), Vector3(5.5f, 1.0f, 1.5f));
    frames(2);
    EXPECT_EQ(c.position(), Vector3(0.0f));
    EXPECT_EQ(c.localPosition(), Vector3(-10, 0, 0));

    tweens.localMoveY(c, 4.0f, 1.0f).setEase(Ease::Linear);
    tweens.localMoveZ(c, -4.0f, 1.0f).setEase(Ease::Linear);
    frames(2);
    EXPECT_EQ(c.localPosition(), Vector3(-10, 2, -2));  // the axes don't undo each other
    // Starts while the y and z tweens have 0.5 s left, so all three end together. World x 20 under
    // a parent at 10 is local x 10.
    tweens.moveX(c, 20.0f, 0.5f).setEase(Ease::Linear);
    frames(2);
    EXPECT_EQ(c.localPosition(), Vector3(10, 4, -4));
}

TEST_F(ShortcutTest, ScalesWholeUniformOrByAxis) {
    tweens.scale(transform(), 3.0f, 1.0f).setEase(Ease::Linear);
    frames(2);
    EXPECT_EQ(transform().localScale(), Vector3(2.0f));
    // Runs alongside the second half of the uniform scale. Both write x, and the tween started
    // later has the last word: x ends at 0 while y and z reach 3.
    tweens.scaleX(transform(), 0.0f, 0.5f).setEase(Ease::Linear);
    frames(2);
    EXPECT_EQ(transform().localScale(), Vector3(0, 3, 3));
}

TEST_F(ShortcutTest, RotatesTheShortWayToAnAbsoluteRotation) {
    transform().setLocalEulerAngles({0, 0, 350});
    // From 350 to 10 the short way is 20 degrees through 0, so half way is 0; the long way round
    // would pass 180.
    tweens.localRotate(transform(), {0, 0, 10}, 1.0f).setEase(Ease::Linear);
    frames(2);
    expectRotation(transform().localRotation(), {0, 0, 0});
    frames(2);
    expectRotation(transform().localRotation(), {0, 0, 10});
}

TEST_F(ShortcutTest, WorldRotationReachesItsEulerAnglesUnderARotatedParent) {
    engine::Object* camera = world.createObject("Camera", &transform());
    transform().setLocalEulerAngles({0, 90, 0});
    // The target is given in world space. With the parent turned 90 degrees about y, using it as a
    // local rotation would end somewhere else, which is why rotation() is checked and not
    // localRotation().
    tweens.rotate(camera->transform(), {-90, 0, 0}, 1.0f).setEase(Ease::Linear);
    frames(4);
    expectRotation(camera->transform().rotation(), {-90, 0, 0});
}

TEST_F(ShortcutTest, RelativeIncrementalRotationKeepsTurning) {
    // Relative makes 360 an amount to turn. As an absolute target it would equal the starting
    // rotation, and the short way there is no turn at all. Each frame adds 90 degrees, and the
    // fifth one is already in the second loop.
    tweens.localRotate(transform(), {0, 360, 0}, 1.0f).setRelative().setEase(Ease::Linear).setLoops(-1, LoopType::Incremental);
    const float expected[] = {90, 180, 270, 0, 90};
    for (float y : expected) {
        frames(1);
        expectRotation(transform().localRotation(), {0, y, 0});
    }
}

struct ShakeCase {
    std::string name;
    bool rotation;
    // Given per axis and possibly negative, as with -15, so the checks use its absolute value.
    Vector3 strength;
    int vibrato;
    float randomness;
    bool fadeOut;
};

class ShakeTest : public ShortcutTest, public testing::WithParamInterface<ShakeCase> {
protected:
    // Every frame's offset from the rest placement (position, or Euler degrees of the turn).
    std::vector<Vector3> run(std::uint32_t seed) {
        const ShakeCase& c = GetParam();
        // The placement is reset on each run, because the test runs the shake twice and offsets
        // are measured from this position or from no rotation.
        transform().setLocalPosition({1, 2, 3});
        transform().setLocalRotation(engine::quaternionIdentity());
        // Seeding before the shake is made puts all of its random draws under the seed.
        engine::random::seed(seed);
        engine::Tween t = c.rotation
            ? tweens.shakeRotation(transform(), 0.5f, c.strength, c.vibrato, c.randomness, c.fadeOut)
            : tweens.shakePosition(transform(), 0.5f, c.strength, c.vibrato, c.randomness, c.fadeOut);
        t.setEase(Ease::Linear);
        std::vector<Vector3> offsets;
        while (t.isActive()) {
            world.step(1.0 / 60.0);
            if (c.rotation) {
                Vector3 e = engine::quaternionToEuler(transform().localRotation());
                // An angle that comes back as 345 becomes -15, the signed turn away from 0, which
                // can be compared with the strength.
                for (int a = 0; a < 3; ++a) e[a] = engine::deltaAngle(0.0f, e[a]);
                offsets.push_back(e);
            } else {
                offsets.push_back(transform().localPosition() - Vector3(1, 2, 3));
            }
        }
        return offsets;
    }
};

TEST_P(ShakeTest, StaysWithinItsStrengthOnItsAxesAndEndsAtRest) {
    const ShakeCase& c = GetParam();
    const std::vector<Vector3> offsets = run(7);
    // 0.5 s in steps of 1/60 s is 30 frames; one is allowed for rounding in the summed time.
    ASSERT_GE(offsets.size(), 29u);
    float largest = 0.0f;
    for (const Vector3& o : offsets) {
        for (int a = 0; a < 3; ++a) {
            EXPECT_LE(std::abs(o[a]), std::abs(c.strength[a]) + 1e-3f);
            // An axis without strength has to stay still, even when the shake's direction varies.
            if (c.strength[a] == 0.0f) {
                EXPECT_NEAR(o[a], 0.0f, 1e-3f);
            }
            largest = std::max(largest, std::abs(o[a]));
        }
    }
    // Keeps a shake that hardly moves from passing the upper bound alone: a strength of 15 has to
    // show more than 4.5 on some frame.
    EXPECT_GT(largest, 0.3f * std::max({std::abs(c.strength.x), std::abs(c.strength.y), std::abs(c.strength.z)}));
    const Vector3 last = offsets.back();
    EXPECT_NEAR(glm::length(last), 0.0f, 1e-4f);
    // The comparison is exact, so every offset of both runs has to match.
    EXPECT_EQ(run(7), offsets);  // the same seed shakes the same way
}

INSTANTIATE_TEST_SUITE_P(Shortcut, ShakeTest, testing::Values(
    ShakeCase{"CameraPositionInAPlane", false, {0.1f, 0.1f, 0.0f}, 10, 90.0f, true},
    ShakeCase{"PositionOnOneAxis", false, {0.0f, 0.5f, 0.0f}, 20, 45.0f, false},
    ShakeCase{"PositionInSpace", false, {1.0f, 2.0f, 0.5f}, 10, 180.0f, true},
    ShakeCase{"RotationAboutTheViewAxis", true, {0.0f, 0.0f, -15.0f}, 5, 180.0f, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(ShortcutTest, PunchSwingsTowardThePunchAndSettlesWhereItStarted) {
    // Elasticity decides how far the swing goes past the start on the far side: 1 has to go below
    // -5, while 0 may never go below the start.
    for (float elasticity : {1.0f, 0.0f}) {
        transform().setLocalPosition({0, 0, 0});
        engine::Tween t = tweens.punchPosition(transform(), {10, 10, 0}, 1.0f, 20, elasticity).setEase(Ease::Linear);
        float highest = 0.0f, lowest = 0.0f;
        while (t.isActive()) {
            // Steps much finer than a fixture frame, so that the samples come close enough to the
            // peak for the check against 8 out of 10.
            world.step(1.0 / 120.0);
            const Vector3 p = transform().localPosition();
            // The punch is equal on x and y, so the two have to match on every step and x alone
            // can stand for the swing below.
            EXPECT_EQ(p.x, p.y);  // along the punch only
            highest = std::max(highest, p.x);
            lowest = std::min(lowest, p.x);
        }
        EXPECT_GT(highest, 8.0f);
        if (elasticity == 0.0f) {
            EXPECT_GE(lowest, 0.0f);
        } else {
            EXPECT_LT(lowest, -5.0f);
        }
        EXPECT_EQ(transform().localPosition(), Vector3(0.0f));
    }
}

TEST_F(ShortcutTest, JumpHopsOverTheStraightLineAndLandsOnTheEnd) {
    // One hop of height 2 over 1 s: half way, the straight line is at (2, 0, 0) and the hop adds
    // its full 2 on y.
    tweens.jump(transform(), {4, 0, 0}, 2.0f, 1, 1.0f).setEase(Ease::Linear);
    frames(2);
    EXPECT_EQ(transform().position(), Vector3(2, 2, 0));
    frames(2);
    EXPECT_EQ(transform().position(), Vector3(4, 0, 0));

    // Start and end share the same x, so only y changes. The line climbs 4 in 1 s, while each of
    // the two hops takes 0.5 s and peaks 1 above it.
    tweens.jump(transform(), {4, 4, 0}, 1.0f, 2, 1.0f).setEase(Ease::Linear);
    frames(1);
    EXPECT_EQ(transform().position(), Vector3(4, 2, 0));  // top of the first hop: line at 1, plus 1
    frames(1);
    EXPECT_EQ(transform().position(), Vector3(4, 2, 0));  // landing between the hops, on the line
    frames(2);
    EXPECT_EQ(transform().position(), Vector3(4, 4, 0));
}

// The parent sits at (10, 0, 0) turned 90 degrees about z, so its y is the world's -x: a local
// jump hops along the parent's y and lands on the local point, wherever the parent is.
TEST_F(ShortcutTest, LocalJumpHopsInTheParentsSpaceAndLandsOnTheLocalPoint) {
    engine::Object* parent = world.createObject("Parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 0, 90});
    transform().setParent(&parent->transform(), false);
    // Set after the parenting, so that it is read in the parent's space and the jump starts at the
    // parent's own position.
    transform().setLocalPosition({0, 0, 0});
    tweens.localJump(transform(), {4, 0, 0}, 2.0f, 1, 1.0f).setEase(Ease::Linear);
    frames(2);
    const Vector3 top = transform().localPosition();
    EXPECT_NEAR(top.x, 2.0f, 1e-5f);
    EXPECT_NEAR(top.y, 2.0f, 1e-5f);
    EXPECT_NEAR(top.z, 0.0f, 1e-5f);
    frames(2);
    EXPECT_EQ(transform().localPosition(), Vector3(4, 0, 0));
    // The parent's x axis points along the world's y, so local (4, 0, 0) is world (10, 4, 0).
    const Vector3 landed = transform().position();
    EXPECT_NEAR(landed.x, 10.0f, 1e-4f);
    EXPECT_NEAR(landed.y, 4.0f, 1e-4f);
}

// Stand-ins for the UI and camera classes: the shortcuts only need these members.
class FakeImage : public engine::Component {
    ENGINE_COMPONENT(FakeImage)
public:
    template <class F>
    static void describe(F&) {}
    engine::Color color() const { return color_; }
    void setColor(const engine::Color& c) { color_ = c; }
    float fillAmount() const { return fill_; }
    void setFillAmount(float f) { fill_ = f; }
    // Red, green and blue all differ and alpha starts at 1, so a fade that touched anything but
    // alpha would show.
    engine::Color color_{0.2f, 0.4f, 0.6f, 1.0f};
    float fill_ = 1.0f;
};

class FakeGroup : public engine::Component {
    ENGINE_COMPONENT(FakeGroup)
public:
    template <class F>
    static void describe(F&) {}
    float alpha() const { return alpha_; }
    void setAlpha(float a) { alpha_ = a; }
    float alpha_ = 1.0f;
};

// Stands in for a slider and a camera at once; the two values have separate fields, so both
// shortcuts can run on one component.
class FakeSliderCamera : public engine::Component {
    ENGINE_COMPONENT(FakeSliderCamera)
public:
    template <class F>
    static void describe(F&) {}
    float value() const { return value_; }
    void setValue(float v) { value_ = v; }
    float fieldOfView() const { return fov_; }
    void setFieldOfView(float f) { fov_ = f; }
    float value_ = 0.0f;
    float fov_ = 60.0f;
};

TEST_F(ShortcutTest, UiAndCameraShortcutsDriveTheirMembers) {
    auto* image = object->addComponent<FakeImage>();
    auto* group = object->addComponent<FakeGroup>();
    auto* other = object->addComponent<FakeSliderCamera>();
    // The same fade() serves both kinds of target: on the image it changes the alpha inside the
    // colour, on the group the alpha value itself.
    tweens.fade(*image, 0.0f, 1.0f).setEase(Ease::Linear);
    tweens.fade(*group, 0.5f, 1.0f).setEase(Ease::Linear);
    tweens.fillAmount(*image, 0.0f, 1.0f).setEase(Ease::Linear);
    tweens.sliderValue(*other, 10.0f, 1.0f).setEase(Ease::Linear);
    tweens.fieldOfView(*other, 45.0f, 1.0f).setEase(Ease::Linear);
    // Half of the 1 s duration: the group goes from 1 to 0.75 on its way to 0.5, the slider from 0
    // to 5, and the field of view from 60 to 52.5.
    frames(2);
    EXPECT_EQ(image->color_, (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));  // only the alpha fades
    EXPECT_EQ(group->alpha_, 0.75f);
    EXPECT_EQ(image->fill_, 0.5f);
    EXPECT_EQ(other->value_, 5.0f);
    EXPECT_EQ(other->fov_, 52.5f);
    frames(2);
    // The fade has ended by now with alpha at 0, so this tween starts from there. One frame is
    // half of its 0.5 s, which takes red from 0.2 to 0.6 and alpha from 0 to 0.5.
    tweens.color(*image, engine::Color{1, 1, 1, 1}, 0.5f).setEase(Ease::Linear);
    frames(1);
    const engine::Color expected{0.6f, 0.7f, 0.8f, 0.5f};  // halfway from (0.2, 0.4, 0.6, 0)
    // Values such as 0.7 have no exact float form, so each channel is compared with a tolerance of
    // a few rounding steps.
    EXPECT_FLOAT_EQ(image->color_.r, expected.r);
    EXPECT_FLOAT_EQ(image->color_.g, expected.g);
    EXPECT_FLOAT_EQ(image->color_.b, expected.b);
    EXPECT_FLOAT_EQ(image->color_.a, expected.a);
}

}  // namespace
