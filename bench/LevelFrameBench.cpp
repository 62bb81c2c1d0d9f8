// One frame of a level scene in the window at 1280 x 720 (goal: within 10 % of the gallery frame,
// and no level more than 10 % dearer than it was before a change to the levels' art): the world's
// step plus drawing the level's ground, cover and sky, a wave of generated zombies 12-18 m ahead,
// the player rig's camera at the first firing point and the AK47 in hand, then swapping the
// buffers. The first argument is the level scene (0 City, 1 Desert, 2 Forest, 3 Harbor, 4 Snow);
// the second is 1 when the gun's muzzle light is lit on every frame (the frames of a shot), 0
// when it is out (every other frame). The
// battle screen's canvas and the game's components are left out (BattleScreenBench times the
// canvas): only the drawing of the place changes with the level. "vertices" and "draws" are what
// the 3D pass submitted in the last frame. Runs under xvfb-run, or on SDL's offscreen driver when
// there is no display:
//
//   xvfb-run -a -s '-screen 0 1280x720x24' build-bench/bench/bench_LevelFrameBench
//
// VORTANE_BENCH_CONTENT names another content folder (a copy of an older tree, to time a change
// against it on the same machine in the same minutes).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/loop/AppContext.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SdlFrontend.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/visual/VisualComponents.h"

namespace {

constexpr const char* kLevels[] = {"Level_City", "Level_Desert", "Level_Forest", "Level_Harbor", "Level_Snow"};

// Drops the components no engine library registers (the game's), so the place is drawn without
// the game running in it.
void keepEngineComponents(engine::Json& object) {
    if (auto c = object.find("components"); c != object.end() && c->is_array()) {
        engine::Json kept = engine::Json::array();
        for (const auto& component : *c)
            if (engine::ComponentRegistry::find(component.value("type", std::string())) != nullptr) kept.push_back(component);
        *c = kept;
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (auto& child : *children) keepEngineComponents(child);
}

std::shared_ptr<engine::Template> templateFrom(engine::Json json, engine::AssetResolver* assets, const std::string& name) {
    keepEngineComponents(json);
    return engine::Template::fromJson(json, assets, name);
}

void LevelFrame(benchmark::State& state) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string levelName = kLevels[state.range(0)];

    const char* otherContent = std::getenv("VORTANE_BENCH_CONTENT");
    const std::filesystem::path content = otherContent ? otherContent : VORTANE_CONTENT_DIR;
    engine::Paths paths;
    paths.contentDir = content;
    paths.dataDir = std::filesystem::temp_directory_path() / ("vortane-bench-" + std::to_string(getpid()));
    engine::World world;
    auto& app = world.addService<engine::AppContext>(engine::CommandLine{}, engine::Settings{}, paths);
    world.setScenesFolder(paths.scenesDir());
    world.setAssetResolver(&app.assets);

    engine::WindowConfig config;
    config.vsync = false;
    config.catchQuitSignals = false;
    engine::SdlFrontend frontend(config);
    std::string error;
    if (!frontend.open(world, error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    engine::registerVisualComponents();
    engine::registerPhysicsComponents();
    engine::registerVisualAssetTypes(app.assets);
    engine::registerSpriteAssets(app.assets);

    auto scene = engine::SceneDocument::read(paths.scenesDir() / (levelName + ".json"));
    const auto rigText = engine::fileio::readAll(content / "Resources/Models/PlayerRig.json");
    const auto gunText = engine::fileio::readAll(content / "Resources/Models/AK47.json");
    const auto wavesText = engine::fileio::readAll(content / "StreamingAssets/AssetBundles/waveprefab/waveprefab.ab");
    if (!scene || !rigText || !gunText || !wavesText) {
        state.SkipWithError("the level's content is missing");
        return;
    }
    engine::Json objects = engine::Json::array();
    for (auto& object : scene->json["objects"])
        if (object.value("name", std::string()) != "StartLoad" && object.value("name", std::string()) != "Canvas") {
            keepEngineComponents(object);
            objects.push_back(object);
        }
    scene->json["objects"] = objects;
    if (!world.replaceScene(*scene)) {
        state.SkipWithError("the level scene did not load");
        return;
    }
    auto rig = templateFrom(engine::Json::parse(*rigText), &app.assets, "PlayerRig");
    auto gun = templateFrom(engine::Json::parse(*gunText), &app.assets, "AK47");
    auto waves = templateFrom(engine::Json::parse(*wavesText)["assets"]["Wave0"]["data"], &app.assets, "Wave0");
    if (!rig || !gun || !waves) {
        state.SkipWithError("a template did not load");
        return;
    }
    // The rig at the first firing point (10 m along the path), where the first wave walks.
    engine::Object* player = world.instantiate(rig->root());
    player->transform().setPosition({0.0f, 0.0f, 10.0f});
    if (engine::Transform* hand = player->transform().find("Rotate/GunPosition")) {
        engine::Object* held = world.instantiate(gun->root(), hand);
        if (engine::Transform* light = held->transform().find("Light"); light && state.range(1) == 0)
            light->object().setActive(false);
    }
    world.instantiate(waves->root());

    // Warm up: shaders compile, textures load on the first frames.
    for (int i = 0; i < 10; ++i) {
        world.step(1.0 / 60);
        frontend.present(world);
    }
    for (auto _ : state) {
        frontend.pumpEvents(world);
        world.step(1.0 / 60);
        frontend.present(world);
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = frontend.context()->world().drawCallsLastFrame();
    state.counters["vertices"] = frontend.context()->world().verticesLastFrame();
    state.SetLabel(levelName + (state.range(1) ? ", muzzle light lit" : ""));
    frontend.close(world);
    std::filesystem::remove_all(paths.dataDir);
}

}  // namespace

BENCHMARK(LevelFrame)->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
