#pragma once
// Set-up of the menu library (the main menu and the screens reached from it), called once before
// the first scene.

namespace engine {
class World;
}

// Registers the menu's component types, so scene documents can name them. Calling it again is
// harmless.
void registerMenuComponents();

// Adds what the menu's screens share to `world`, before the first scene loads.
void installMenu(engine::World& world);
