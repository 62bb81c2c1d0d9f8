#include "game/debug/AutoPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/scene/World.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/results/UIBalancePanel.h"
#include "game/core/GameMananger.h"
#include "game/core/save/SaveManangr.h"

#include "tests/game/GameRun.h"

namespace {

TEST(AutoPlayerSettings, OnlyTheDebugSettingCreatesItAndItsModeIsNamed) {
    engine::Settings none;
    EXPECT_FALSE(AutoPlayer::enabled(none));
    EXPECT_EQ(AutoPlayer::modeFrom(none), ClassEnum::GameType::Start);

    engine::Settings shipped;
    std::string error;
    ASSERT_TRUE(shipped.mergeFile(std::filesystem::path(VORTANE_CONTENT_DIR) / "settings.json", error)) << error;
    EXPECT_FALSE(AutoPlayer::enabled(shipped)) << "a player's default settings must never create the driver";

    struct Case {
        const char* name;
        ClassEnum::GameType mode;
        int warnings;
    };
    for (const Case& c : {Case{"normal", ClassEnum::GameType::Start, 0}, Case{"true", ClassEnum::GameType::True, 0},
                          Case{"hero", ClassEnum::GameType::Hero, 0}, Case{"Hard", ClassEnum::GameType::Start, 1}}) {
        engine::Settings s;
        s.set("debug.autoplay", true);
        s.set("debug.autoplay_mode", c.name);
        engine::LogCapture log;
        EXPECT_TRUE(AutoPlayer::enabled(s));
        EXPECT_EQ(AutoPlayer::modeFrom(s), c.mode) << c.name;
        EXPECT_EQ(log.count("debug.autoplay_mode"), c.warnings) << c.name;
    }
}

// The game program's set-up in-process and headless, with `settings` merged over the shipped ones;
// `afterFrame` sees every frame.
class AutoPlayerRun : public testing::Test {
protected:
    int run(const std::string& settings, long frames, const gamerun::FrameWatch& afterFrame) {
        driver = nullptr;
        const engine::CommandLine cl = gamerun::framesCommandLine(root, {.frames = frames, .settings = settings});
        return gamerun::run(cl, [&](engine::Application& app) {
                   const std::string& name = app.world().activeScene().name();
                   if (scenes.empty() || scenes.back() != name) scenes.push_back(name);
                   if (!driver) driver = app.world().findService<AutoPlayer>();
                   if (afterFrame) afterFrame(app);
               })
            .exitCode;
    }
    gamerun::ScratchDir scratch{"vortane-autoplay"};
    const std::filesystem::path root = scratch.path();
    std::vector<std::string> scenes;
    AutoPlayer* driver = nullptr;  // valid only inside afterFrame
};

TEST_F(AutoPlayerRun, APlayersSettingsRunWithoutTheDriver) {
    bool seen = false;
    EXPECT_EQ(run("{}", 3, [&](engine::Application& app) { seen |= app.world().findService<AutoPlayer>() != nullptr; }), 0);
    EXPECT_FALSE(seen);
}

// On the firing range the dummy is moved off the aim, up and to the side, as the scene starts: the
// driver has to turn the view onto it with drags on the aim pad before its held fire button hits,
// fire the magazine empty, reload through the fire button and hit again.
TEST_F(AutoPlayerRun, OnTheFiringRangeItTurnsOntoTheDummyFiresAndReloads) {
    struct Placement {
        const char* what;
        engine::Vector3 offset;
    };
    for (const Placement& p : {Placement{"right and up", {3.0f, 1.5f, -1.0f}}, Placement{"left", {-4.0f, 0.0f, 0.0f}}}) {
        SCOPED_TRACE(p.what);
        scenes.clear();
        MobileTouchInput::Reset();
        engine::Vector3 placed(0.0f);
        bool moved = false;
        std::vector<NpcBasic::Hit> hits;
        int magazine = 0;
        int fireHolds = 0;
        float yawWhenMoved = 0.0f, yawAtEnd = 0.0f;
        run(R"({"game": {"first_scene": "FiringRange"}, "debug": {"autoplay": true}})", 60 * 9,
            [&](engine::Application& app) {
                engine::Object* dummy = app.world().find("Dummy");
                PlayerCon* con = PlayerCon::_instance;
                if (!dummy || !con) return;
                if (!moved) {
                    placed = dummy->transform().position() + p.offset;
                    dummy->transform().setPosition(placed);
                    moved = true;
                    yawWhenMoved = con->_Cmaear_X;
                    magazine = con->Gunbullet;
                }
                if (auto* npc = dummy->getComponent<NpcBasic>()) hits = npc->hits;
                yawAtEnd = con->_Cmaear_X;
                if (driver) fireHolds = driver->fireHolds();
            });
        ASSERT_TRUE(moved);
        EXPECT_NE(yawAtEnd, yawWhenMoved);
        ASSERT_GT(magazine, 0);
        // Beyond one magazine: the driver reloaded and went on hitting.
        EXPECT_GT(static_cast<int>(hits.size()), magazine) << "hits " << hits.size();
        EXPECT_GE(fireHolds, 2);
        for (const NpcBasic::Hit& h : hits) EXPECT_LT(glm::length(h.point - placed), 3.0f) << "a hit far off the dummy";
    }
}

// Two enemies off screen: a nearer one the view can't turn to (84 degrees to one side, beyond the
// turning limit) must not keep the driver from the one it can (50 degrees to the other side).
TEST_F(AutoPlayerRun, ANearerEnemyBeyondTheTurningLimitDoesNotHoldItOffOneWithin) {
    engine::Handle<NpcBasic> ahead;
    std::size_t hitsAhead = 0;
    run(R"({"game": {"first_scene": "FiringRange"}, "debug": {"autoplay": true}})", 60 * 4,
        [&](engine::Application& app) {
            PlayerCon* con = PlayerCon::_instance;
            engine::Object* dummy = app.world().find("Dummy");
            if (!con || !dummy || !con->camera.get()) return;
            if (!ahead.get()) {
                ahead = engine::Handle<NpcBasic>(dummy->getComponent<NpcBasic>());
                const engine::Transform& eye = con->camera.get()->transform();
                const engine::Vector3 ground(0.0f, dummy->transform().position().y - eye.position().y, 0.0f);
                const auto at = [&](float degrees, float distance) {
                    const float r = glm::radians(degrees);
                    return eye.position() + ground + (eye.right() * std::sin(r) + eye.forward() * std::cos(r)) * distance;
                };
                dummy->transform().setPosition(at(50.0f, 10.0f));
                app.world().instantiate(*dummy, at(-84.0f, 6.0f), dummy->transform().rotation());
            }
            if (NpcBasic* npc = ahead.get()) hitsAhead = npc->hits.size();
        });
    EXPECT_GT(hitsAhead, 0u);
}

// On the menu hub it turns the mode carousel to the mode named in the settings and taps the battle
// button, once; the selection it writes is that mode's, and the run goes on to the loading screen.
// The save is at level 12, so True and Hero are open in chapter 1.
TEST_F(AutoPlayerRun, OnTheMenuItStartsTheModeOfItsSettingOnce) {
    ASSERT_EQ(run(R"({"debug": {"autoplay": false}})", 30, {}), 0);
    std::optional<PlayerInfo> record = gamerun::readSave(root / "data");
    ASSERT_TRUE(record) << "the first start wrote no save";
    record->wave = 12;
    gamerun::writeSave(root / "data", *record);
    struct Case {
        const char* name;
        ClassEnum::GameType mode;
    };
    for (const Case& c : {Case{"normal", ClassEnum::GameType::Start}, Case{"true", ClassEnum::GameType::True},
                          Case{"hero", ClassEnum::GameType::Hero}}) {
        SCOPED_TRACE(c.name);
        gamerun::writeSave(root / "data", *record);  // each mode from the same save
        scenes.clear();
        std::optional<ClassEnum::GameType> selected;
        bool started = false;
        run(std::string(R"({"debug": {"autoplay": true, "autoplay_mode": ")") + c.name + "\"}}", 60 * 5,
            [&](engine::Application& app) {
                if (app.world().activeScene().name() == "LoadScene" && GameMananger::Instance)
                    selected = GameMananger::Instance->GetGameType();
                if (driver) started = driver->battleStarted();
            });
        EXPECT_TRUE(started);
        ASSERT_GE(scenes.size(), 3u);
        EXPECT_EQ(scenes[1], "StartScene");
        EXPECT_EQ(scenes[2], "LoadScene");
        EXPECT_EQ(selected, c.mode);
        EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "LoadScene"), 1);
    }
}

