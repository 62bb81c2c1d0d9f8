#include "game/GameSetup.h"

#include "engine/loop/Application.h"
#include "game/core/Components.h"

void registerGame(engine::Application&) { registerCoreComponents(); }
