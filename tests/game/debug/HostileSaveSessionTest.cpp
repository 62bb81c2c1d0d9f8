// Hostile saves played by the autoplay driver, headless, as the program starts them: a save the
// game made on a first start, one field set to what a hand edit or a broken write leaves (the most
// gold or diamonds an int holds, talents at 1000 or 2^31-1, a carried gun of id 0, -3, 999 or one
// not owned, Hero progress 500, a sensitivity of +-2^31). Each must start without a sanitizer
// finding, log one repair line for the field, and play a battle to its end: a normal level won
// through the results screen (its gold collected), or a Hero run that starts on a level that
// exists and ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"

#include "tests/game/GameRun.h"

namespace {

using gamerun::readSave;
using gamerun::writeSave;

constexpr int kMost = std::numeric_limits<int>::max();
constexpr int kLeast = std::numeric_limits<int>::min();

struct HostileCase {
    std::string name;
    std::function<void(PlayerInfo&)> spoil;
    std::string line;                              // the repair line's start; empty: nothing to repair
    std::function<bool(const PlayerInfo&)> after;  // the save written at quit
    bool hero = false;                             // the driver plays Hero mode
    friend void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }
};

class HostileSave : public testing::TestWithParam<HostileCase> {
protected:
    gamerun::ScratchDir scratch{"vortane-hostile-save", gamerun::ScratchDir::Naming::ProcessAndTest};
    const std::filesystem::path dir = scratch.path();
};

TEST_P(HostileSave, LoadsWithOneRepairLineAndPlaysABattleToItsEnd) {
    const HostileCase& c = GetParam();
    ASSERT_EQ(gamerun::runHeadless(dir, gamerun::autoplaySettings(false), 0.5).exitCode, 0);
    std::optional<PlayerInfo> record = readSave(dir / "data");
    ASSERT_TRUE(record) << "the first start wrote no save";
    c.spoil(*record);
    writeSave(dir / "data", *record);

    std::vector<std::string> scenes;
    std::vector<int> levels;  // the level of each loading screen
    bool won = false;
    const std::string settings = c.hero ? R"({"debug": {"autoplay": true, "autoplay_mode": "hero"}})"
                                        : gamerun::autoplaySettings(true);
    const gamerun::Run run = gamerun::runHeadless(dir, settings, 1800.0, [&](engine::Application& app) {
        const std::string& name = app.world().activeScene().name();
        if (!scenes.empty() && scenes.back() == name) return;
        scenes.push_back(name);
        if (name == "LoadScene" && GameMananger::Instance) levels.push_back(GameMananger::Instance->GetSceneIndex());
        if (name == "BalanceScene" && GameMananger::Instance) won = GameMananger::Instance->GetFailure();
        // Once the menu is back after the results screen the battle is settled and paid.
        if (name == "StartScene" && scenes.size() >= 2 && scenes[scenes.size() - 2] == "BalanceScene")
            app.quitAfterFrames(1);
    });
    EXPECT_EQ(run.exitCode, 0);
    if (c.line.empty()) EXPECT_EQ(run.count("save: "), 0);
    else EXPECT_EQ(run.count(c.line), 1) << "one repair line";
    for (const std::string& e : run.errors())
        if (e.find("死亡") == std::string::npos) ADD_FAILURE() << "error line: " << e;
    ASSERT_FALSE(levels.empty()) << "no battle was started";
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "BalanceScene"), 1) << "the battle never reached its results";
    EXPECT_EQ(std::count(scenes.begin(), scenes.end(), "LoadScene"), static_cast<long>(levels.size()));
    const std::optional<PlayerInfo> saved = readSave(dir / "data");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(c.after(*saved)) << recordToJsonText(*saved);
    if (c.hero) {
        EXPECT_EQ(levels.front(), 133) << "the Hero run starts on the first level of the last section";
    } else {
        EXPECT_EQ(levels, std::vector<int>{1}) << "one battle, level 1";
        EXPECT_TRUE(won) << "level 1 was not won";
        EXPECT_EQ(saved->wave, 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Saves, HostileSave,
    testing::Values(
        HostileCase{"GoldAtTheMaximum", [](PlayerInfo& p) { p.gold = kMost; }, "",
                    [](const PlayerInfo& p) { return p.gold == kMost; }},
        HostileCase{"DiamondsAtTheMaximum", [](PlayerInfo& p) { p.diamond = kMost; }, "",
                    [](const PlayerInfo& p) { return p.diamond == kMost; }},
        HostileCase{"TalentsAt1000", [](PlayerInfo& p) { p.TalentLevelList.assign(6, 1000); },
                    "save: TalentLevelList had 6 entries out of their limits",
                    [](const PlayerInfo& p) { return p.TalentLevelList == std::vector<int>{100, 50, 100, 100, 100, 100}; }},
        HostileCase{"TalentsAtTheIntMaximum", [](PlayerInfo& p) { p.TalentLevelList.assign(6, kMost); },
                    "save: TalentLevelList had 6 entries out of their limits",
                    [](const PlayerInfo& p) { return p.TalentLevelList == std::vector<int>{100, 50, 100, 100, 100, 100}; }},
        HostileCase{"CarriedIdZero", [](PlayerInfo& p) { p.HandA = 0; }, "save: HandA was 0, not an owned gun",
                    [](const PlayerInfo& p) { return p.HandA == 13; }},
        HostileCase{"CarriedIdNegative", [](PlayerInfo& p) { p.HandA = -3; }, "save: HandA was -3, not an owned gun",
                    [](const PlayerInfo& p) { return p.HandA == 13; }},
        HostileCase{"CarriedIdOfNoGun", [](PlayerInfo& p) { p.HandA = 999; }, "save: HandA was 999, not an owned gun",
                    [](const PlayerInfo& p) { return p.HandA == 13; }},
        HostileCase{"CarriedGunNotOwned", [](PlayerInfo& p) { p.HandA = 20; }, "save: HandA was 20, not an owned gun",
                    [](const PlayerInfo& p) { return p.HandA == 13; }},
        // At normal level 143 Hero mode is open in chapter 13, where the repaired progress lies.
        HostileCase{"HeroProgress500", [](PlayerInfo& p) { p.herowave = 500; p.wave = 143; }, "save: herowave was 500",
                    [](const PlayerInfo& p) { return p.herowave == 136; }, true},
        HostileCase{"SensitivityAtTheIntMaximum", [](PlayerInfo& p) { p.Sensitivity = kMost; },
                    "save: Sensitivity was 2147483647", [](const PlayerInfo& p) { return p.Sensitivity == 20; }},
        HostileCase{"SensitivityAtTheIntMinimum", [](PlayerInfo& p) { p.Sensitivity = kLeast; },
                    "save: Sensitivity was -2147483648", [](const PlayerInfo& p) { return p.Sensitivity == 0; }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
