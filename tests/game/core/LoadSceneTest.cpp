#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/TextFormat.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/data/STR.h"
#include "tests/game/core/SceneFlowFixture.h"

namespace {

using sceneflowtest::SceneFlowTest;

// The loading screen as the layout writes it, reduced to what the routine touches.
constexpr const char* kLoadingScreen = R"([
  {"name": "Canvas", "components": [{"type": "RectTransform"}], "children": [
    {"name": "Bar", "id": "bar", "components": [{"type": "RectTransform"}, {"type": "Slider"}]},
    {"name": "Percent", "id": "percent", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Hint", "id": "hint", "components": [{"type": "RectTransform"}, {"type": "Text"}]},
    {"name": "Screen", "components": [{"type": "LoadScene", "fields": {
      "PercentSlider": {"ref": "bar"}, "text_Percent": {"ref": "percent"}, "_describleText": {"ref": "hint"}}}]}
  ]}])";

class LoadSceneTest : public SceneFlowTest {
protected:
    void SetUp() override {
        SceneFlowTest::SetUp();
        engine::UiSystem::registerComponentTypes();
        engine::ComponentRegistry::add<LoadScene>();
        writeScene("LoadScene", kLoadingScreen);
        start();
    }
    // Enters the loading screen for `level` and runs it frame by frame until the active scene
    // is another one (at most `limit` frames); the percentage shown after each frame.
    std::vector<std::string> load(int level, int limit = 400) {
        game->GetSceneIndex(level);
        LoadScene::CutScene(world, "LoadScene");
        frames(1);
        std::vector<std::string> shown;
        for (int i = 0; i < limit && activeScene() == "LoadScene"; ++i) {
            const engine::Object* percent = world.find("Percent");
            frames(1);
            shown.push_back(percent && activeScene() == "LoadScene" ? percent->getComponent<engine::Text>()->text() : "");
        }
        return shown;
    }
};

struct PaceCase {
    std::string name;
    int loadFrames;  // frames the engine's load takes to reach 90 %
};

class LoadingBarTest : public LoadSceneTest, public testing::WithParamInterface<PaceCase> {};

// While the load is below 90 % the bar shows the load; from the frame it reaches 90 % a counter
// that stands at the frames taken so far runs on by one per frame to 100, and the level
// replaces the loading screen the frame after. A load slower than 100 frames goes straight in.
TEST_P(LoadingBarTest, TheBarFollowsTheLoadThenCountsOnFromItsFrames) {
    const int n = GetParam().loadFrames;
    writeScene("Level_City", R"([{"name": "Street"}])");
    world.setAsyncLoadFrames(n);
    game->IsSetting = true;
    game->IsFailure = true;
    const std::vector<std::string> shown = load(1);

    std::vector<std::string> expected;
    for (int f = 1; f < n; ++f) {
        const float progress = 0.9f * static_cast<float>(f) / static_cast<float>(n);  // the engine's pace
        expected.push_back(engine::formatNumber(progress * 100.0f, "F0") + "%");
    }
    for (int count = n; count <= 100; ++count) expected.push_back(std::to_string(count) + "%");
    expected.push_back("");  // the frame the level replaces the loading screen
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(activeScene(), "Level_City");
    EXPECT_NE(world.find("Street"), nullptr);
    EXPECT_FALSE(game->IsSetting);
    EXPECT_FALSE(game->GetFailure());
}

INSTANTIATE_TEST_SUITE_P(LoadScene, LoadingBarTest, testing::Values(
    PaceCase{"LoadOf20Frames", 20}, PaceCase{"LoadOf99Frames", 99}, PaceCase{"LoadOf100Frames", 100},
    PaceCase{"LoadOf150Frames", 150}),
    [](const auto& info) { return info.param.name; });

struct MissingCase {
    std::string name;
    int level;
    std::string logged;  // what the one line names
};

class UnplayableLevelTest : public LoadSceneTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(UnplayableLevelTest, IsLoggedOnceAndTheMenuComesBackBehindTheBar) {
    log.clear();
    const std::vector<std::string> shown = load(GetParam().level);
    EXPECT_EQ(activeScene(), "StartScene");
    EXPECT_GT(shown.size(), 50u) << "the menu loads behind the bar";
    int warnings = 0;
    for (const auto& line : log.lines) warnings += line.level >= engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(log.contains(GetParam().logged));
    EXPECT_NE(GameMananger::Instance, nullptr);
}

INSTANTIATE_TEST_SUITE_P(LoadScene, UnplayableLevelTest, testing::Values(
    MissingCase{"LevelSceneNotInTheBuild", 1, "\"Level_City\" of level 1"},
    MissingCase{"LevelWithoutARow", 9999, "level 9999 has no row"}),
    [](const auto& info) { return info.param.name; });

// A level scene cut in half used to leave the loading screen up for good: the load failed only
// when it was let through, and nothing told the screen.
TEST_F(LoadSceneTest, ALevelSceneCutInHalfIsRefusedAndTheMenuComesBack) {
    const std::string whole = R"({"name": "Level_City", "objects": [{"name": "Street"}, {"name": "Houses"}]})";
    std::ofstream(scenesFolder() / "Level_City.json") << whole.substr(0, whole.size() / 2);
    log.clear();
    load(1, 10);
    EXPECT_EQ(activeScene(), "StartScene");
    int warnings = 0;
    for (const auto& line : log.lines) warnings += line.level >= engine::LogLevel::Warning;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(log.count("Level_City.json is malformed"), 1);
    EXPECT_EQ(world.find("Street"), nullptr);
}

TEST_F(LoadSceneTest, ShowsOneOfTheTwelveHintsAndAllowsARevive) {
    game->_IsResurgence = true;
    game->GetSceneIndex(1);
    LoadScene::CutScene(world, "LoadScene");
    frames(2);
    std::set<std::string> hints;
    for (int id = LoadScene::kFirstHint; id <= LoadScene::kLastHint; ++id) hints.insert(MyGame::GetStrLanguage(static_cast<STR>(id)));
    const engine::Object* hint = world.find("Hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hints.contains(hint->getComponent<engine::Text>()->text())) << hint->getComponent<engine::Text>()->text();
    EXPECT_FALSE(game->_IsResurgence);
}

TEST(LoadSceneHints, EveryHintFrom130To141ComesUpAndNoOther) {
    std::set<int> drawn;
    for (int i = 0; i < 2000; ++i) drawn.insert(LoadScene::RandomHint());
    EXPECT_EQ(drawn.size(), 12u);
    EXPECT_EQ(*drawn.begin(), static_cast<int>(STR::Hita));
    EXPECT_EQ(*drawn.rbegin(), static_cast<int>(STR::Hito));
}

}  // namespace
