#pragma once
// Registers the core runtime's component types, so scene documents can name them.

void registerCoreComponents();
