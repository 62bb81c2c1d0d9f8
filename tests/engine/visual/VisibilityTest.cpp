#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "engine/visual/MeshRenderer.h"
#include "engine/visual/RenderRegistry.h"
#include "engine/visual/VisibilityListener.h"

namespace {

// Writes what it hears to a journal shared by the test.
class SightProbe : public engine::Component, public engine::VisibilityListener {
    ENGINE_COMPONENT(SightProbe)
public:
    std::vector<std::string>* journal = nullptr;
    void onBecameVisible() override { journal->push_back(object().name() + " visible"); }
    void onBecameInvisible() override { journal->push_back(object().name() + " invisible"); }
};

class VisibilityTest : public testing::Test {
protected:
    // A camera at the origin looking down +z; a unit box 10 units to its right (+x), out of view.
    void SetUp() override {
        camera = world.createObject("Camera")->addComponent<engine::Camera>();
        target = box("Box", {10, 0, 0});
    }
    engine::Object* box(const std::string& name, const engine::Vector3& at) {
        engine::Object* o = world.createObject(name);
        o->transform().setPosition(at);
        o->addComponent<engine::MeshRenderer>();
        o->addComponent<SightProbe>()->journal = &journal;
        return o;
    }
    void frame() { world.step(1.0 / 60.0); }
    void turn(engine::Camera* cam, float yawDegrees) { cam->transform().setEulerAngles({0, yawDegrees, 0}); }

    engine::World world;
    engine::Camera* camera = nullptr;
    engine::Object* target = nullptr;
    std::vector<std::string> journal;
};

TEST_F(VisibilityTest, NotificationsFollowTheCameraTurningOntoTheBoxAndAwayOnlyOnChange) {
    struct Step {
        float yaw;
        std::vector<std::string> journalAfter;
    };
    // The horizontal half angle at 60 degrees vertical and 16:9 is about 45.8 degrees; the box's
    // half width adds about 3 degrees at 10 units.
    const std::vector<Step> steps = {
        {0.0f, {}},
        {35.0f, {}},               // the near edge is still about 52 degrees off the view axis
        {50.0f, {"Box visible"}},
        {90.0f, {"Box visible"}},  // still seen: nothing new
        {130.0f, {"Box visible"}},
        {145.0f, {"Box visible", "Box invisible"}},
        {-90.0f, {"Box visible", "Box invisible"}},
        {60.0f, {"Box visible", "Box invisible", "Box visible"}},
    };
    for (const Step& s : steps) {
        turn(camera, s.yaw);
        frame();
        EXPECT_EQ(journal, s.journalAfter) << "at yaw " << s.yaw;
    }
    EXPECT_TRUE(target->getComponent<engine::MeshRenderer>()->isVisible());
}

TEST_F(VisibilityTest, SeenByAnyCameraCountsAndCullingMasksHideOtherLayers) {
    auto* second = world.createObject("Second")->addComponent<engine::Camera>();
    turn(second, 90.0f);
    frame();
    EXPECT_EQ(journal, std::vector<std::string>{"Box visible"});

    turn(camera, 90.0f);  // both see it
    frame();
    turn(second, 0.0f);  // one still does
    frame();
    EXPECT_EQ(journal, std::vector<std::string>{"Box visible"});

    target->setLayer(8);
    camera->setCullingMask(~(1 << 8));
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Box visible", "Box invisible"}));

    camera->setCullingMask(-1);
    camera->setEnabled(false);  // a disabled camera sees nothing
    frame();
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(VisibilityTest, HidingOrDisablingASeenRendererReportsItGoneEvenToAHiddenListener) {
    turn(camera, 90.0f);
    frame();
    ASSERT_EQ(journal, std::vector<std::string>{"Box visible"});

    target->setActive(false);  // the listener is hidden with it, and still hears
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Box visible", "Box invisible"}));

    target->setActive(true);
    frame();
    target->getComponent<engine::MeshRenderer>()->setEnabled(false);
    frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"Box visible", "Box invisible", "Box visible", "Box invisible"}));
}

TEST_F(VisibilityTest, BeyondTheFarPlaneIsOutOfViewAndListenersMayChangeTheSceneWhileHearing) {
    camera->setClipPlanes(0.3f, 50.0f);
    engine::Object* far = box("Far", {0, 0, 60});
    box("Near", {0, 0, 20});
    // A listener that spawns a renderer and destroys another in the middle of the notifications.
    struct Spawner : engine::Component, engine::VisibilityListener {
        ENGINE_COMPONENT(Spawner)
    public:
        engine::Object* victim = nullptr;
        void onBecameVisible() override {
            engine::Object* spawned = world().createObject("Spawned");
            spawned->transform().setPosition({0, 0, 5});
            spawned->addComponent<engine::MeshRenderer>();
            world().destroy(victim);
        }
    };
    world.find("Near")->addComponent<Spawner>()->victim = far;
    frame();
    EXPECT_EQ(journal, std::vector<std::string>{"Near visible"});
    frame();
    EXPECT_EQ(world.find("Far"), nullptr);
    EXPECT_TRUE(world.find("Spawned")->getComponent<engine::MeshRenderer>()->isVisible());
}

