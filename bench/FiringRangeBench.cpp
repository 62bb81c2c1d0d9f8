// The headless firing range with the fire button held: the player rig carrying two guns (the
// shipped models, animators and data), a dummy enemy on layer 8, tracers in flight and the
// reloads the clip runs into. One benchmark iteration is one frame of 1/60 s. Target: under 50 µs
// a frame.

#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/anim/AnimTypes.h"
#include "engine/asset/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Screen.h"
#include "engine/visual/VisualComponents.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/screen/UICon.h"
#include "game/core/data/Data.h"
#include "game/core/MyGame.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/resources/ResourcesPool.h"
#include "game/core/save/SaveManangr.h"

namespace {

// Measures the cost of a simulated frame on a firing range assembled in code, with no window and
// no scene document. The benchmark first sets up what lives outside the world (game database, a
// save in a temporary folder, gun templates), then builds the dummy and the player rig, warms up
// and times the steps. The world sits in an inner block, so its components are destroyed before
// the templates, save and database are released. The log is silenced for the whole run, so
// printing doesn't enter the timing.
class QuietLog final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

void BM_FiringRangeFrameWithFireHeld(benchmark::State& state) {
    QuietLog quiet;
    engine::LogSink* previous = engine::log::setSink(&quiet);
    const std::filesystem::path resources = std::filesystem::path(VORTANE_CONTENT_DIR) / "Resources";
    std::string error;
    if (!MyGame::Create(MyGame::DataAssetPath(resources), "English", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The process id keeps two runs at the same time out of each other's save folder.
    const auto dir = std::filesystem::temp_directory_path() / ("vortane-bench-range-" + std::to_string(::getpid()));
    SaveCipher cipher;
    cipher.key = "31415926";
    cipher.iv = {1, 2, 3, 4, 5, 6, 7, 8};
    auto store = std::make_unique<SaveManangr>(SaveManangr::Config{dir, cipher, nullptr});
    store->runCreationStep();
    store->PlayerInfo().HandA = 4;  // AK47
    store->PlayerInfo().HandB = 18;

    engine::registerVisualComponents();
    engine::AssetDatabase assets(resources);
    engine::registerVisualAssetTypes(assets);
    engine::registerAnimTypes(assets);
    // Each gun's template is registered under its HeroesName, which is also its file name under
    // Models.
    for (const GunData& row : Data::SetGunData())
        ResourceMananger::AddWeaponPrefab(row.HeroesName, assets.load<engine::Template>("Models/" + row.HeroesName));
    {
        engine::World world;
        engine::Tweens::of(world);
        engine::Screen::of(world).setSize(1280, 720);
        ResourcesPool::Get(world).bulletpreffb = assets.load<engine::Template>("Models/Tracer");
        world.createObject("UICon")->addComponent<UICon>();
        engine::Object* dummy = world.createObject("Dummy");
        dummy->setLayer(8);
        // The dummy stands at the height of the camera and of Rotate, 1.6, and straight ahead on
        // z, so a level aim points at its middle.
        dummy->transform().setPosition({0.0f, 1.6f, 12.0f});
        dummy->addComponent<engine::BoxCollider>()->size = {3.0f, 3.0f, 0.3f};
        // Near 1e30 neighbouring floats are about 7.6e22 apart, so ordinary damage can't wear the
        // dummy down, however many iterations run.
        dummy->addComponent<NpcBasic>()->m_hp = 1e30f;

        engine::Object* rig = world.createObject("Player");
        engine::Object* cam = world.createObject("Camera", &rig->transform());
        cam->setTag("MainCamera");
        cam->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        engine::Object* rotate = world.createObject("Rotate", &rig->transform());
        rotate->transform().setLocalPosition({0.0f, 1.6f, 0.0f});
        world.createObject("GunPosition", &rotate->transform());
        PlayerCon* con = rig->addComponent<PlayerCon>();
        // No document wires this rig, so its references are set by hand before the first step.
        con->camera = cam->addComponent<engine::Camera>();
        con->RotateTrans = &rotate->transform();

        MobileTouchInput::SetButton(MobileTouchInput::kShoot);
        for (int i = 0; i < 120; ++i) world.step(1.0 / 60.0);  // tracers in flight, the first reload done
        MobileTouchInput::SetButton(MobileTouchInput::kShoot);
        for (auto _ : state) {
            world.step(1.0 / 60.0);
            // keep the aim on the dummy against the recoil
            con->_Cmaear_X = con->_Cmaear_Y = 0.0f;
            con->Swip(0.0f, 0.0f);
        }
        // Read inside the block, since the dummy goes with the world. Hits from the warm-up aren't
        // subtracted.
        state.counters["hits"] = static_cast<double>(dummy->getComponent<NpcBasic>()->hits.size());
    }
    // The library may call this function several times while it settles on an iteration count, so
    // global state is cleared for the next call.
    ResourceMananger::Reset();
    store.reset();
    Data::Clear();
    MyGame::GameDB.reset();
    std::error_code ec;
    // With an error code passed, a failed removal doesn't throw.
    std::filesystem::remove_all(dir, ec);
    // Restored last, so teardown is silent too, and before quiet goes out of scope.
    engine::log::setSink(previous);
}
BENCHMARK(BM_FiringRangeFrameWithFireHeld)->Unit(benchmark::kMicrosecond);

}  // namespace
