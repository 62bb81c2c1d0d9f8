// The headless game program played by the autoplay driver: how many virtual seconds of battle run
// per wall second. One iteration is one run of the program (`--headless --seconds 40`); only the
// frames of a battle (a gun controller in the scene) are timed, so start-up and the menu don't
// count. Target: at least 200 virtual seconds per wall second (a frame of 1/60 s in under 83 µs).
//
// FiringRange: the firing range, the driver aiming at and firing on its dummy.
// NormalLevelOne: from a fresh save through the menu into level 1 and its waves, won by the driver.

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/loop/Application.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/core/data/Data.h"
#include "game/core/MyGame.h"
#include "game/core/resources/ResourceMananger.h"

namespace {

class QuietLog final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

void runBattles(benchmark::State& state, const std::string& settings) {
    QuietLog quiet;
    engine::LogSink* previous = engine::log::setSink(&quiet);
    const auto dir = std::filesystem::temp_directory_path() / ("vortane-bench-autoplay-" + std::to_string(::getpid()));
    double battle = 0.0, wall = 0.0;
    for (auto _ : state) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "settings.json") << settings;
        engine::CommandLine cl;
        cl.headless = true;
        cl.seconds = 40.0;
        cl.dataDir = dir / "data";
        cl.settingsFile = dir / "settings.json";
        ResourceMananger::Reset();
        MobileTouchInput::Reset();
        engine::Application::Options options;
        options.defaultContentDir = VORTANE_CONTENT_DIR;
        options.setup = registerGame;
        double runWall = 0.0;
        // A frame is timed from the end of the one before, so the run's first frame, whose time
        // would hold the program's start-up and first scene load, is never counted (the firing
        // range has its gun controller from that frame on).
        std::optional<std::chrono::steady_clock::time_point> last;
        options.afterFrame = [&](engine::Application& app) {
            const auto now = std::chrono::steady_clock::now();
            if (PlayerCon::_instance && last) {
                battle += app.world().time().unscaledDeltaTime;
                runWall += std::chrono::duration<double>(now - *last).count();
            }
            last = now;
        };
        {
            engine::Application app(std::move(options));
            app.run(cl);
        }
        wall += runWall;
        state.SetIterationTime(runWall);
        Data::Clear();
        MyGame::GameDB.reset();
        MyGame::Language.clear();
    }
    std::filesystem::remove_all(dir);
    engine::log::setSink(previous);
    if (battle <= 0.0) {
        state.SkipWithError("no battle ran");
        return;
    }
    state.counters["virtual_s_per_wall_s"] = battle / wall;
    state.counters["battle_s"] = battle;
}

void BM_AutoPlayBattle_FiringRange(benchmark::State& state) {
    runBattles(state, R"({"game": {"first_scene": "FiringRange"}, "debug": {"autoplay": true}})");
}
void BM_AutoPlayBattle_NormalLevelOne(benchmark::State& state) {
    runBattles(state, R"({"debug": {"autoplay": true}})");
}

BENCHMARK(BM_AutoPlayBattle_FiringRange)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AutoPlayBattle_NormalLevelOne)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
