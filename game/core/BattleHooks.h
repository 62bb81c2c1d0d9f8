#pragma once
// BattleHooks: what the scene flow of the core asks of the battle, as a world service. The core
// cannot see the battle's objects (the skill manager, the player's body, the gun controller); the
// battle library adds a subclass that answers from them, tests add a recording one. A world
// without one answers as if no battle were running: no Hero run record, no body, no gun.
//
// Called on the main thread by GameMananger when a battle ends, by the menu hub's battle button
// when it starts a Hero run, by the settings panel, and by the gun controller and the body of a
// Hero level for the run record, at each use, so a service added later is the one used.

#include <functional>
#include <optional>

#include "engine/scene/WorldService.h"
#include "game/core/data/ClassEnumHeroData.h"

namespace engine {
class World;
}

class BattleHooks : public engine::WorldService {
public:
    // What a won Hero level hands on to the next one, read the moment the battle's 1 s end wait
    // is over.
    struct PlayerState {
        float hp = 0.0f;     // the player body's hit points
        int gunInHand = 0;   // gun row id of the gun in hand
        int shownClip = 0;   // the clip count the battle screen shows for it
    };

    // The world's hooks, or a shared do-nothing one (it holds no state).
    static BattleHooks& of(const engine::World& world);

    // Skill::SkillMananger::GetHero: the record of the Hero run under way; null when none.
    // The record belongs to the battle library; the pointer is good for the calling step only.
    virtual ClassEnum::HeroData* heroRecord() { return nullptr; }
    // The player body and the gun controller of the level being played; none without them.
    virtual std::optional<PlayerState> playerState() { return std::nullopt; }
    // Skill::SkillMananger::OnEnable: a Hero run starts (a fresh record and no skills).
    virtual void startHeroRun() {}

    // PlayerCon::SetLimit: the gun controller takes the saved aim sensitivity again. The settings
    // panel calls it after storing a new sensitivity outside the menu scene.
    virtual void applySensitivity() {}
    // UICon::OpenHeroExitHitPanel: the battle screen asks the player to confirm leaving the Hero
    // run and runs `leave` on yes (its no returns to the battle and unpauses it). False when the
    // screen has no such confirmation; the settings panel then leaves at once.
    virtual bool confirmHeroExit(std::function<void()> /*leave*/) { return false; }

    // The gold skill of the Hero run under way, as the results screen weighs the kills by it:
    // the skill's first amount (a percentage) and how often it was taken.
    struct GoldSkill {
        int percent = 0;
        int count = 0;
    };
    // None when no Hero run is under way or its skills do not include the gold skill.
    virtual std::optional<GoldSkill> heroGoldSkill() { return std::nullopt; }
};
