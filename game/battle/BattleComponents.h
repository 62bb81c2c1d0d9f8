#pragma once
// Registers the battle's component types, and installs the battle's side of the game manager's
// framework (the gun statistics service). Both run once at set-up, before the first scene loads.

#include "game/core/GameFramework.h"

namespace engine {
class World;
}

void registerBattleComponents();

// The game manager's framework with the battle present: the manager obtains the gun statistics
// service when it is created.
class BattleFramework final : public GameFramework {
public:
    void weaponStatistics(GameMananger& game) override;
};

// Adds a BattleFramework as the world's GameFramework unless the world already has one (tests add
// their own).
void installBattle(engine::World& world);
