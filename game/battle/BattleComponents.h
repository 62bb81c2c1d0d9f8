#pragma once
// Registers the battle's component types, and installs the battle's answers to the scene flow.
// Both run once at set-up, before the first scene loads.

#include "game/core/BattleHooks.h"

namespace engine {
class World;
}

void registerBattleComponents();

// The battle's answers to the scene flow: the Hero run record of the skill manager
// (Skill::SkillMananger, which starts a run), the body's hit points and the gun in hand of the
// level being played, the gun controller's aim limit after a sensitivity change, the Hero exit
// confirmation and the Hero run's gold skill for the results screen.
class BattleHooksLive final : public BattleHooks {
public:
    ClassEnum::HeroData* heroRecord() override;
    std::optional<PlayerState> playerState() override;
    void startHeroRun() override;
    void applySensitivity() override;
    // The Hero panels' exit confirmation (UICon::OpenHeroExitHitPanel), when the level has them.
    bool confirmHeroExit(std::function<void()> leave) override;
    // The gold skill of the Hero run's skill list (its first amount and stack count).
    std::optional<GoldSkill> heroGoldSkill() override;
};

// Adds a BattleHooksLive as the world's BattleHooks unless the world already has one (tests add
// their own). The gun controller and the body take the Hero run record from these hooks too; the
// battle's end goes to the BattleOutcome the game manager provides.
void installBattle(engine::World& world);
