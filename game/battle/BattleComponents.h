#pragma once
// Registers the battle's component types and installs the battle's side of the game manager's
// hooks (the gun statistics service). Called once at set-up, before the first scene loads.
void registerBattleComponents();
