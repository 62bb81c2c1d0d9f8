#pragma once
// Registers the game's component types and services with the application before the first scene.

namespace engine {
class Application;
}

void registerGame(engine::Application& app);
