#pragma once
// The game manager as the first scene starts it: the shipped data asset loaded (in English), a
// save store on a scratch folder, the platform stand-ins and a clock that only moves when told
// (2024/03/14 15:09:26). The test adjusts the fresh save before start() adds the manager, so the
// enable steps (earnings while away) see the values it set. Broadcasts of the keys the manager
// sends, tips, power changes and money-panel openings are recorded. The world holds recording
// services and a framework whose calls do nothing until the test sets them, so nothing global is
// saved or restored.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/save/SaveManangr.h"
#include "tests/game/core/CoreFixtures.h"
#include "tests/game/core/RecordingGameServices.h"

namespace gamemanagertest {

inline engine::DateTime startTime() { return engine::DateTime::fromParts(2024, 3, 14, 15, 9, 26); }
constexpr double kFrame = 1.0 / 60.0;

class GameManangerTest : public testing::Test {
protected:
    void SetUp() override {
        EventManager::clearAll();
        std::string error;
        ASSERT_TRUE(MyGame::Create(MyGame::DataAssetPath(std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources"),
                                   "English", error))
            << error;
        services = &world.addServiceAs<GameServices, RecordingGameServices>();
        framework = &world.addServiceAs<GameFramework, TestGameFramework>();
        platform = &world.addService<engine::Platform>(engine::Settings{}, std::filesystem::path{});
        makeStore();
        listener_ = world.createObject("Listener");
        listen();
    }

    void TearDown() override {
        EventManager::clearAll();
        Data::Clear();
        MyGame::GameDB.reset();
        MyGame::Language.clear();
    }

    // Adds the manager (created and enabled at once) and runs the frame that starts it.
    GameMananger& start() {
        game = world.createObject("GameMananger")->addComponent<GameMananger>();
        game->SetTipView([this](const std::string& text) { tips.push_back(text); });
        game->SetPowerView([this](int from, int to) { powers.push_back({from, to}); });
        game->SetMoneyPanelView([this] { ++moneyPanels; });
        world.step(kFrame);
        return *game;
    }

    PlayerInfo& player() { return store->PlayerInfo(); }
    // The save store's object is destroyed (it goes at the end of the frame run here) and the
    // store made again on the same folder; the new record is read back from the file as the last
    // save point wrote it. A pointer kept to the old record now points at freed memory (the
    // sanitizers report a read of it).
    PlayerInfo& remakeStore() {
        world.destroy(&store->object());
        world.step(kFrame);
        makeStore();
        return player();
    }
    void makeStore() {
        SaveCipher cipher;
        cipher.key = "31415926";
        cipher.iv = {1, 2, 3, 4, 5, 6, 7, 8};
        store = world.createObject("SaveMananger")
                    ->addComponent<SaveManangr>(SaveManangr::Config{dir_.path() / "data", cipher, nullptr});
    }
    engine::ManualWallClock& clock() { return clock_.clock(); }
    // Runs `seconds` (rounded to whole frames) of frames of 1/60 s.
    void run(double seconds) {
        for (long n = std::lround(seconds / kFrame); n > 0; --n) world.step(kFrame);
    }
    // The recorded broadcasts with the given prefix ("GoldAndDiamond" matches "GoldAndDiamond:true").
    std::size_t countEvents(const std::string& prefix) const {
        std::size_t n = 0;
        for (const std::string& e : events)
            if (e.rfind(prefix, 0) == 0) ++n;
        return n;
    }

    coretest::ClockGuard clock_{startTime()};  // outlives the world: the manager reads it when destroyed
    coretest::ScratchDir dir_;
    engine::LogCapture log;
    engine::World world;
    RecordingGameServices* services = nullptr;
    TestGameFramework* framework = nullptr;
    engine::Platform* platform = nullptr;
    SaveManangr* store = nullptr;
    GameMananger* game = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> tips;
    std::vector<std::pair<int, int>> powers;
    int moneyPanels = 0;

private:
    void listen() {
        auto note = [this](std::string name) { return [this, name] { events.push_back(name); }; };
        auto noteFlag = [this](std::string name) {
            return [this, name](bool b) { events.push_back(name + (b ? ":true" : ":false")); };
        };
        EventManager::AddEvent<UIButtonEvent::FreshMainGold>(listener_, note("FreshMainGold"));
        EventManager::AddEvent<UIButtonEvent::FreshMainDiamond>(listener_, note("FreshMainDiamond"));
        EventManager::AddEvent<UIButtonEvent::FreshMainFight>(listener_, note("FreshMainFight"));
        EventManager::AddEvent<UIButtonEvent::ResetWeapon>(listener_, note("ResetWeapon"));
        EventManager::AddEvent<UIButtonEvent::AddItem>(listener_, note("AddItem"));
        EventManager::AddEvent<UIButtonEvent::ShowShotAward>(listener_, note("ShowShotAward"));
        EventManager::AddEvent<UIButtonEvent::GoldAndDiamond>(listener_, noteFlag("GoldAndDiamond"));
        EventManager::AddEvent<UIButtonEvent::SetEquipShop>(listener_, noteFlag("SetEquipShop"));
        EventManager::AddEvent<UIButtonEvent::MissionRed>(
            listener_, [this](int n) { events.push_back("MissionRed:" + std::to_string(n)); });
    }

    engine::Object* listener_ = nullptr;
};

}  // namespace gamemanagertest
