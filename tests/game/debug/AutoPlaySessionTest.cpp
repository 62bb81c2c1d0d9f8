// Whole games played by the autoplay driver, headless, exactly as the program starts them
// (`vortane --headless --settings S --data-dir D --seconds N`): from a fresh save, level 1 won
// through the real scenes, and levels played one after another through the results screen; and
// the soak, every normal level 1 to 135 won from a save whose progress is that level and which
// owns what a player there would (progressedSave), in ranges that CTest runs side by side.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/World.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"

#include "tests/game/GameRun.h"

namespace {

using gamerun::readSave;
using gamerun::writeSave;

// The soak's save for a level: what a player who has reached that level would own, by one rule
// that grows with the level L. A fresh save's player (100 hit points, the starting pistol at gun
// level 1, nothing else) is outlasted from the forties on, since enemy health and attack rise with
// the level row for a player expected to have upgraded; the rule keeps the main gun's shot near the
// level row's recommended attack (30 + 3 L) and the game's rules and level data untouched.
//   - guns: the starting pair (13 pistol, 14 rifle) and the gifts of the levels already passed
//     (AK47 4 at level 11, AWM 16 at 21, MG34 8 at 31), each upgraded to gun level L; the best
//     rifle owned is the main carried gun, the one before it the second;
//   - helmet and armour at level L;
//   - talents at level L / 2 each, at most the talent's own limit (critical 50, the others 100);
//   - one worn piece of each of the six kinds (hp, damage, critical, clip, gold, dodge), of tier
//     1 to 4 by the level's quarter of the 135 normal levels, at piece level L (at most 100).
// Level 1 thus gets nearly a fresh save. The record is the game's own first-start save with these
// fields changed, written with the game's codec and key.
PlayerInfo progressedSave(PlayerInfo record, int level) {
    record.wave = level;
    struct Gift {
        int gun;
        int fromLevel;
    };
    constexpr Gift kOwned[] = {{13, 1}, {14, 1}, {4, 11}, {16, 21}, {8, 31}};
    constexpr int kGrade[21] = // the gun table's grades by id
        {0, 1, 2, 3, 2, 1, 3, 1, 3, 2, 2, 4, 2, 1, 1, 2, 3, 4, 3, 2, 4};
    record.weaponDatas.clear();
    for (const Gift& g : kOwned)
        if (level >= g.fromLevel) {
            record.weaponDatas.emplace_back(g.gun, level, kGrade[g.gun]);
            if (static_cast<std::size_t>(g.gun) <= record.WeaponUnlock.size()) record.WeaponUnlock[g.gun - 1] = 1;
        }
    // Rifles by strength: MG34, AK47, M4A1 (the AWM is a sniper rifle the driver doesn't scope).
    const int mainGun = level >= 31 ? 8 : level >= 11 ? 4 : 14;
    const int secondGun = level >= 31 ? 4 : level >= 11 ? 14 : 13;
    record.HandA = mainGun;
    record.HandB = secondGun;
    record.HelmetLevel = record.ArmorLevel = level;
    constexpr int kTalentLimit[6] = {100, 50, 100, 100, 100, 100};  // hp, crit, clip, damage, gold, dodge
    record.TalentLevelList.assign(6, 0);
    for (int i = 0; i < 6; ++i) record.TalentLevelList[i] = std::min(level / 2, kTalentLimit[i]);
    const int tier = std::min(4, 1 + (level - 1) * 4 / 135);
    record.EquipList.assign(6, 0);
    record.EquipLevelList.assign(6, 0);
    for (int kind = 0; kind < 6; ++kind) {
        record.EquipList[kind] = kind * 4 + tier;
        record.EquipLevelList[kind] = std::min(level, 100);
    }
    return record;
}

struct Session {
    int exitCode = -1;
    std::vector<std::string> scenes;
    std::vector<std::string> errors;  // error lines other than the start-up chatter
    int repeatedOutcomes = 0;         // a second GameOver of one battle
    bool won = false;                 // what the results screen was told
    double battleSeconds = 0.0;       // virtual seconds spent in the level scene
    double battleWallSeconds = 0.0;
    float bodyTravel = 0.0f;          // how far the player's body walked, summed frame by frame
    int walksOn = 0;                  // legs the wave manager sent the body on, last seen
    struct Result {
        int level = 0;  // the level chosen on the menu
        bool won = false;
    };
    std::vector<Result> results;      // one per arrival on the results screen
    std::optional<int> goldAtStart;   // the save's gold on the first frame that had a save
};

// One run of the program headless (the driver on or off), its arguments as on the command line.
// `stopAtResults` ends the run a second after the results screen is up (the soak's shortcut);
// `stopBackAtMenu` ends it once the menu is back after the first results screen.
Session play(const std::filesystem::path& dir, bool autoplay, double seconds, bool stopAtResults,
             bool stopBackAtMenu = false) {
    Session s;
    double resultsAt = -1.0;
    auto lastFrame = std::chrono::steady_clock::now();
    std::optional<engine::Vector3> bodyAt;
    const auto watch = [&](engine::Application& app) {
        const auto now = std::chrono::steady_clock::now();
        const engine::World& world = app.world();
        const std::string& name = world.activeScene().name();
        const bool arrived = s.scenes.empty() || s.scenes.back() != name;
        if (arrived) s.scenes.push_back(name);
        if (PlayerCon::_instance) {
            s.battleSeconds += world.time().unscaledDeltaTime;
            s.battleWallSeconds += std::chrono::duration<double>(now - lastFrame).count();
        }
        lastFrame = now;
        if (const PlayerMove* body = PlayerMove::playerMove) {
            const engine::Vector3 p = body->object().transform().position();
            if (bodyAt) s.bodyTravel += glm::length(p - *bodyAt);
            bodyAt = p;
            s.walksOn = body->walksOn;
        } else {
            bodyAt.reset();
        }
        if (!s.goldAtStart)
            if (const SaveManangr* store = SaveManangr::Get()) s.goldAtStart = store->PlayerInfo().gold;
        if (name == "BalanceScene" && GameMananger::Instance) {
            s.won = GameMananger::Instance->GetFailure();
            if (arrived) s.results.push_back({GameMananger::Instance->_isselectWave, s.won});
        }
        if (stopBackAtMenu && arrived && name == "StartScene" && !s.results.empty()) app.quitAfterFrames(1);
        if (stopAtResults && name == "BalanceScene") {
            if (resultsAt < 0.0) resultsAt = world.time().unscaledTime;
            if (world.time().unscaledTime - resultsAt > 1.0) app.quitAfterFrames(1);
        }
    };
    const gamerun::Run run = gamerun::runHeadless(dir, gamerun::autoplaySettings(autoplay), seconds, watch);
    s.exitCode = run.exitCode;
    s.errors = run.errors();
    s.repeatedOutcomes = run.count("the battle has already ended; GameOver(");
    return s;
}

class AutoPlaySession : public testing::Test {
protected:
    gamerun::ScratchDir scratch{"vortane-autoplay-session", gamerun::ScratchDir::Naming::ProcessAndTest};
    const std::filesystem::path dir = scratch.path();
};

// The soak's saves: one the game made on a first start, its progress changed and written back with
// the game's codec and key, is read by the game as it stands (not moved aside, progress kept).
TEST_F(AutoPlaySession, ASaveWrittenForALevelIsTheOneTheGameStartsFrom) {
    ASSERT_EQ(play(dir, false, 0.5, false).exitCode, 0);
    std::optional<PlayerInfo> record = readSave(dir / "data");
    ASSERT_TRUE(record) << "the first start wrote no save the codec reads";
    EXPECT_EQ(record->wave, 1);
    record->wave = 37;
    writeSave(dir / "data", *record);
    const Session s = play(dir, false, 0.5, false);
    EXPECT_EQ(s.exitCode, 0);
    for (const std::string& e : s.errors) ADD_FAILURE() << "error line: " << e;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "data"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("XqData.bad-")) << "the save was set aside";
    const std::optional<PlayerInfo> after = readSave(dir / "data");
    ASSERT_TRUE(after);
    EXPECT_EQ(after->wave, 37);
}

