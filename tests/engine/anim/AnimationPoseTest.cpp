#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationPose.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

using engine::TransformCurve;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

TransformCurve curve(std::string path, TransformCurve::Property property, std::vector<TransformCurve::Key> keys) {
    return TransformCurve{std::move(path), property, std::move(keys)};
}

// A clip of 1 s that raises "Arm" from y 0 to y 2 (linear, so y = 2 x clip time).
std::shared_ptr<engine::AnimationClipData> raiseArm(const std::string& name, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClipData>(name, 1.0f, wrap);
    clip->addCurve(curve("Arm", TransformCurve::Property::Position, {{0.0f, Vector3(0, 0, 0)}, {1.0f, Vector3(0, 2, 0)}}));
    return clip;
}

// Finds clips by name, as the asset database does for a controller.
class ClipShelf final : public engine::AssetResolver {
public:
    std::shared_ptr<const engine::Asset> resolve(std::type_index, std::string_view name) override {
        auto it = clips.find(std::string(name));
        if (it != clips.end()) return it->second;
        engine::log::error(engine::log::concat("no clip \"", name, "\""));
        return nullptr;
    }
    std::map<std::string, std::shared_ptr<engine::AnimationClipData>> clips;
};

// Writes down, in late update, where the arm is and the clip time the animation was at.
class LatePoseProbe final : public engine::Component {
    ENGINE_COMPONENT(LatePoseProbe)
public:
    engine::Transform* arm = nullptr;
    engine::AnimationState* state = nullptr;
    std::vector<std::pair<float, double>> seen;  // arm y, state clip time

protected:
    void onLateUpdate() override { seen.emplace_back(arm->localPosition().y, state->clipTime()); }
};

class AnimationMotionTest : public testing::Test {
protected:
    void SetUp() override {
        rig = world.createObject("Enemy");
        arm = &world.createObject("Arm", &rig->transform())->transform();
        arm->setLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
        anim = rig->addComponent<engine::Animation>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    engine::World world;
    engine::Object* rig = nullptr;
    engine::Transform* arm = nullptr;
    engine::Animation* anim = nullptr;
};

struct WrapCase {
    std::string name;
    engine::WrapMode wrap;
    int frames;
    float armY;
    bool stillPlaying;
};
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.name; }
class AnimationWrapMotionTest : public AnimationMotionTest, public testing::WithParamInterface<WrapCase> {};

TEST_P(AnimationWrapMotionTest, ChildFollowsTheCurveAtTheWrappedTime) {
    const WrapCase& c = GetParam();
    anim->addClip(raiseArm("Raise", c.wrap));
    ASSERT_TRUE(anim->play("Raise"));
    frames(c.frames);
    EXPECT_NEAR(arm->localPosition().y, c.armY, 1e-3f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 0.0f);  // the curve owns all three axes
    EXPECT_EQ(anim->isPlaying("Raise"), c.stillPlaying);
}

INSTANTIATE_TEST_SUITE_P(Animation, AnimationWrapMotionTest, testing::Values(
    WrapCase{"LoopQuarter", engine::WrapMode::Loop, 15, 0.5f, true},
    WrapCase{"LoopSecondPass", engine::WrapMode::Loop, 75, 0.5f, true},       // 1.25 s
    WrapCase{"ClampMidway", engine::WrapMode::ClampForever, 30, 1.0f, true},
    WrapCase{"ClampPastTheEnd", engine::WrapMode::ClampForever, 90, 2.0f, true},
    WrapCase{"PingPongOnTheWayBack", engine::WrapMode::PingPong, 75, 1.5f, true},
    WrapCase{"OnceHoldsItsEndPose", engine::WrapMode::Once, 90, 2.0f, false}),  // a death clip stays down
    [](const auto& info) { return info.param.name; });

