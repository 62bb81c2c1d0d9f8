#pragma once
// Shared pieces of the core data and save tests: a scratch folder, a small data asset, a clock
// that only moves when told, and a log capture that also sees information lines.

#include <atomic>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/core/data/Data.h"
#include "game/core/data/GameDB.h"
#include "game/core/MyGame.h"

namespace coretest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchDir {
public:
    ScratchDir() {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("vortane-core-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Captures every line, information included (the test programs drop those by default).
class FullLogCapture {
public:
    FullLogCapture() { engine::log::setMinimumLevel(engine::LogLevel::Info); }
    ~FullLogCapture() { engine::log::setMinimumLevel(engine::LogLevel::Warning); }
    engine::LogCapture log;
};

// Installs a manual clock for the test's lifetime.
class ClockGuard {
public:
    explicit ClockGuard(engine::DateTime start) : clock_(start) { previous_ = engine::wallclock::install(&clock_); }
    ~ClockGuard() { engine::wallclock::install(previous_); }
    engine::ManualWallClock& clock() { return clock_; }

private:
    engine::ManualWallClock clock_;
    const engine::WallClock* previous_ = nullptr;
};

// A small asset: 20 guns (ids 1..20, grade = id % 4 + 1), 3 missions, 2 tutorial steps, 2
// new-player awards, 2 enemy names, 3 levels.
inline GameDB sampleAsset() {
    GameDB db;
    for (int i = 1; i <= 20; ++i) {
        GunData gun;
        gun.ID = i;
        gun.gunType = static_cast<GunType>(100000 + i - 1);
        gun.Grade = i % 4 + 1;
        gun.BulletCount = 30;
        gun.remineBullet = 30;
        gun.HeroesName = "Gun" + std::to_string(i);
        db.gunData.push_back(gun);
    }
    for (int i = 1; i <= 3; ++i) db.missionDatas.push_back(MissionData{i, "", 5, "en", "ch", 10, "Gold", "LEVEL"});
    db.noviceGuideDatas.push_back(NoviceGuideData{7, ClassEnum::NoviceRectType::Rect, 0, 0, 0, 0, "a"});
    db.noviceGuideDatas.push_back(NoviceGuideData{8, ClassEnum::NoviceRectType::Circle, 0, 0, 0, 0, "b"});
    db.newBehaviourScripts.push_back(NewPlayerWaveAward{2, 5});
    db.newBehaviourScripts.push_back(NewPlayerWaveAward{4, 6});
    db.npcNames.push_back(NpcName{1, "Bob"});
    db.npcNames.push_back(NpcName{2, "Ann"});
    for (int i = 1; i <= 3; ++i) {
        SceneData level;
        level.Scene = i;
        level.SceneName = "Level" + std::to_string(i);
        db.sceneDatas.push_back(level);
    }
    return db;
}

// Fills Data with sampleAsset() (or the given asset) and empties it again afterwards.
class DataTablesTest : public testing::Test {
protected:
    void SetUp() override { load(sampleAsset()); }
    void TearDown() override {
        Data::Clear();
        MyGame::GameDB.reset();
        MyGame::Language.clear();
    }
    void load(GameDB db) {
        Data::Clear();
        Data::SetAll(db);
    }
};

}  // namespace coretest
