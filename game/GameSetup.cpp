#include "game/GameSetup.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/ScriptPlayer.h"
#include "engine/loop/Application.h"
#include "engine/net/Http.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/sdk/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/SpriteAssets.h"
#include "engine/ui/UiMaterialAssets.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/Screen.h"
#include "engine/visual/VisualComponents.h"
#include "game/battle/BattleComponents.h"
#include "game/core/Components.h"
#include "game/debug/AutoPlayer.h"
#include "game/menu/MenuComponents.h"
#include "game/services/Components.h"

bool registerGame(engine::Application& app, std::string& error) {
    engine::AssetDatabase& assets = app.context().assets;
    engine::registerVisualComponents();
    engine::registerVisualAssetTypes(assets);
    engine::registerSpriteAssets(assets);
    engine::registerUiMaterialAssets(assets);
    engine::registerPhysicsComponents();
    engine::registerAnimTypes(assets);
    engine::registerAudioTypes(assets);
    if (!app.world().findService<engine::Audio>()) app.world().addService<engine::Audio>();
    engine::Tweens::of(app.world());
    engine::World& world = app.world();
    if (!world.findService<engine::Http>()) world.addService<engine::Http>();
    // Reply cap and time limits from net.* (the defaults when absent).
    world.findService<engine::Http>()->setLimits(engine::HttpLimits::fromSettings(app.context().settings));
    if (!world.findService<engine::Platform>())
        world.addService<engine::Platform>(app.context().settings, app.context().paths.dataDir);
    engine::UiSystem::install(world);  // input, layout and pointer events
    // One screen size for cameras and canvases; the window changes both when it opens or resizes.
    if (auto* input = world.findService<engine::Input>())
        input->setScreenSize(engine::Screen::of(world).width(), engine::Screen::of(world).height());
    registerCoreComponents();
    registerServicesComponents();
    installServices(world);
    registerBattleComponents();
    installBattle(world);
    registerMenuComponents();
    installMenu(world);
    // The stand-in player of tests and soak runs; a player's settings never switch it on.
    if (AutoPlayer::enabled(app.context().settings))
        world.addService<AutoPlayer>(AutoPlayer::modeFrom(app.context().settings),
                                     AutoPlayer::skillFrom(app.context().settings));

    const engine::CommandLine& commandLine = app.context().commandLine;
    if (commandLine.script) {
        engine::InputScript script;
        if (!engine::InputScript::load(*commandLine.script, script, error)) return false;
        auto& player = world.addService<engine::ScriptPlayer>(std::move(script));
        // Without a frame or time limit the run ends with the script, once its last events landed.
        if (!commandLine.frames && !commandLine.seconds) player.setOnFinished([&app] { app.quitAfterFrames(2); });
    }
    return true;
}