// From a fresh save: the menu, the loading screen, level 1 won once, the results screen, and the
// save written at quit holds the next level.
TEST_F(AutoPlaySession, FromAFreshSaveLevelOneIsWonThroughTheRealScenes) {
    const Session s = play(dir, true, 600.0, false, true);
    EXPECT_EQ(s.exitCode, 0);
    const auto at = [&](const std::string& scene) { return std::find(s.scenes.begin(), s.scenes.end(), scene); };
    ASSERT_NE(at("StartScene"), s.scenes.end());
    ASSERT_NE(at("LoadScene"), s.scenes.end());
    ASSERT_NE(at("BalanceScene"), s.scenes.end()) << "the battle never ended";
    EXPECT_LT(at("StartScene"), at("LoadScene"));
    EXPECT_LT(at("LoadScene"), at("BalanceScene"));
    EXPECT_EQ(std::count(s.scenes.begin(), s.scenes.end(), "BalanceScene"), 1);
    EXPECT_TRUE(s.won);
    EXPECT_EQ(s.repeatedOutcomes, 0);
    EXPECT_GT(s.bodyTravel, 1.0f) << "the body never walked its path";
    EXPECT_GE(s.walksOn, 1) << "no cleared wave sent the body on";
    for (const std::string& e : s.errors) ADD_FAILURE() << "error line: " << e;
    const std::optional<PlayerInfo> saved = readSave(dir / "data");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->wave, 2);
}

