#pragma once
// The shipped game run headless from a prepared save, watched on the menu hub: the first run of
// the test program makes a fresh save, each test changes what it needs and starts the game from
// it. The watch sees every frame; `hub()` is the live hub or null (before the menu, after it left).

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/loop/Application.h"
#include "engine/scene/World.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/hub/UiMainPanel.h"
#include "tests/game/GameRun.h"

namespace menutest {

class MenuRun : public testing::Test {
protected:
    // A fresh save as the game writes it at its first start (made once per test program).
    static const PlayerInfo& freshSave() {
        static std::optional<PlayerInfo> fresh;
        if (!fresh) {
            const gamerun::ScratchDir once("vortane-menu-fresh");
            EXPECT_EQ(gamerun::runHeadless(once.path(), gamerun::autoplaySettings(false), 0.5).exitCode, 0);
            fresh = gamerun::readSave(once.path() / "data");
            EXPECT_TRUE(fresh) << "the first start wrote no save";
            if (!fresh) fresh.emplace();
        }
        return *fresh;
    }

    // Plays `seconds` of the game from `record`, with the autoplay driver when `autoplay`.
    gamerun::Run play(const PlayerInfo& record, double seconds, const gamerun::FrameWatch& watch, bool autoplay = false) {
        gamerun::writeSave(dir() / "data", record);
        return gamerun::runHeadless(dir(), gamerun::autoplaySettings(autoplay), seconds, watch);
    }

    static UiMainPanel* hub(engine::Application& app) { return app.world().findObjectOfType<UiMainPanel>(); }
    static std::string scene(engine::Application& app) { return app.world().activeScene().name(); }
    // Seconds since the menu scene loaded (the hub starts with it).
    static double menuSeconds(engine::Application& app) { return app.world().time().timeSinceLevelLoad(); }

    const std::filesystem::path& dir() const { return scratch_.path(); }

private:
    gamerun::ScratchDir scratch_{"vortane-menu", gamerun::ScratchDir::Naming::ProcessAndTest};
};

}  // namespace menutest
