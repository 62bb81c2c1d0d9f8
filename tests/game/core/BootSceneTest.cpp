/*
 * Checks how the game starts, first from the boot scene's document and then by running the real
 * application without a window for 120 frames. The second test looks at the first frame through a
 * callback and at the world once the run has ended. Much of what start-up fills is static and
 * outlives the application, so the fixture clears it around each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/ui/Canvas.h"
#include "game/GameSetup.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"
#include "game/core/resources/LoadPlayerWaveAb.h"
#include "game/core/MyGame.h"
#include "game/core/resources/Resource.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/panels/UiMananger.h"

namespace {

// Gives each test a data folder path and empty static tables, so that nothing loaded by one test
// can satisfy the checks of another.
class BootSceneTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test programs running side by side apart. Tests within one process
        // share the path, hence the removal before use.
        root = std::filesystem::temp_directory_path() / ("vortane-boot-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        ResourceMananger::Reset();
    }
    void TearDown() override {
        std::filesystem::remove_all(root);
        ResourceMananger::Reset();
        Data::Clear();
        MyGame::GameDB.reset();
        MyGame::Language.clear();
    }
    std::filesystem::path root;
};

// The first scene's document lists the start-up objects in the order they must be created.
TEST_F(BootSceneTest, TheFirstSceneCreatesMyGameBeforeTheGameManagerAndTheHolderAfterIt) {
    auto text = engine::fileio::readAll(std::filesystem::path(VORTANE_CONTENT_DIR) / "Scenes/Boot.json");
    ASSERT_TRUE(text);
    auto doc = engine::parseJson(*text);
    ASSERT_TRUE(doc && doc->contains("objects"));
    std::vector<std::string> names;
    // An object without a name is kept as an empty string, so the positions still match the
    // document.
    for (const auto& o : (*doc)["objects"]) names.push_back(o.value("name", ""));
    // Stops the test here if the list is short, because the lines below index into it.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "MyGame");
    EXPECT_EQ(names[1], "GameMananger");
    // Only the relative order of these two matters; other objects may stand between them.
    auto resource = std::find(names.begin(), names.end(), "Resource");
    auto scene = std::find(names.begin(), names.end(), "Scene");
    EXPECT_LT(resource - names.begin(), scene - names.begin());
}

TEST_F(BootSceneTest, AHeadlessStartLoadsTheDataFillsTheRegistryAndOpensBothBundlesWithoutAnError) {
    // Installed before the application exists, so lines logged during its construction and set-up
    // are captured too.
    engine::LogCapture log;
    engine::Application::Options options;
    options.defaultContentDir = VORTANE_CONTENT_DIR;
    options.setup = registerGame;
    bool dataBeforeManager = false;
    // The first screen's canvas, looked at on the first frame: the first screen then loads the
    // menu, which replaces it well before the run ends.
    std::string firstCanvas;
    bool firstCanvasHasCanvas = false;
    // The callback writes to locals by reference, so they are declared before the application and
    // outlive it.
    options.afterFrame = [&](engine::Application& app) {
        if (app.world().time().frameCount != 1) return;
        dataBeforeManager = GameMananger::Instance && MyGame::GameDB.has_value() && Data::GetGunData(GunType::AR_15).has_value();
        if (engine::Object* canvas = app.world().findWithTag("Canvas")) {
            // The name is copied because the canvas object itself is gone once the menu replaces
            // the scene.
            firstCanvas = canvas->name();
            firstCanvasHasCanvas = canvas->getComponent<engine::Canvas>() != nullptr;
        }
    };
    engine::Application app(std::move(options));
    engine::CommandLine cl;
    cl.headless = true;
    cl.frames = 120;
    // Points the run's data folder at the scratch path, which TearDown deletes.
    cl.dataDir = root / "data";
    ASSERT_EQ(app.run(cl), 0);
    // The services write their progress notes at error level on purpose, marked as chatter;
    // nothing else may be.
    for (const auto& line : log.lines)
        if (!engine::log::isChatter(line.text)) {
            EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
        }
    EXPECT_TRUE(dataBeforeManager);

    engine::World& world = app.world();
    ASSERT_NE(GameMananger::Instance, nullptr);
    EXPECT_TRUE(GameMananger::Instance->TipsContent);
    EXPECT_TRUE(GameMananger::Instance->PowerContent);
    EXPECT_EQ(GameMananger::Instance->transform().childCount(), 2);

    ASSERT_NE(Resource::Get(), nullptr);
    EXPECT_TRUE(Resource::Get()->Npcshot);
    EXPECT_TRUE(Resource::Get()->bulletPrefab);
    EXPECT_EQ(Resource::Get()->AudioDic.size(), 49u);
    // The ids run from 100000 to 100048, which are the 49 entries counted above. The assertion on
    // the clip guards the dereference after it.
    for (int id = 100000; id < 100049; ++id) {
        auto clip = ResourceMananger::GetAudioClip(static_cast<DBMusic>(id));
        ASSERT_TRUE(clip) << id;
        // A minimum length catches a clip that was registered but holds next to no sound.
        EXPECT_GT(clip->lengthSeconds(), 0.05) << id;
    }
    EXPECT_NEAR(ResourceMananger::GetAudioClip(DBMusic::Clik)->lengthSeconds(), 0.08, 1e-3);
    // Twenty gun types, 100000 to 100019, each need an icon.
    for (int id = 100000; id < 100020; ++id) EXPECT_TRUE(ResourceMananger::GetWeaponIconSprite(static_cast<GunType>(id))) << id;
    EXPECT_EQ(Resource::Get()->ColdDiaSprites.size(), 2u);

    auto* loader = world.findObjectOfType<LoadPlayerWaveAb>();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isLoaded());

    EXPECT_TRUE(firstCanvasHasCanvas);
    EXPECT_EQ(firstCanvas, "Scene");
    // The first screen has loaded the menu; the managers came along.
    EXPECT_EQ(world.activeScene().name(), "StartScene");
    // Searched afresh, since this must be the menu's canvas and not the one seen on the first
    // frame.
    engine::Object* canvas = world.findWithTag("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->getComponent<engine::Canvas>(), nullptr);
}

}  // namespace
