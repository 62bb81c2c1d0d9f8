#pragma once
// Registers the battle's component types, and installs the battle's side of the game manager's
// framework (the gun statistics service). Both run once at set-up, before the first scene loads.

#include "game/core/BattleHooks.h"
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

// The battle's answers to the scene flow: the Hero run record of the skill manager
// (Skill::SkillMananger, which starts a run), the body's hit points and the gun in hand of the
// level being played, the gun controller's aim limit after a sensitivity change, and the Hero
// exit confirmation.
class BattleHooksLive final : public BattleHooks {
public:
    ClassEnum::HeroData* heroRecord() override;
    std::optional<PlayerState> playerState() override;
    void startHeroRun() override;
    void applySensitivity() override;
    // The Hero panels' exit confirmation (UICon::OpenHeroExitHitPanel), when the level has them.
    bool confirmHeroExit(std::function<void()> leave) override;
};

// Adds a BattleFramework as the world's GameFramework and a BattleHooksLive as its BattleHooks
// unless the world already has them (tests add their own), and wires the gun controller's
// game-over and Hero-record hooks to the game manager.
void installBattle(engine::World& world);