// On the results screen it collects: the button there takes the run back to the menu.
TEST_F(AutoPlayerRun, OnTheResultsScreenItCollects) {
    bool collected = false;
    run(R"({"game": {"first_scene": "BalanceScene"}, "debug": {"autoplay": true}})", 60 * 2,
        [&](engine::Application&) {
            if (driver) collected = driver->collected();
        });
    EXPECT_TRUE(collected);
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], "BalanceScene");
    EXPECT_EQ(scenes[1], "StartScene");
}

// From the menu straight to the results of a won level 5 (the double offer is shown from saved
// level 5 on): the driver collects once, or, with `debug.autoplay_videos`, takes the double offer
// through the simulated ad network; either way the run goes back to the menu, paid once.
TEST_F(AutoPlayerRun, OnTheResultsScreenItCollectsOrTakesTheVideoDouble) {
    struct Case {
        const char* name;
        bool videos;
        int times;  // what the gold is paid by
    };
    for (const Case& c : {Case{"collect", false, 1}, Case{"video", true, 2}}) {
        SCOPED_TRACE(c.name);
        scenes.clear();
        std::filesystem::remove_all(root / "data");
        int goldBefore = -1, goldAfter = -1, moneynum = -1;
        bool tookVideo = false;
        run(std::string(R"({"debug": {"autoplay": true, "autoplay_videos": )") + (c.videos ? "true" : "false") + "}}",
            60 * 12, [&](engine::Application& app) {
                engine::World& world = app.world();
                GameMananger* game = GameMananger::Instance;
                SaveManangr* store = SaveManangr::Get();
                if (!game || !store) return;
                if (world.activeScene().name() == "StartScene" && goldBefore < 0) {
                    // The battle the menu would have started, ended as a win.
                    game->GetGameType(ClassEnum::GameType::Start);
                    game->GetSceneIndex(5);
                    game->_isselectWave = 5;
                    game->IsFailure = true;
                    game->GetGameData().killCount = 10;
                    store->PlayerInfo().wave = 6;
                    goldBefore = store->PlayerInfo().gold;
                    world.loadScene("BalanceScene");
                }
                if (const UIBalancePanel* panel = world.findObjectOfType<UIBalancePanel>()) moneynum = panel->moneynum;
                if (goldBefore >= 0) goldAfter = store->PlayerInfo().gold;
                if (driver) tookVideo = driver->videoTaken();
            });
        const auto results = std::find(scenes.begin(), scenes.end(), "BalanceScene");
        ASSERT_NE(results, scenes.end());
        ASSERT_NE(results + 1, scenes.end()) << "the run stayed on the results screen";
        EXPECT_EQ(*(results + 1), "StartScene");
        EXPECT_EQ(tookVideo, c.videos);
        EXPECT_GT(moneynum, 0);
        EXPECT_EQ(goldAfter - goldBefore, c.times * moneynum);
    }
}

}  // namespace