TEST_F(AnimationMotionTest, SpeedScalesTheClipAndRotationAndScaleCurvesMoveTheirOwnProperty) {
    auto clip = std::make_shared<engine::AnimationClipData>("Swing", 1.0f, engine::WrapMode::ClampForever);
    clip->addCurve(curve("Arm", TransformCurve::Property::Rotation, {{0.0f, Vector3(0)}, {1.0f, Vector3(0, 0, 90)}}));
    clip->addCurve(curve("", TransformCurve::Property::Scale, {{0.0f, Vector3(1)}, {1.0f, Vector3(3)}}));
    anim->addClip(clip)->setSpeed(2.0f);
    ASSERT_TRUE(anim->play("Swing"));
    frames(15);  // 0.25 s at double speed: half the clip
    EXPECT_NEAR(arm->localEulerAngles().z, 45.0f, 0.05f);
    EXPECT_NEAR(rig->transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(arm->localPosition().x, 0.5f);  // no position curve: left alone
}

TEST_F(AnimationMotionTest, RotationKeysTurnTheChildAsItsEulerAnglesDo) {
    const Vector3 angles[] = {{30, 50, 70}, {-120, 10, 200}, {0, -90, 45}, {89, 0, -179}, {360, 720, 15}};
    for (const Vector3& degrees : angles) {
        auto clip = std::make_shared<engine::AnimationClipData>("Hold", 1.0f, engine::WrapMode::ClampForever);
        clip->addCurve(curve("Arm", TransformCurve::Property::Rotation, {{0.0f, degrees}}));
        anim->addClip(clip, "Hold");
        anim->play("Hold");
        anim->samplePose();
        EXPECT_LT(engine::angleBetween(arm->localRotation(), engine::eulerToQuaternion(degrees)), 0.01f)
            << degrees.x << ", " << degrees.y << ", " << degrees.z;
    }
}

TEST_F(AnimationMotionTest, LateUpdateSeesThisFramesPose) {
    auto* state = anim->addClip(raiseArm("Raise", engine::WrapMode::Loop));
    auto* probe = rig->addComponent<LatePoseProbe>();
    probe->arm = arm;
    probe->state = state;
    anim->play("Raise");
    frames(20);
    ASSERT_EQ(probe->seen.size(), 20u);
    for (const auto& [y, clipTime] : probe->seen) EXPECT_NEAR(y, 2.0 * clipTime, 1e-4);
    EXPECT_GT(probe->seen.back().first, 0.5f);
}

TEST_F(AnimationMotionTest, CurvesFindAReplacedOrRenamedChildAndSkipAMissingOne) {
    engine::LogCapture log;
    auto clip = raiseArm("Raise", engine::WrapMode::ClampForever);
    clip->addCurve(curve("Tail", TransformCurve::Property::Position, {{0.0f, Vector3(9)}}));
    anim->addClip(clip);
    anim->play("Raise");
    frames(30);
    EXPECT_NEAR(arm->localPosition().y, 1.0f, 1e-3f);
    EXPECT_EQ(log.count("\"Tail\""), 1);  // logged at binding, not every frame

    // The arm is shot off and a spare grows in its place under another name, then takes the name.
    world.destroy(&arm->object());
    engine::Transform* spare = &world.createObject("Spare", &rig->transform())->transform();
    frames(6);
    EXPECT_FLOAT_EQ(spare->localPosition().y, 0.0f);
    spare->object().setName("Arm");
    frames(6);
    EXPECT_NEAR(spare->localPosition().y, 2.0f * 42.0f / 60.0f, 1e-3f);
}

TEST_F(AnimationMotionTest, DisabledOrDestroyedAnimationsLeaveTheSystem) {
    anim->addClip(raiseArm("Raise", engine::WrapMode::Loop));
    anim->play("Raise");
    frames(10);
    auto* system = world.findService<engine::AnimationSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->registeredCount(), 1);

    anim->setEnabled(false);
    const float held = arm->localPosition().y;
    frames(10);
    EXPECT_EQ(arm->localPosition().y, held);
    EXPECT_EQ(system->registeredCount(), 0);

    anim->setEnabled(true);
    world.destroy(rig);
    frames(3);  // sampling a destroyed animation would be a use after free
    EXPECT_EQ(system->registeredCount(), 0);
}

