#include <gtest/gtest.h>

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

}  // namespace
