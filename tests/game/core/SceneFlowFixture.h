#pragma once
// The game manager of GameManangerTest in a world that can change scenes: a scratch scenes folder
// holding empty "StartScene", "BalanceScene" and "LoadScene" documents (tests write more), and
// battle hooks the test fills in. Loads take the engine's default pace unless a test sets it.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/core/BattleHooks.h"
#include "tests/game/core/GameManangerFixture.h"

namespace sceneflowtest {

class RecordingBattleHooks final : public BattleHooks {
public:
    ClassEnum::HeroData* heroRecord() override { return hero ? &*hero : nullptr; }
    std::optional<PlayerState> playerState() override { return state; }
    void startHeroRun() override { ++heroRunsStarted; }

    std::optional<ClassEnum::HeroData> hero;
    std::optional<PlayerState> state;
    int heroRunsStarted = 0;
};

class SceneFlowTest : public gamemanagertest::GameManangerTest {
protected:
    void SetUp() override {
        GameManangerTest::SetUp();
        scenes_ = dir_.path() / "Scenes";
        std::filesystem::create_directories(scenes_);
        for (const char* name : {"StartScene", "BalanceScene", "LoadScene"}) writeScene(name, "[]");
        world.setScenesFolder(scenes_);
        battle = &world.addServiceAs<BattleHooks, RecordingBattleHooks>();
        firstScene = activeScene();
    }
    // A scene document of that name with these objects (a JSON array).
    void writeScene(const std::string& name, const std::string& objects) {
        std::ofstream(scenes_ / (name + ".json")) << R"({"name": ")" << name << R"(", "objects": )" << objects << "}";
    }
    std::string activeScene() const { return world.activeScene().name(); }
    const std::filesystem::path& scenesFolder() const { return scenes_; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.step(gamemanagertest::kFrame);
    }

    RecordingBattleHooks* battle = nullptr;
    std::string firstScene;  // the world's scene before any load

private:
    std::filesystem::path scenes_;
};

}  // namespace sceneflowtest