// A gun: "Idle" holds the barrel at y 0, "Reload" dips it to y -4 and turns it 90 degrees; the
// reload is blended in over 0.2 s. Only "Reload" scales the magazine.
class AnimatorMotionTest : public testing::Test {
protected:
    void SetUp() override {
        auto idle = std::make_shared<engine::AnimationClipData>("Gun/Idle", 2.0f, engine::WrapMode::Loop);
        idle->addCurve(curve("Barrel", TransformCurve::Property::Position, {{0.0f, Vector3(0)}, {2.0f, Vector3(0)}}));
        idle->addCurve(curve("Barrel", TransformCurve::Property::Rotation, {{0.0f, Vector3(0)}}));
        auto reload = std::make_shared<engine::AnimationClipData>("Gun/Reload", 1.0f);
        reload->addCurve(curve("Barrel", TransformCurve::Property::Position, {{0.0f, Vector3(0, -4, 0)}}));
        reload->addCurve(curve("Barrel", TransformCurve::Property::Rotation, {{0.0f, Vector3(0, 90, 0)}}));
        reload->addCurve(curve("Barrel/Magazine", TransformCurve::Property::Scale,
                               {{0.0f, Vector3(3)}, {1.0f, Vector3(5)}}));
        shelf.clips = {{"Gun/Idle", idle}, {"Gun/Reload", reload}};
        auto controller = engine::AnimatorController::fromJson(engine::Json::parse(R"({
          "parameters": [{"name": "Tri_Huandan", "type": "trigger"}],
          "states": [{"name": "Daiji", "clip": "Gun/Idle", "loop": true},
                     {"name": "Huandan", "clip": "Gun/Reload"}],
          "transitions": [{"from": "Any State", "to": "Huandan", "duration": 0.2,
                           "conditions": [{"parameter": "Tri_Huandan"}]}]})"), "Gun");
        ASSERT_NE(controller, nullptr);
        controller->resolveClips(shelf);

        engine::Object* gun = world.createObject("Gun");
        barrel = &world.createObject("Barrel", &gun->transform())->transform();
        magazine = &world.createObject("Magazine", barrel)->transform();
        anim = gun->addComponent<engine::Animator>();
        anim->controller = controller;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(kFrame);
    }

    ClipShelf shelf;
    engine::World world;
    engine::Transform* barrel = nullptr;
    engine::Transform* magazine = nullptr;
    engine::Animator* anim = nullptr;
};

TEST_F(AnimatorMotionTest, StatesTakeTheirClipsLengthUnlessOneIsWritten) {
    EXPECT_FLOAT_EQ(anim->controller->states()[0].lengthSeconds, 2.0f);
    EXPECT_EQ(anim->controller->states()[1].clipData, shelf.clips["Gun/Reload"]);
    engine::LogCapture log;
    auto controller = engine::AnimatorController::fromJson(engine::Json::parse(R"({
      "states": [{"name": "A", "clip": "Gun/Missing", "length": 0.7}]})"), "Gun");
    controller->resolveClips(shelf);
    EXPECT_EQ(controller->states()[0].clipData, nullptr);
    EXPECT_FLOAT_EQ(controller->states()[0].lengthSeconds, 0.7f);
    EXPECT_TRUE(log.contains("Gun/Missing"));
}

TEST_F(AnimatorMotionTest, CrossFadeHalfwayMixesBothClipsAndTheRestPose) {
    frames(3);
    anim->setTrigger("Tri_Huandan");
    frames(6);  // 0.1 s of the 0.2 s blend
    ASSERT_TRUE(anim->isInTransition());
    EXPECT_NEAR(barrel->localPosition().y, -2.0f, 1e-3f);
    EXPECT_NEAR(barrel->localEulerAngles().y, 45.0f, 0.05f);
    // Idle leaves the magazine alone, so half of its weight is the rest scale 1; reload is at
    // 0.1 s of its 1 s, scale 3.2.
    EXPECT_NEAR(magazine->localScale().x, 0.5f * 1.0f + 0.5f * 3.2f, 1e-3f);

    frames(6);
    EXPECT_FALSE(anim->isInTransition());
    EXPECT_NEAR(barrel->localPosition().y, -4.0f, 1e-3f);
    EXPECT_NEAR(barrel->localEulerAngles().y, 90.0f, 0.05f);
    EXPECT_NEAR(magazine->localScale().x, 3.4f, 1e-3f);
}

