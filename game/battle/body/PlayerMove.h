#pragma once
// PlayerMove: the player's body on the player rig, the scene's single PlayerMove::playerMove.
// The player never steers: the body walks by itself along the level's path (PathPosMananger's
// points), leg by leg at 3 units a second, and stops at each wave point to fight. A wave point
// opens its wave half-way through the leg towards it; the wave manager sends the body on
// (OnActive) once the wave is cleared. Every enemy hit arrives through damage: block, dodge,
// invincibility and the revive cool-down apply, and on a defuse or heal level the hit goes to the
// objective (SpecificWaveMananger) instead. At zero hit points the mode's death rule runs.
//
// Order of work: created (set-up, MStart, except in a Hero run where the battle screen's skill
// step calls MStart), started (objective's hit points, first leg). All legs and turns are tweens
// of scaled time, so a paused game holds them.

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "game/battle/hero/ClassEnumHeroData.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/data/SceneData.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine
class PathRedact;

// The base of the body: hit points and the three operations enemies, waves and the battle screen
// call. The base does nothing with them.
class PlayerBasic : public engine::Component {
    ENGINE_COMPONENT(PlayerBasic)
public:
    template <class F>
    static void describe(F& f) {
        f.field("m_hp", &PlayerBasic::m_hp);
        f.field("hp", &PlayerBasic::hp);
    }
    float hp = 100.0f;    // hit points left
    float m_hp = 100.0f;  // full hit points
    float Y = 0.0f;
    engine::Tween RunTween;     // the move of the current leg
    engine::Tween RotateTween;  // the running turn; inactive when not turning
    ClassEnum::HeroData* HeroData = nullptr;  // the Hero run record (owned by the run); null outside one

    float GetMhp() const { return m_hp; }
    void GetMhp(float value) { m_hp = value; }
    // Fraction of hit points left, for the battle screen's bar and the revive panel.
    float GetHpRo() const { return m_hp > 0.0f ? hp / m_hp : 0.0f; }

    virtual void damage(float) {}
    virtual void OnActive() {}
    virtual void CutWave() {}
};

class PlayerMove : public PlayerBasic {
    ENGINE_COMPONENT(PlayerMove)
public:
    template <class F>
    static void describe(F& f) {
        PlayerBasic::describe(f);
    }
    static PlayerMove* playerMove;

    // The set-up: the level row, the save record, the defuse explosion, the hit points. Runs on
    // creation outside a Hero run; in a Hero run the battle screen's skill step calls it, and the
    // body's start (objective, first leg) waits for it.
    void MStart();
    // One enemy hit of `amount` before block and dodge (Npc's shots, the drone, rockets).
    void damage(float amount) override;
    // Walks on to the next path point (the wave manager, after a cleared wave). While a leg is
    // still under way the walk simply goes on past the wave point when the body gets there.
    void OnActive() override;
    // Seconds to walk from the body to world position `pos` at 3 units a second.
    float GetMoveTime(const engine::Vector3& pos) const;
    // Turns the body towards the current point's heading over `jumptime` seconds.
    void ContinueRotaet(float jumptime);
    void StopPlayerRotate();
    // The Hero revive: full hit points, a 5 s cool-down (cleared by the battle screen), magazines.
    void ResetResurrectionData();
    // The special objective is lost: explosion on a defuse level, then Exit 1 s later.
    void SpecialWaveExit();
    // The battle is lost: the waves stop and the gun controller dies. Runs once per battle.
    void Exit();

    engine::Handle<::PathRedact> PathRedact;  // the point of the current leg
    engine::Handle<engine::AudioSource> runaudio;
    // The save store's live record as of the last call that reached it (record()); null without a
    // store. Valid for that call only: the store may be made again.
    ::PlayerInfo* playerInfo = nullptr;
    ::SceneData SceneData;
    engine::Handle<engine::ParticleSystem> particleSystemHuojian;
    bool IsResurrectionCd = false;  // revive cool-down: hits do no damage
    bool isopen = false;            // walking between two wave points
    float ran = 0.0f;               // the block roll of the last hit
    bool isdie = false;             // the low-hit-point warning loop was made this battle

    // Observations for the battle screen and tests: every incoming hit before the rules, and
    // how often the wave manager (or anyone outside the body) sent it on.
    std::vector<float> damageTaken;
    int walksOn = 0;

    static constexpr float kWalkSpeed = 3.0f;        // units per second
    static constexpr float kMaxTurnSeconds = 0.7f;

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    // Looks the save record up again (saveRecord) into playerInfo and returns it; every use of
    // the record in this class goes through it.
    ::PlayerInfo* record();
    void mAwake();
    void HeroInfo();
    void walkLeg();
    void arrive(bool wavePoint);
    void beginBattle();
    void die();

    bool setUp_ = false;        // MStart ran
    bool started_ = false;      // the component's start ran (the body waits for MStart after it)
    bool battleBegun_ = false;  // objective set and first leg walked
    bool walkOnArrival_ = false;  // a cleared wave asked for the next leg while this one ran
    bool exited_ = false;
    bool exitPending_ = false;
};
