/*
 * Checks camera projection twice over: against pixel positions worked out from the view volume,
 * and against its own inverse. The parameterized fixture builds one camera per case in a world of
 * its own, compares a known point, then walks a grid of screen points out to the world and back.
 * The plain tests each build a world too, and cover the sign of depth, the clip range, and which
 * camera counts as main while tags, enabling, activity and destruction change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Screen.h"

namespace {

using engine::Vector3;

// Tangents of half the vertical fields of view in the cases, 60 and 10 degrees. Times a depth they
// give half the visible height there: 10 * kTan30 is about 5.77 units.
const float kTan30 = std::tan(glm::radians(30.0f));
const float kTan5 = std::tan(glm::radians(5.0f));

struct ProjectionCase {
    // Becomes part of the test name through the generator below, so it must be unique and hold
    // only letters, digits or underscores.
    std::string name;
    float fieldOfView;
    bool orthographic;
    Vector3 cameraPosition;
    Vector3 cameraEuler;
    int screenWidth, screenHeight;
    Vector3 worldPoint;
    Vector3 expectedScreen;  // pixels, origin bottom left; z = depth in front of the camera
};

// Found by GoogleTest through argument-dependent lookup; without it a failing case would print as
// raw bytes.
void PrintTo(const ProjectionCase& c, std::ostream* os) { *os << c.name; }

class CameraProjectionTest : public testing::TestWithParam<ProjectionCase> {
protected:
    // The world owns the camera, so the reference holds as long as the fixture. The orthographic
    // size of 5 is half the visible height, which the perspective cases' expected values don't
    // depend on.
    engine::Camera& makeCamera(const ProjectionCase& c) {
        engine::Screen::of(world).setSize(c.screenWidth, c.screenHeight);
        engine::Object* o = world.createObject("Camera");
        o->transform().setPosition(c.cameraPosition);
        o->transform().setEulerAngles(c.cameraEuler);
        auto* cam = o->addComponent<engine::Camera>();
        cam->setFieldOfView(c.fieldOfView);
        cam->setOrthographic(c.orthographic);
        cam->setOrthographicSize(5.0f);
        return *cam;
    }
    engine::World world;
};

void expectNear(const Vector3& actual, const Vector3& expected, float tolerance, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Takes away the part of the offset that runs along the ray and measures what is left, which needs
// a unit direction. With offset (3, 0, 4) and direction (0, 0, 1) it leaves (3, 0, 0), so 3. It
// treats the ray as an endless line, so a point behind the origin can score 0 too.
float distanceToRay(const engine::Ray& ray, const Vector3& p) {
    const Vector3 toP = p - ray.origin;
    return glm::length(toP - ray.direction * glm::dot(toP, ray.direction));
}

TEST_P(CameraProjectionTest, WorldToScreenLandsWhereTheViewVolumeSaysAndScreenRaysComeBackThroughThePoint) {
    const ProjectionCase& c = GetParam();
    engine::Camera& cam = makeCamera(c);
    expectNear(cam.worldToScreenPoint(c.worldPoint), c.expectedScreen, 0.05f, "projection of the case's point");

    // Round trip over a grid of screen points and depths: screen -> world -> screen, and the ray
    // through each screen point passes through the world point it names.
    for (float sx : {0.0f, 0.25f, 0.5f, 0.9f}) {
        for (float sy : {0.0f, 0.5f, 1.0f}) {
            for (float depth : {1.0f, 7.5f, 300.0f}) {
                const Vector3 screen(sx * c.screenWidth, sy * c.screenHeight, depth);
                // This local is a point and hides the fixture's world member inside the loop.
                const Vector3 world = cam.screenToWorldPoint(screen);
                const std::string at = "screen (" + std::to_string(screen.x) + ", " + std::to_string(screen.y) +
                                       ") depth " + std::to_string(depth);
                // The tolerance grows with depth because float error does: 0.001 at depth 1, 0.3
                // at depth 300. It covers the two pixel coordinates and the depth alike.
                expectNear(cam.worldToScreenPoint(world), screen, 1e-3f * std::max(1.0f, depth), at);
                const engine::Ray ray = cam.screenPointToRay(screen);
                EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << at;
                EXPECT_LT(distanceToRay(ray, world), 1e-4f * std::max(1.0f, depth)) << at;
                // The distance check can't tell front from back, so the sign of the dot product
                // settles it.
                EXPECT_GT(glm::dot(world - ray.origin, ray.direction), 0.0f) << at << ": ray points away";
            }
        }
    }
}

// Most points sit on an edge of the view, where a wrong angle or aspect shows at once. At depth 10
// the half height 5.77 lands on y = 720, and 5.77 * 16 / 9, about 10.26, lands on x = 1280. The
// pitched case goes 20 units along a view 30 degrees down from height 10, reaching y = 0 at the
// centre pixel.
INSTANTIATE_TEST_SUITE_P(Camera, CameraProjectionTest, testing::Values(
    ProjectionCase{"StraightAheadIsTheScreenCentre", 60.0f, false, {}, {}, 1280, 720, {0, 0, 10}, {640, 360, 10}},
    ProjectionCase{"VerticalFieldOfViewReachesTheTopEdge", 60.0f, false, {}, {}, 1280, 720,
                   {0, 10 * kTan30, 10}, {640, 720, 10}},
    ProjectionCase{"HorizontalReachWidensWithTheAspect", 60.0f, false, {}, {}, 1280, 720,
                   {10 * kTan30 * 16 / 9, 0, 10}, {1280, 360, 10}},
    ProjectionCase{"CameraTurnedRightSeesMinusZOnItsRight", 60.0f, false, {5, 1, 0}, {0, 90, 0}, 1280, 720,
                   {15, 1, -10 * kTan30 * 16 / 9}, {1280, 360, 10}},
    ProjectionCase{"PitchedDownCameraLooksBelowTheHorizon", 60.0f, false, {0, 10, 0}, {30, 0, 0}, 1280, 720,
                   {0, 10 - 20 * std::sin(glm::radians(30.0f)), 20 * std::cos(glm::radians(30.0f))},
                   {640, 360, 20}},
    ProjectionCase{"ZoomedScopeOnASmallScreen", 10.0f, false, {0, 2, -3}, {0, 0, 0}, 800, 600,
                   {0, 2 - 40 * kTan5, 37}, {400, 0, 40}},
    ProjectionCase{"OrthographicIgnoresDepth", 60.0f, true, {}, {}, 1280, 720, {5 * 16.0f / 9, 5, 123}, {1280, 720, 123}}),
    [](const auto& info) { return info.param.name; });

TEST(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    engine::World world;
    auto* cam = world.createObject("Camera")->addComponent<engine::Camera>();
    EXPECT_LT(cam->worldToScreenPoint({0.5f, 0.5f, -4.0f}).z, 0.0f);
}

TEST(CameraTest, ProjectionMapsTheNearPlaneToMinusOneAndTheFarPlaneToOne) {
    engine::World world;
    auto* cam = world.createObject("Camera")->addComponent<engine::Camera>();
    cam->setClipPlanes(0.5f, 200.0f);
    for (bool ortho : {false, true}) {
        cam->setOrthographic(ortho);
        const engine::Matrix4 p = cam->projectionMatrix();
        // The camera looks down +z, so plane distances go in as positive z. Dividing by w lets one
        // check serve both projections.
        const engine::Vector4 nearClip = p * engine::Vector4(0, 0, 0.5f, 1);
        const engine::Vector4 farClip = p * engine::Vector4(0, 0, 200.0f, 1);
        EXPECT_NEAR(nearClip.z / nearClip.w, -1.0f, 1e-4f) << (ortho ? "orthographic" : "perspective");
        EXPECT_NEAR(farClip.z / farClip.w, 1.0f, 1e-4f) << (ortho ? "orthographic" : "perspective");
    }
}

TEST(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    engine::World world;
    engine::Object* plain = world.createObject("UICamera");
    plain->addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(world), nullptr);

    engine::Object* first = world.createObject("Main");
    first->setTag("MainCamera");
    auto* firstCam = first->addComponent<engine::Camera>();
    engine::Object* second = world.createObject("Spare");
    second->setTag("MainCamera");
    auto* secondCam = second->addComponent<engine::Camera>();
    EXPECT_EQ(engine::Camera::main(world), firstCam);

    firstCam->setEnabled(false);
    EXPECT_EQ(engine::Camera::main(world), secondCam);
    // Now one tagged camera is disabled and the other sits on an inactive object; either is enough
    // to be passed over.
    second->setActive(false);
    EXPECT_EQ(engine::Camera::main(world), nullptr);
    firstCam->setEnabled(true);
    EXPECT_EQ(engine::Camera::main(world), firstCam);

    world.destroy(first);
    // Destruction is seen after a step, so first and firstCam must not be used from here on. The
    // spare is still inactive, which leaves no main camera.
    world.step(1.0 / 60.0);
    EXPECT_EQ(engine::Camera::main(world), nullptr);
}

}  // namespace
