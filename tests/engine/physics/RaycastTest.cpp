/*
 * Casts rays into small worlds built in code and compares object, distance, point and normal with
 * values worked out by hand. The bulk is one table: each row brings a function that fills an empty
 * world, the ray to cast and the hit to expect, and one test body runs them. The remaining tests
 * cover lists of hits, hits kept after their object is destroyed, rejected rays, aiming through a
 * camera and layer names. Layer names outlive a single test, so the test that changes them resets
 * them at both ends.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Screen.h"

namespace {

using engine::Vector3;

// Small scene builders shared by the cases.
engine::Object* place(engine::World& w, const std::string& name, const Vector3& at, engine::Transform* parent = nullptr) {
    engine::Object* o = w.createObject(name, parent);
    // Set after the parent is attached and in world space, so a child lands at the given point
    // whatever its parent's position.
    o->transform().setPosition(at);
    return o;
}
engine::SphereCollider* sphere(engine::World& w, const std::string& name, const Vector3& at, float radius = 0.5f) {
    auto* c = place(w, name, at)->addComponent<engine::SphereCollider>();
    c->radius = radius;
    return c;
}
engine::BoxCollider* box(engine::World& w, const std::string& name, const Vector3& at, const Vector3& euler = {},
                         const Vector3& scale = Vector3(1.0f)) {
    engine::Object* o = place(w, name, at);
    o->transform().setEulerAngles(euler);
    o->transform().setLocalScale(scale);
    return o->addComponent<engine::BoxCollider>();
}
// The table relies on the default size: radius 0.5 and tips 1 from the centre, so the round ends
// are centred 0.5 up and down the axis.
engine::CapsuleCollider* capsule(engine::World& w, const std::string& name, const Vector3& at,
                                 engine::CapsuleAxis axis = engine::CapsuleAxis::Y, const Vector3& scale = Vector3(1.0f)) {
    engine::Object* o = place(w, name, at);
    o->transform().setLocalScale(scale);
    auto* c = o->addComponent<engine::CapsuleCollider>();
    c->direction = axis;
    return c;
}

// About 0.7071: both the sine and cosine of 45 degrees and the distance from the centre of a unit
// square to its corner.
const float kHalfRoot2 = std::sqrt(0.5f);

struct RayCase {
    std::string name;
    std::function<void(engine::World&)> build;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    // Bit n stands for layer n, so 1 << 8 sees layer 8 alone.
    int layerMask;
    engine::TriggerQuery triggers;
    std::string expectedObject;  // empty: no hit
    // Measured in world units along the normalised direction; unused, like the normal, when no hit
    // is expected.
    float expectedDistance;
    Vector3 expectedNormal;
};

// gtest finds this by argument lookup and prints the row's name instead of the raw bytes of the
// struct, so it must stay in the namespace of RayCase.
void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }

class RaycastTest : public testing::TestWithParam<RayCase> {};

TEST_P(RaycastTest, HitsTheNearestEligibleSurfaceWithItsNormal) {
    const RayCase& c = GetParam();
    engine::World world;
    c.build(world);
    const auto hit = engine::Physics::of(world).raycast(c.origin, c.direction, c.maxDistance, c.layerMask, c.triggers);
    if (c.expectedObject.empty()) {
        EXPECT_FALSE(hit.has_value()) << "hit " << (hit ? hit->object->name() : "");
        return;
    }
    ASSERT_TRUE(hit.has_value());
    ASSERT_NE(hit->object.get(), nullptr);
    EXPECT_EQ(hit->object->name(), c.expectedObject);
    EXPECT_EQ(hit->collider->name(), c.expectedObject);
    EXPECT_NEAR(hit->distance, c.expectedDistance, 1e-4f);
    // The direction is normalised first: for {0, 0, 7} and distance 4.5 the point is at z 4.5, not
    // 31.5.
    const Vector3 along = c.origin + glm::normalize(c.direction) * c.expectedDistance;
    EXPECT_NEAR(glm::distance(hit->point, along), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::distance(hit->normal, c.expectedNormal), 0.0f, 1e-4f)
        << "normal (" << hit->normal.x << ", " << hit->normal.y << ", " << hit->normal.z << ")";
}

const Vector3 kO{0, 0, 0};
const Vector3 kZ{0, 0, 1};
const Vector3 kBack{0, 0, -1};
constexpr float kInf = engine::Physics::kInfinity;
constexpr int kAll = engine::LayerMask::kAllLayers;
constexpr int kDefault = engine::LayerMask::kDefaultRaycastLayers;
constexpr auto kIgnore = engine::TriggerQuery::Ignore;

// Three spheres on the z axis: "Near" at 5, "Mid" at 10, "Far" at 20 (radius 0.5).
void threeInLine(engine::World& w) {
    // Created out of order, so the nearest sphere is not simply the first one made.
    sphere(w, "Mid", {0, 0, 10});
    sphere(w, "Near", {0, 0, 5});
    sphere(w, "Far", {0, 0, 20});
}

// A sphere of radius 0.5 at 5 is met at 4.5. The box turned by 45 degrees has its edge at 10 -
// 0.7071, and a ray 0.1 beside it goes 0.1 deeper. At height 0.9 a ray passes 0.4 above the centre
// of the capsule's round end; the root of 0.25 - 0.16 is 0.3, giving 9.7. Scaling by 2 along the
// axis puts the capsule's tip at 2, which is 3 away from 5. The ball scaled by 3 has radius 1.5,
// and the root of 2.25 - 1.44 is 0.9.
INSTANTIATE_TEST_SUITE_P(Physics, RaycastTest, testing::Values(
    RayCase{"NearestOfSeveral", threeInLine, kO, kZ, kInf, kDefault, kIgnore, "Near", 4.5f, kBack},
    RayCase{"DirectionNeedNotBeUnitLength", threeInLine, kO, {0, 0, 7}, kInf, kDefault, kIgnore, "Near", 4.5f, kBack},
    RayCase{"LayerMaskSeesOnlyItsLayers",
            [](engine::World& w) { threeInLine(w); w.find("Mid")->setLayer(8); },
            kO, kZ, kInf, 1 << 8, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"DefaultMaskSkipsIgnoreRaycast",
            [](engine::World& w) { threeInLine(w); w.find("Near")->setLayer(2); },
            kO, kZ, kInf, kDefault, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"DisabledColliderIsNeverHit",
            [](engine::World& w) { threeInLine(w); w.find("Near")->getComponent<engine::Collider>()->setEnabled(false); },
            kO, kZ, kInf, kAll, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"InactiveObjectIsNeverHit",
            [](engine::World& w) { threeInLine(w); w.find("Near")->setActive(false); },
            kO, kZ, kInf, kAll, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"ColliderUnderAHiddenParentIsNeverHit",
            [](engine::World& w) {
                engine::Object* parent = place(w, "Parent", {0, 0, 0});
                // The child itself stays active; if the parent's state did not count, its sphere
                // would be met first, at 4.5.
                place(w, "Child", {0, 0, 5}, &parent->transform())->addComponent<engine::SphereCollider>();
                sphere(w, "Mid", {0, 0, 10});
                parent->setActive(false);
            },
            kO, kZ, kInf, kAll, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"TriggersAreSkippedByDefault",
            [](engine::World& w) { threeInLine(w); w.find("Near")->getComponent<engine::Collider>()->isTrigger = true; },
            kO, kZ, kInf, kAll, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"TriggersAreHitWhenAskedFor",
            [](engine::World& w) { threeInLine(w); w.find("Near")->getComponent<engine::Collider>()->isTrigger = true; },
            kO, kZ, kInf, kAll, engine::TriggerQuery::Collide, "Near", 4.5f, kBack},
    RayCase{"MaxDistanceShortOfTheSurfaceMisses", threeInLine, kO, kZ, 4.49f, kAll, kIgnore, "", 0, {}},
    RayCase{"MaxDistanceReachingTheSurfaceHits", threeInLine, kO, kZ, 4.5f, kAll, kIgnore, "Near", 4.5f, kBack},
    RayCase{"MissBesideEverything", threeInLine, {0.6f, 0, 0}, kZ, kInf, kAll, kIgnore, "", 0, {}},
    // Starting inside a collider: that collider is not hit, the next one is.
    RayCase{"RayStartingInsideASphereIgnoresIt", threeInLine, {0, 0, 5.2f}, kZ, kInf, kAll, kIgnore, "Mid", 4.3f, kBack},
    RayCase{"RayStartingInsideABoxIgnoresIt",
            [](engine::World& w) { box(w, "Crate", {0, 0, 0}); sphere(w, "Mid", {0, 0, 10}); },
            kO, kZ, kInf, kAll, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"RayStartingOnTheSurfaceHitsAtZero", threeInLine, {0, 0, 4.5f}, kZ, kInf, kAll, kIgnore, "Near", 0.0f, kBack},
    RayCase{"ScaledBoxIsWider",
            [](engine::World& w) { box(w, "Wall", {0, 0, 10}, {}, {4, 1, 1}); },
            {1.5f, 0, 0}, kZ, kInf, kAll, kIgnore, "Wall", 9.5f, kBack},
    RayCase{"BoxHitFromTheSideFacesTheRay",
            [](engine::World& w) { box(w, "Crate", {0, 0, 10}); },
            {-5, 0.2f, 10.1f}, {1, 0, 0}, kInf, kAll, kIgnore, "Crate", 4.5f, {-1, 0, 0}},
    RayCase{"RotatedBoxShowsItsSlantedFace",
            [](engine::World& w) { box(w, "Crate", {0, 0, 10}, {0, 45, 0}); },
            {0.1f, 0, 0}, kZ, kInf, kAll, kIgnore, "Crate", 10.0f - kHalfRoot2 + 0.1f, {kHalfRoot2, 0, -kHalfRoot2}},
    // A stretched parent under a turned child shears the box into a rhombus: the normal must
    // stay perpendicular to the slanted face, which a plain transform of the normal would not.
    RayCase{"ShearedBoxNormalIsPerpendicularToItsFace",
            [](engine::World& w) {
                engine::Object* parent = place(w, "Stretch", {0, 0, 10});
                // The stretch acts on x after the child's turn. The half diagonals become 1.4142
                // along x and 0.7071 along z, so a face gains 0.5 in z for each 1 in x: 0.1 off
                // centre gives 0.05 of depth and the normal (1, 0, -2). Carrying the normal (1, 0,
                // -1) over like a direction would give (2, 0, -1).
                parent->transform().setLocalScale({2, 1, 1});
                engine::Object* child = place(w, "Crate", {0, 0, 10}, &parent->transform());
                child->transform().setLocalEulerAngles({0, 45, 0});
                child->addComponent<engine::BoxCollider>();
            },
            {0.1f, 0, 0}, kZ, kInf, kAll, kIgnore, "Crate", 10.0f - kHalfRoot2 + 0.05f,
            glm::normalize(Vector3(1, 0, -2))},
    RayCase{"CapsuleSide", [](engine::World& w) { capsule(w, "Body", {0, 0, 10}); },
            kO, kZ, kInf, kAll, kIgnore, "Body", 9.5f, kBack},
    RayCase{"CapsuleRoundEnd", [](engine::World& w) { capsule(w, "Body", {0, 0, 10}); },
            {0, 0.9f, 0}, kZ, kInf, kAll, kIgnore, "Body", 9.7f, {0, 0.8f, -0.6f}},
    RayCase{"CapsuleMissAboveTheTip", [](engine::World& w) { capsule(w, "Body", {0, 0, 10}); },
            {0, 1.01f, 0}, kZ, kInf, kAll, kIgnore, "", 0, {}},
    RayCase{"CapsuleTipAlongItsAxis", [](engine::World& w) { capsule(w, "Body", {0, 0, 10}); },
            {0, -5, 10}, {0, 1, 0}, kInf, kAll, kIgnore, "Body", 4.0f, {0, -1, 0}},
    RayCase{"CapsuleScaledAlongItsAxisIsLonger",
            [](engine::World& w) { capsule(w, "Body", {0, 0, 10}, engine::CapsuleAxis::X, {2, 1, 1}); },
            {5, 0, 10}, {-1, 0, 0}, kInf, kAll, kIgnore, "Body", 3.0f, {1, 0, 0}},
    RayCase{"RayStartingInsideACapsuleIgnoresIt",
            [](engine::World& w) { capsule(w, "Body", {0, 0, 0}); sphere(w, "Mid", {0, 0.8f, 10}); },
            {0, 0.8f, 0}, kZ, kInf, kAll, kIgnore, "Mid", 9.5f, kBack},
    RayCase{"SphereScaleUsesTheLargestAxis",
            [](engine::World& w) { sphere(w, "Ball", {0, 0, 10})->transform().setLocalScale({1, 3, 1}); },
            {1.2f, 0, 0}, kZ, kInf, kAll, kIgnore, "Ball", 10.0f - 0.9f, {0.8f, 0, -0.6f}}),
    [](const auto& info) { return info.param.name; });

TEST(PhysicsTest, RaycastAllReturnsOneHitPerColliderNearestFirst) {
    engine::World world;
    threeInLine(world);
    // Moves Far to another layer; the first query must still list it, so its default mask has to
    // include layer 8.
    world.find("Far")->setLayer(8);
    auto& physics = engine::Physics::of(world);
    std::vector<std::string> names;
    for (const auto& h : physics.raycastAll({kO, kZ})) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Mid", "Far"}));
    names.clear();
    // Far is ruled out twice here: its surface at 19.5 is past 15, and the mask leaves out layer
    // 8.
    for (const auto& h : physics.raycastAll({kO, kZ}, 15.0f, ~(1 << 8))) names.push_back(h.object->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Mid"}));
}

TEST(PhysicsTest, AKeptHitReadsNullOnceItsObjectIsDestroyed) {
    engine::World world;
    threeInLine(world);
    // The hit is kept across the destroy; its object and collider are handles that must then read
    // null and not dangle.
    const auto hit = engine::Physics::of(world).raycast({kO, kZ});
    ASSERT_TRUE(hit.has_value());
    world.destroy(hit->object.get());
    world.step(1.0 / 60.0);
    EXPECT_EQ(hit->collider.get(), nullptr);
    EXPECT_EQ(hit->object.get(), nullptr);
    EXPECT_EQ(hit->transform(), nullptr);
    EXPECT_EQ(engine::Physics::of(world).raycast({kO, kZ})->object->name(), "Mid");
}

TEST(PhysicsTest, BadRaysAreLoggedAndHitNothing) {
    engine::World world;
    threeInLine(world);
    engine::LogCapture logs;
    auto& physics = engine::Physics::of(world);
    EXPECT_FALSE(physics.raycast(kO, Vector3(0.0f)).has_value());
    EXPECT_FALSE(physics.raycast(kO, Vector3(0, 0, NAN)).has_value());
    EXPECT_FALSE(physics.raycast(kO, kZ, -1.0f).has_value());
    EXPECT_TRUE(physics.raycastAll({kO, Vector3(0.0f)}).empty());
    // No direction can be drawn from a zero or NaN vector, and a negative length has no meaning.
    // Four calls must give four log lines, one each, with raycastAll reporting like raycast.
    EXPECT_EQ(logs.count("Physics:"), 4);
}

// The battle's aim: a ray from the main camera through the screen centre, layer 8 only.
TEST(PhysicsTest, AimRayThroughTheScreenCentreFindsTheEnemyOnTheAimLayer) {
    engine::World world;
    engine::Screen::of(world).setSize(1080, 1920);
    engine::Object* camObject = place(world, "Camera", {0, 1.6f, 0});
    camObject->setTag("MainCamera");
    camObject->addComponent<engine::Camera>();
    engine::Object* enemy = place(world, "Enemy", {3, 1, 10});
    enemy->setLayer(8);
    // Centred at y 1, the body reaches from 0 to 2; the head at 2.2 with radius 0.2 sits just on
    // top, from 2.0 to 2.4.
    enemy->addComponent<engine::CapsuleCollider>();
    engine::Object* head = place(world, "Head", {3, 2.2f, 10}, &enemy->transform());  // above the body
    head->setLayer(8);
    head->addComponent<engine::SphereCollider>()->radius = 0.2f;
    box(world, "Crate", {0, 1.6f, 5});  // layer 0: in the way but not on the aim layer

    // Looks up the camera at each call, so it follows the turn made between the two calls.
    auto aim = [&]() {
        engine::Camera* cam = engine::Camera::main(world);
        const auto& screen = engine::Screen::of(world);
        const engine::Ray ray = cam->screenPointToRay({static_cast<float>(screen.width() / 2),
                                                       static_cast<float>(screen.height() / 2), 0.0f});
        return engine::Physics::of(world).raycast(ray, 100000.0f, 256);
    };
    // The unturned camera looks along z at x 0, while the enemy stands at x 3; the crate is in
    // line but on layer 0.
    EXPECT_FALSE(aim().has_value());
    camObject->transform().lookAt({3, 2.2f, 10});
    auto hit = aim();
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->name(), "Head");
    EXPECT_EQ(hit->transform()->parent()->object().name(), "Enemy");
}

TEST(LayerMaskTest, NamesMapToLayersAndUnknownNamesAddNothing) {
    // Names live in static state, so earlier changes have to be cleared before -1 can be expected
    // for Enemy.
    engine::LayerMask::resetLayerNames();
    EXPECT_EQ(engine::LayerMask::nameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(engine::LayerMask::nameToLayer("Enemy"), -1);
    engine::LayerMask::setLayerName(8, "Enemy");
    EXPECT_EQ(engine::LayerMask::nameToLayer("Enemy"), 8);
    EXPECT_EQ(engine::LayerMask::layerToName(8), "Enemy");
    engine::LogCapture logs;
    // UI is layer 5, so the mask is 1 + 32 + 256 = 289; the unknown name adds no bit and is
    // logged.
    EXPECT_EQ(engine::LayerMask::getMask({"Default", "UI", "Enemy", "Enemies"}), 1 | (1 << 5) | 256);
    EXPECT_TRUE(logs.contains("'Enemies'"));
    // A mask has 32 bits, so 31 is the last layer that fits.
    engine::LayerMask::setLayerName(32, "Nope");
    EXPECT_TRUE(logs.contains("layers are 0 to 31"));
    engine::LayerMask::resetLayerNames();
    EXPECT_EQ(engine::LayerMask::nameToLayer("Enemy"), -1);
}

}  // namespace
