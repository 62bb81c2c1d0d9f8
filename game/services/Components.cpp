/*
 * Registers the component types of the services and installs the link through which the game
 * manager reaches them.
 */
#include "game/services/Components.h"

#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/core/GameServices.h"
#include "game/services/AdManager.h"
#include "game/services/GameServicesLink.h"
#include "game/services/IOSPush.h"
#include "game/services/IronSourceManager.h"
#include "game/services/LogServerManager.h"

void registerServicesComponents() {
    engine::ComponentRegistry::add<AdManager>();
    engine::ComponentRegistry::add<IronSourceManager>();
    engine::ComponentRegistry::add<LogServerManager>();
    engine::ComponentRegistry::add<IOSPush>();
}

void installServices(engine::World& world) {
    // The link is stored under the GameServices interface, the type the check looks for, so a
    // second call adds nothing. It can be installed before the managers exist, because it looks
    // them up at each call.
    if (!world.findService<GameServices>()) world.addServiceAs<GameServices, GameServicesLink>();
}
