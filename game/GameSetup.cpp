#include "game/GameSetup.h"

#include "engine/loop/Application.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/visual/VisualComponents.h"
#include "game/core/Components.h"

void registerGame(engine::Application&) {
    engine::registerVisualComponents();
    engine::registerPhysicsComponents();
    registerCoreComponents();
}
