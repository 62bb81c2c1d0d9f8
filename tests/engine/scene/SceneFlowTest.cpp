/*
 * Drives scene loading through a real World, fed by small JSON scene documents written to a
 * temporary folder. The fixture writes the documents and points the world at them, then each test
 * asks for loads and steps frames by hand, so progress and activation can be checked at exact
 * frames. Where a test loads a scene, it looks at the world after stepping, and a failed load must
 * leave the earlier scene active.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

class Keeper : public engine::Component {
    ENGINE_COMPONENT(Keeper)
public:
    int destroyed = 0;

protected:
    void onDestroyed() override { ++destroyed; }
};

class SceneFlowTest : public testing::Test {
protected:
    void SetUp() override {
        engine::ComponentRegistry::add<Keeper>();
        // The process id in the folder name keeps test processes running at the same time from
        // overwriting or removing each other's documents.
        dir = std::filesystem::temp_directory_path() / ("vortane-scenes-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        write("First", R"({"objects": [{"name": "Menu", "components": [{"type": "Keeper"}]}]})");
        write("Second", R"({"objects": [{"name": "Level"}]})");
        world.setScenesFolder(dir);
        world.setAsyncLoadFrames(20);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the document is fully on disk
    // before a load reads it. Writing an existing name replaces its content.
    void write(const std::string& name, const std::string& json) { std::ofstream(dir / (name + ".json")) << json; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(1.0 / 60.0);
    }
    std::filesystem::path dir;
    engine::World world;
};

TEST_F(SceneFlowTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    world.loadScene("First");
    frames(1);
    ASSERT_NE(world.find("Menu"), nullptr);
    auto op = world.loadSceneAsync("Second");
    op->setAllowActivation(false);
    frames(10);
    // Loading covers the first 0.9 of progress over the 20 frames set in SetUp: 10 / 20 * 0.9 =
    // 0.45. The 30 frames that follow run well past the end, yet progress stays at 0.9 while
    // activation is held.
    EXPECT_NEAR(op->progress(), 0.45f, 1e-4);
    frames(30);
    EXPECT_NEAR(op->progress(), 0.9f, 1e-4);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(world.activeScene().name(), "First");
    op->setAllowActivation(true);
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.activeScene().name(), "Second");
    EXPECT_EQ(world.find("Menu"), nullptr);
    EXPECT_NE(world.find("Level"), nullptr);
}

TEST_F(SceneFlowTest, KeptObjectsSurviveASceneChangeAndTheRestIsDestroyed) {
    world.loadScene("First");
    frames(1);
    engine::Object* kept = world.createObject("Manager");
    auto* keeper = kept->addComponent<Keeper>();
    world.keepAcrossLoads(kept);
    // A handle can be tested after its object is destroyed, where a raw pointer would dangle.
    engine::Handle<engine::Object> menu(world.find("Menu"));
    world.loadScene("second");  // names match without regard to case
    frames(1);
    EXPECT_FALSE(menu);
    // Must stop the test on failure, since keeper is read next and belongs to this object.
    ASSERT_EQ(world.find("Manager"), kept);
    EXPECT_EQ(keeper->destroyed, 0);
    EXPECT_EQ(world.activeScene().name(), "second");
}

TEST_F(SceneFlowTest, HasSceneAnswersForTheDocumentsOfTheScenesFolder) {
    EXPECT_TRUE(world.hasScene("First"));
    EXPECT_TRUE(world.hasScene("second"));  // as loads match them, without regard to case
    EXPECT_FALSE(world.hasScene("Nowhere"));
    EXPECT_FALSE(world.hasScene(""));
}

TEST_F(SceneFlowTest, MissingSceneIsLoggedAndTheCurrentSceneStays) {
    world.loadScene("First");
    frames(1);
    engine::LogCapture capture;
    auto op = world.loadSceneAsync("Nowhere");
    frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(op->failed());
    EXPECT_TRUE(capture.contains("Nowhere"));
    EXPECT_EQ(world.activeScene().name(), "First");
}

// A scene document cut short used to be found only at activation, after the caller had shown its
// loading screen up to 90 % and let it through: nothing loaded and nothing said so to the caller.
TEST_F(SceneFlowTest, AMalformedSceneFailsWhenAskedForAndTheCurrentSceneStays) {
    const std::string whole = R"({"objects": [{"name": "Level", "components": [{"type": "Keeper"}]}]})";
    write("Cut", whole.substr(0, whole.size() / 2));
    world.loadScene("First");
    frames(1);
    engine::LogCapture capture;
    auto op = world.loadSceneAsync("Cut");
    EXPECT_TRUE(op->isDone()) << "failed at once, not after the loading frames";
    EXPECT_TRUE(op->failed());
    EXPECT_EQ(capture.count("Cut.json is malformed"), 1);
    op->setAllowActivation(true);
    // More than the 20 loading frames, so a load still pending would have activated by now.
    frames(25);
    EXPECT_EQ(world.activeScene().name(), "First");
    EXPECT_NE(world.find("Menu"), nullptr);

    // A sound document read when asked for is the one activated, even if the file changes meanwhile.
    auto good = world.loadSceneAsync("Second");
    write("Second", "{");
    frames(25);
    EXPECT_TRUE(good->isDone());
    EXPECT_FALSE(good->failed());
    EXPECT_EQ(world.activeScene().name(), "Second");
    EXPECT_NE(world.find("Level"), nullptr);
}

}  // namespace
