#include "game/GameSetup.h"

#include "engine/loop/Application.h"

void registerGame(engine::Application&) {}