// From a fresh save for 1,800 virtual seconds, as `vortane --headless` runs it: level 1, 2, 3 and
// on, each through the results screen (where the driver collects) and back to the menu; the save
// at quit holds the progress and more gold than the fresh save had.
TEST_F(AutoPlaySession, FromAFreshSaveLevelsFollowOneAnotherThroughTheResultsScreen) {
    const Session s = play(dir, true, 1800.0, false);
    EXPECT_EQ(s.exitCode, 0);
    ASSERT_GE(s.results.size(), 3u) << "fewer than three battles reached the results screen";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(s.results[i].level, static_cast<int>(i) + 1) << "battle " << i + 1;
        EXPECT_TRUE(s.results[i].won) << "level " << i + 1 << " was lost";
    }
    // Every results screen but one still up at quit gave way to the menu, and the menu to the
    // next battle's loading screen.
    for (std::size_t i = 0; i + 1 < s.scenes.size(); ++i) {
        if (s.scenes[i] == "BalanceScene") {
            EXPECT_EQ(s.scenes[i + 1], "StartScene") << "scene " << i;
        }
        if (s.scenes[i] == "StartScene") {
            EXPECT_EQ(s.scenes[i + 1], "LoadScene") << "scene " << i;
        }
    }
    EXPECT_EQ(s.repeatedOutcomes, 0);
    // A death is the game's own chatter ("死亡") and asks for the revive pop-up, an escort level
    // for its briefing; the panel manager may not hold their templates ("未包含此ui对象",
    // "获取面板失败"). Those belong to the battle's own checks.
    for (const std::string& e : s.errors)
        if (e.find("死亡") == std::string::npos && e.find("未包含此ui对象") == std::string::npos &&
            e.find("获取面板失败") == std::string::npos)
            ADD_FAILURE() << "error line: " << e;
    const std::optional<PlayerInfo> saved = readSave(dir / "data");
    ASSERT_TRUE(saved);
    ASSERT_TRUE(s.goldAtStart);
    EXPECT_GE(saved->wave, 4);
    EXPECT_GT(saved->gold, *s.goldAtStart);
}

// The soak: each level of a range started fresh from the progressed save of that level.
class AutoPlaySoak : public AutoPlaySession, public testing::WithParamInterface<int> {};

// Small ranges, so CTest spreads the soak over every core it is given.
constexpr int kSoakRangeLevels = 5;

TEST_P(AutoPlaySoak, TheDriverWinsEveryNormalLevelOfTheRange) {
    // A save the game made itself on a first start, so every field is as the game writes it.
    ASSERT_EQ(play(dir, false, 1.0, false).exitCode, 0);
    std::optional<PlayerInfo> fresh = readSave(dir / "data");
    ASSERT_TRUE(fresh) << "the first start wrote no save";
    double battle = 0.0, wall = 0.0;
    for (int level = GetParam(); level < GetParam() + kSoakRangeLevels && level <= 135; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        std::filesystem::remove_all(dir / "data");
        writeSave(dir / "data", progressedSave(*fresh, level));
        const Session s = play(dir, true, 1800.0, true);
        EXPECT_EQ(s.exitCode, 0);
        EXPECT_TRUE(s.won) << "level " << level << " was not won";
        EXPECT_EQ(s.repeatedOutcomes, 0);
        for (const std::string& e : s.errors) ADD_FAILURE() << "error line: " << e;
        const std::optional<PlayerInfo> saved = readSave(dir / "data");
        ASSERT_TRUE(saved);
        EXPECT_EQ(saved->wave, level + 1);
        battle += s.battleSeconds;
        wall += s.battleWallSeconds;
    }
    if (wall > 0.0) {
        RecordProperty("battle_virtual_seconds_per_wall_second", std::to_string(battle / wall));
        std::printf("headless battle: %.0f virtual s in %.1f wall s (%.0fx)\n", battle, wall, battle / wall);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, AutoPlaySoak, testing::Range(1, 136, kSoakRangeLevels),
                         [](const testing::TestParamInfo<int>& info) {
                             return "From" + std::to_string(info.param) + "To" +
                                    std::to_string(info.param + kSoakRangeLevels - 1);
                         });

}  // namespace
