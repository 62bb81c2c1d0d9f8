#include "game/GameSetup.h"

#include "engine/anim/AnimTypes.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioTypes.h"
#include "engine/loop/Application.h"
#include "engine/net/Http.h"
#include "engine/sdk/Platform.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSystem.h"
#include "engine/visual/VisualComponents.h"
#include "game/core/Components.h"

bool registerGame(engine::Application& app, std::string& /*error*/) {
    engine::AssetDatabase& assets = app.context().assets;
    engine::registerVisualComponents();
    engine::registerPhysicsComponents();
    engine::registerAnimTypes(assets);
    engine::registerAudioTypes(assets);
    if (!app.world().findService<engine::Audio>()) app.world().addService<engine::Audio>();
    engine::Tweens::of(app.world());
    engine::UiSystem::install(app.world());
    engine::World& world = app.world();
    if (!world.findService<engine::Http>()) world.addService<engine::Http>();
    if (!world.findService<engine::Platform>())
        world.addService<engine::Platform>(app.context().settings, app.context().paths.dataDir);
    registerCoreComponents();
    return true;
}