// Hears its whole model as one, like an enemy component on the root of its body.
class BodySightProbe final : public engine::Component, public engine::VisibilityListener {
    ENGINE_COMPONENT(BodySightProbe)
public:
    std::vector<std::string>* journal = nullptr;
    void onBecameVisible() override { journal->push_back(object().name() + " body visible"); }
    void onBecameInvisible() override { journal->push_back(object().name() + " body invisible"); }
    bool hearsDescendantRenderers() const override { return true; }
};

// A carrier root with no renderer of its own: a body renderer, a drone renderer two levels down
// (Arm/Drone) and a hidden renderer that sits in view even when the rest is not.
TEST_F(VisibilityTest, ASubtreeListenerIsSeenWhileAnyRendererBelowIsSeenAndHiddenOnesDoNotCount) {
    engine::Object* carrier = world.createObject("Carrier");
    carrier->addComponent<BodySightProbe>()->journal = &journal;
    carrier->addComponent<SightProbe>()->journal = &journal;  // not opted in: hears only its own renderers
    engine::Object* body = box("Body", {0, 0, 0});
    body->transform().setParent(&carrier->transform(), false);
    engine::Object* arm = world.createObject("Arm", &carrier->transform());
    engine::Object* drone = world.createObject("Drone", &arm->transform());
    drone->addComponent<engine::MeshRenderer>();
    engine::Object* hidden = world.createObject("Hidden", &carrier->transform());
    hidden->addComponent<engine::MeshRenderer>();
    hidden->setActive(false);

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    const std::vector<Step> steps = {
        {"out of view, the hidden part in view", [&] {
             carrier->transform().setPosition({100, 0, 10});
             hidden->transform().setLocalPosition({-100, 0, 0});
         }, {}},
        {"into view", [&] { carrier->transform().setPosition({0, 0, 10}); }, {"Body visible", "Carrier body visible"}},
        {"the body hidden, the drone still seen", [&] { body->setActive(false); }, {"Body invisible"}},
        {"the drone hidden too", [&] { drone->setActive(false); }, {"Carrier body invisible"}},
        {"the drone shown again", [&] { drone->setActive(true); }, {"Carrier body visible"}},
        {"the drone moved off to the side", [&] { drone->transform().setLocalPosition({100, 0, 0}); },
         {"Carrier body invisible"}},
        {"the body shown again", [&] { body->setActive(true); }, {"Body visible", "Carrier body visible"}},
        {"the body destroyed", [&] { world.destroy(body); }, {"Carrier body invisible"}},
    };
    for (const Step& step : steps) {
        journal.clear();
        step.act();
        frame();
        frame();  // a destroy lands at the end of the first frame; the check after it is in the second
        EXPECT_EQ(journal, step.heard) << step.what;
    }
}

// A detail takes its nearest ancestor renderer's answer whatever its own bounds say, through a
// bone in between; with no renderer above it, it is tested on its own.
TEST_F(VisibilityTest, ADetailMarkedCullWithParentIsSeenExactlyWhenThePartAboveItIs) {
    engine::Object* head = box("Head", {100, 0, 10});  // out of view
    engine::Object* bone = world.createObject("Bone", &head->transform());
    engine::Object* eye = world.createObject("Eye", &bone->transform());
    eye->addComponent<engine::MeshRenderer>()->cullWithParent = true;
    eye->addComponent<SightProbe>()->journal = &journal;
    engine::Object* loose = world.createObject("Loose");
    loose->addComponent<engine::MeshRenderer>()->cullWithParent = true;
    loose->addComponent<SightProbe>()->journal = &journal;
    loose->transform().setPosition({100, 0, 10});

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> heard;
    };
    const std::vector<Step> steps = {
        {"the eye in view, its head not", [&] { eye->transform().setPosition({0, 0, 10}); }, {}},
        {"the head in view, the eye off to the side",
         [&] {
             head->transform().setPosition({0, 0, 10});
             eye->transform().setPosition({100, 0, 10});
         },
         {"Head visible", "Eye visible"}},
        {"the head hidden", [&] { head->getComponent<engine::MeshRenderer>()->setEnabled(false); },
         {"Head invisible", "Eye invisible"}},
        {"the loose detail into view", [&] { loose->transform().setPosition({0, 0, 10}); }, {"Loose visible"}},
    };
    for (const Step& step : steps) {
        journal.clear();
        step.act();
        frame();
        EXPECT_EQ(journal, step.heard) << step.what;
    }
}

}  // namespace
