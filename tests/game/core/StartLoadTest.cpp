/*
 * Checks how a StartLoad component in a scene fills its object with the chosen level's wave and
 * path templates. SetUp writes small JSON bundles to a scratch folder, starts the game and steps
 * frames until the bundles are loaded. Each test then picks a level and only afterwards loads the
 * "Level" scene, because the component acts on the level chosen by then.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/loop/AppContext.h"
#include "game/core/resources/LoadPlayerWaveAb.h"
#include "game/core/flow/StartLoad.h"
#include "tests/game/core/SceneFlowFixture.h"

namespace {

using sceneflowtest::SceneFlowTest;

// Level 3 has both templates in the bundles, level 4 only its waves.
class StartLoadTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        // The scene document names this type, so it must be registered before the scene is loaded.
        engine::ComponentRegistry::add<StartLoad>();
        const auto root = dir_.path() / "bundles";
        const auto folder = root / "content/StreamingAssets/AssetBundles";
        std::filesystem::create_directories(folder / "playerprefab");
        std::filesystem::create_directories(folder / "waveprefab");
        std::ofstream(folder / "playerprefab/playerprefab.ab") << R"({"format": "vortane-bundle", "version": 1, "assets": {
            "Player3": {"kind": "Template", "data": {"name": "Player3", "position": [1, 0, 2]}}}})";
        std::ofstream(folder / "waveprefab/waveprefab.ab") << R"({"format": "vortane-bundle", "version": 1, "assets": {
            "Wave3": {"kind": "Template", "data": {"name": "Wave3", "position": [4, 9, 7]}},
            "Wave4": {"kind": "Template", "data": {"name": "Wave4"}}}})";
        world.addService<engine::AppContext>(engine::CommandLine{}, engine::Settings{},
                                             engine::Paths{root / "data", root / "content"});
        start();
        LoadPlayerWaveAb& bundles = LoadPlayerWaveAb::Get(world);
        bundles.Info();
        // Loading is spread over frames. The limit of 20 turns a load that never ends into a
        // failed ASSERT instead of a hang.
        for (int i = 0; i < 20 && !bundles.isLoaded(); ++i) frames(1);
        ASSERT_TRUE(bundles.isLoaded());
        writeScene("Level", R"([{"name": "Root", "position": [0, 0, 0],
                                 "components": [{"type": "StartLoad", "fields": {"Y": 2.5}}]}])");
    }
};

TEST_F(StartLoadTest, PlacesTheLevelsWavesAtItsHeightAndThePathUnderItsObject) {
    game->GetSceneIndex(3);
    world.loadScene("Level");
    frames(1);
    engine::Object* root = world.find("Root");
    ASSERT_NE(root, nullptr);
    auto* bootstrap = root->getComponent<StartLoad>();
    EXPECT_EQ(bootstrap->PlayerInfo, &player());
    ASSERT_EQ(root->transform().childCount(), 2);
    const engine::Transform& waves = *root->transform().child(0);
    EXPECT_EQ(waves.object().name(), "Wave3(Clone)");
    // Only the height comes from the component's Y field: the template's (4, 9, 7) becomes (4,
    // 2.5, 7). The path below keeps its own position.
    EXPECT_EQ(waves.localPosition(), engine::Vector3(4.0f, 2.5f, 7.0f));
    const engine::Transform& path = *root->transform().child(1);
    EXPECT_EQ(path.object().name(), "Player3(Clone)");
    EXPECT_EQ(path.localPosition(), engine::Vector3(1.0f, 0.0f, 2.0f));
    // Gives a return to the menu time to happen; the next test sees one after a single further
    // frame.
    frames(2);
    EXPECT_EQ(activeScene(), "Level");
}

TEST_F(StartLoadTest, ALevelWithoutItsPathTemplateGoesBackToTheMenu) {
    game->GetSceneIndex(4);
    log.clear();
    world.loadScene("Level");
    frames(1);
    // Wave4 is in the bundle but isn't placed either: without both templates nothing is created.
    EXPECT_EQ(world.find("Root")->transform().childCount(), 0);
    EXPECT_TRUE(log.contains("StartLoad: level 4 lacks its wave or path template"));
    frames(1);
    EXPECT_EQ(activeScene(), "StartScene");
}

}  // namespace
