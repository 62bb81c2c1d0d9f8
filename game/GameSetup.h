#pragma once
// Registers the game's component types and services with the application before the first scene.

namespace engine {
class Application;
}

#include <string>

// False with `error` set when start-up must stop (an input script that doesn't parse, say).
bool registerGame(engine::Application& app, std::string& error);
