#pragma once
// Set-up of the services library, called once before the first scene.

namespace engine {
class World;
}

// Registers the services' component types, so scene documents can name them. Calling it again is
// harmless.
void registerServicesComponents();

// Adds the game manager's GameServices to `world`: the ad front and the server client of the
// first scene answer it. A world that already has a GameServices keeps it.
void installServices(engine::World& world);
