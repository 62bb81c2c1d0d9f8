#pragma once
// Registers the services' component types, so scene documents can name them, and connects the
// game manager to the ad front and the server client (GameMananger::Services). Called once at
// set-up, before the first scene; calling it again is harmless.

void registerServicesComponents();