TEST_F(AnimatorMotionTest, HeldAnimatorHoldsItsPose) {
    anim->setTrigger("Tri_Huandan");
    frames(30);
    const float y = magazine->localScale().y;
    anim->speed = 0.0f;
    frames(30);
    EXPECT_FLOAT_EQ(magazine->localScale().y, y);
    anim->stopPlayback();  // nothing to stop outside an editor: the state plays on
    anim->speed = 1.0f;
    frames(6);
    EXPECT_GT(magazine->localScale().y, y);
    EXPECT_TRUE(anim->currentStateInfo().isName("Huandan"));
}

// A pose that samples clip after clip, frame after frame, reuses the sines of axes whose angle
// did not move since its last frame. It must write the rotations a pose with no history writes,
// to the bit: through one-clip frames and blends, across keys that differ on one axis, two or
// none, a curve that never moves, a clip held past its end and time running backwards.
TEST(AnimationPoseTurns, APoseWithHistoryTurnsBonesAsAFreshPoseDoes) {
    auto clip = [](const char* name, float wobble) {
        auto c = std::make_shared<engine::AnimationClipData>(name, 1.0f, engine::WrapMode::Loop);
        c->addCurve(curve("Arm", TransformCurve::Property::Rotation,
                          {{0.0f, Vector3(10, 25, -40)}, {0.3f, Vector3(10 + wobble, 25, -40)},
                           {0.6f, Vector3(10 + wobble, -5, -40 + wobble)}, {0.8f, Vector3(10 + wobble, -5, -40 + wobble)},
                           {1.0f, Vector3(0, 0, 0)}}));
        c->addCurve(curve("Arm/Hand", TransformCurve::Property::Rotation, {{0.0f, Vector3(33, -71, 12)}, {1.0f, Vector3(33, -71, 12)}}));
        return c;
    };
    const auto walk = clip("Walk", 37.0f), run = clip("Run", -52.5f);
    struct Rig {
        engine::Object* root;
        engine::Transform* arm;
        engine::Transform* hand;
    };
    engine::World world;
    const auto makeRig = [&world] {
        engine::Object* root = world.createObject("Rig");
        engine::Transform* arm = &world.createObject("Arm", &root->transform())->transform();
        engine::Transform* hand = &world.createObject("Hand", arm)->transform();
        return Rig{root, arm, hand};
    };
    const Rig kept = makeRig(), fresh = makeRig();
    engine::AnimationPose history;
    const auto same = [](const engine::Quaternion& a, const engine::Quaternion& b) {
        return a.w == b.w && a.x == b.x && a.y == b.y && a.z == b.z;
    };
    for (int frame = 0; frame < 200; ++frame) {
        // Forward past the end (held there a while), then back.
        const double t = frame < 80 ? frame * 0.0137 : frame < 100 ? 1.0 : 1.0 - (frame - 100) * 0.0093;
        const bool blend = frame % 3 == 0;
        engine::AnimationPose once;
        for (auto [pose, rig] : {std::pair{&history, kept}, std::pair{&once, fresh}}) {
            pose->begin(*rig.root);
            if (blend) {
                pose->add(walk, t, 0.65f);
                pose->add(run, t * 0.5, 0.35f);
                pose->apply();
            } else {
                pose->set(frame % 2 ? walk : run, t);
            }
        }
        ASSERT_TRUE(same(kept.arm->localRotation(), fresh.arm->localRotation())) << "frame " << frame;
        ASSERT_TRUE(same(kept.hand->localRotation(), fresh.hand->localRotation())) << "frame " << frame;
    }
}

}  // namespace

