// The shipped game, headless, with one piece of its content spoiled the way a broken build or a
// hand edit spoils it, played from a fresh save by the autoplay driver: an enemy row without hit
// points, a gun row with a negative time, a path template without points, a level scene cut in
// half, a level bundle of another version. Each must give one line naming the file (and the row)
// and then either a battle that ends (the row took a safe value) or the level refused and the menu
// back, within a bounded stretch of virtual time: never a battle that can't end or a loading
// screen that never leaves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/scene/World.h"
#include "game/core/GameMananger.h"

#include "tests/game/GameRun.h"

namespace {

namespace fs = std::filesystem;

enum class Outcome { Played, Refused };

struct SpoiledCase {
    std::string name;
    std::function<void(const fs::path& content)> spoil;
    std::string line;  // a fragment of the one line that names the file and the row
    Outcome outcome;
    friend void PrintTo(const SpoiledCase& c, std::ostream* os) { *os << c.name; }
};

engine::Json readJson(const fs::path& file) {
    std::optional<engine::Json> json = engine::parseJson(engine::fileio::readAll(file).value_or(""));
    EXPECT_TRUE(json) << file;
    return json.value_or(engine::Json());
}

void writeJson(const fs::path& file, const engine::Json& json) { std::ofstream(file, std::ios::trunc) << engine::dumpJson(json); }

// Changes the first row of `table` in the data asset whose `key` is `id`.
void changeRow(const fs::path& content, const std::string& table, const std::string& key, int id,
               const std::function<void(engine::Json&)>& change) {
    const fs::path file = content / "Resources" / "AssetsBundle" / "Data.json";
    engine::Json data = readJson(file);
    for (engine::Json& row : data[table])
        if (row[key] == id) {
            change(row);
            break;
        }
    writeJson(file, data);
}

fs::path bundleFile(const fs::path& content, const std::string& bundle) {
    return content / "StreamingAssets" / "AssetBundles" / bundle / (bundle + ".ab");
}

// Removes every object holding a `type` component from a template document's tree.
void dropObjectsWith(engine::Json& object, const std::string& type) {
    if (!object.contains("children")) return;
    engine::Json kept = engine::Json::array();
    for (engine::Json& child : object["children"]) {
        bool holds = false;
        for (const engine::Json& component : child.value("components", engine::Json::array()))
            holds = holds || component.value("type", "") == type;
        if (holds) continue;
        dropObjectsWith(child, type);
        kept.push_back(child);
    }
    object["children"] = kept;
}

// What a run saw, frame by frame.
struct Seen {
    std::vector<std::string> scenes;
    bool resultsShown = false;
    bool won = false;
    double endedAt = -1.0;  // virtual seconds at the results screen, or at the menu after a refusal
};

class BadContentSession : public testing::TestWithParam<SpoiledCase> {
protected:
    gamerun::ScratchDir scratch{"vortane-bad-content", gamerun::ScratchDir::Naming::ProcessAndTest};
    const fs::path dir = scratch.path();
};

// The longest a level-1 battle of the driver lasts, with room to spare, and what the refusal may
// take (the menu, the loading screen and back).
constexpr double kBattleSeconds = 400.0;
constexpr double kRefusalSeconds = 30.0;

TEST_P(BadContentSession, GivesOneLineAndAPlayedOrRefusedLevelInBoundedTime) {
    const SpoiledCase& c = GetParam();
    const fs::path content = dir / "content";
    fs::copy(VORTANE_CONTENT_DIR, content, fs::copy_options::recursive);
    c.spoil(content);

    std::optional<engine::CommandLine> cl =
        gamerun::headlessCommandLine(dir, gamerun::autoplaySettings(true), kBattleSeconds + 60.0);
    ASSERT_TRUE(cl);
    cl->contentDir = content;
    Seen seen;
    const gamerun::Run run = gamerun::run(*cl, [&](engine::Application& app) {
        const engine::World& world = app.world();
        const std::string& name = world.activeScene().name();
        const bool arrived = seen.scenes.empty() || seen.scenes.back() != name;
        if (arrived) seen.scenes.push_back(name);
        if (!arrived || seen.endedAt >= 0.0) return;
        const double now = world.time().unscaledTime;
        if (name == "BalanceScene") {
            seen.resultsShown = true;
            seen.won = GameMananger::Instance && GameMananger::Instance->GetFailure();
            seen.endedAt = now;
            app.quitAfterFrames(1);
        } else if (name == "StartScene" && seen.scenes.size() > 2 && seen.scenes[seen.scenes.size() - 2] != "Boot") {
            seen.endedAt = now;  // back at the menu from the loading screen or the level: refused
            app.quitAfterFrames(1);
        }
    });
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.count(c.line), 1) << "the line naming the file and row";
    ASSERT_GE(seen.endedAt, 0.0) << "neither played to its end nor refused";
    if (c.outcome == Outcome::Played) {
        EXPECT_TRUE(seen.resultsShown);
        EXPECT_TRUE(seen.won) << "the level's battle was not won";
        EXPECT_LT(seen.endedAt, kBattleSeconds);
    } else {
        EXPECT_FALSE(seen.resultsShown);
        EXPECT_LT(seen.endedAt, kRefusalSeconds) << "the refusal took too long";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Content, BadContentSession,
    testing::Values(
        SpoiledCase{"AnEnemyRowWithoutHitPoints",
                    [](const fs::path& content) {
                        changeRow(content, "sceneDatas", "Scene", 1, [](engine::Json& row) { row["Hp"] = 0; });
                    },
                    "Data.json: sceneDatas row 1 (Scene 1) has Hp 0", Outcome::Played},
        SpoiledCase{"AGunRowWithANegativeInterval",
                    [](const fs::path& content) {
                        changeRow(content, "gunData", "ID", 13, [](engine::Json& row) { row["Interval"] = -0.3; });
                    },
                    "(ID 13) has Interval -0.3", Outcome::Played},
        SpoiledCase{"AGunRowWithANegativeReloadTime",
                    [](const fs::path& content) {
                        changeRow(content, "gunData", "ID", 13, [](engine::Json& row) { row["ReloadTime"] = -2; });
                    },
                    "(ID 13) has ReloadTime -2", Outcome::Played},
        SpoiledCase{"APathTemplateWithoutPoints",
                    [](const fs::path& content) {
                        engine::Json bundle = readJson(bundleFile(content, "playerprefab"));
                        dropObjectsWith(bundle["assets"]["Player1"]["data"], "PathRedact");
                        writeJson(bundleFile(content, "playerprefab"), bundle);
                    },
                    "path template Player1 of playerprefab/playerprefab.ab holds no path points", Outcome::Refused},
        SpoiledCase{"ALevelSceneCutInHalf",
                    [](const fs::path& content) {
                        const fs::path scene = content / "Scenes" / "Level_City.json";
                        const std::string text = engine::fileio::readAll(scene).value_or("");
                        std::ofstream(scene, std::ios::trunc) << text.substr(0, text.size() / 2);
                    },
                    "Level_City.json is malformed", Outcome::Refused},
        SpoiledCase{"ALevelBundleOfAnotherVersion",
                    [](const fs::path& content) {
                        const fs::path file = bundleFile(content, "waveprefab");
                        std::string text = engine::fileio::readAll(file).value_or("");
                        const std::string header = R"("version":1)";
                        ASSERT_NE(text.find(header), std::string::npos);
                        text.replace(text.find(header), header.size(), R"("version":2)");
                        std::ofstream(file, std::ios::trunc) << text;
                    },
                    "waveprefab.ab\" is not an asset bundle: the header names version 2", Outcome::Refused}),
    [](const auto& info) { return info.param.name; });

}  // namespace
