#pragma once
// Npc: the enemy of every wave. When its wave opens it is fitted (weapon by role, ground shadow,
// clip speeds, the grenade event), walks its route of waypoints in the wave's local space, turns
// to the player and attacks: a Common enemy in bursts of four shots, an Elite in single timed
// shots. It takes the player's damage (head shots x3), reacts to hits or dodges, and dies.
//
// Timing: moves, turns and waits are tweens on scaled game time; the firing counts scaled time
// too, so a paused game holds every burst and hurts nobody. Disabling the component (its death)
// ends the per-frame firing.

#include <string>

#include "engine/core/Math.h"
#include "game/battle/enemies/NpcBasic.h"

class Npc final : public NpcBasic {
    ENGINE_COMPONENT(Npc)
public:
    template <class F>
    static void describe(F& f) {
        NpcBasic::describe(f);
    }

    // ---- Route --------------------------------------------------------------------------------
    void Open() override;
    virtual void Active();  // walks to the current waypoint
    void SetAniSpeed();
    void AniAddEvent();
    // Seconds to reach `pos` moving by `moveType`, measured from the local (type 0) or world
    // (type 1) position.
    float GetMoveTime(const engine::Vector3& pos, ClassEnum::MoveType moveType, int type) const;
    void SetSpeed(const std::string& aniname, float movetime);
    void ContinueRotaet(NpcTranfrom& waypoint, float jumptime);
    void Stop() override;
    void Kill();

    // ---- Combat -------------------------------------------------------------------------------
    void Attack() override;
    void Shot();
    void CommonHit();
    bool Hit(float damage);
    void EliteHit();
    void SpnieHit(float damage);
    bool BulletMove(float damage, const engine::Vector3& dir);
    void Damge(const std::string& tag, float damege, const engine::Vector3& pos) override;
    void HitMove() override;
    void PlayAni();
    void HitDisplacement();
    void GetPosList();
    void Die(const std::string& tag) override;

    int m_count = 0;
    float Aniindex = -1.0f;
    ClassEnum::MoveType CurrMoveType = ClassEnum::MoveType::Walk;
    ClassEnum::MoveType moveType = ClassEnum::MoveType::One;
    bool ismove = false;
    bool EliteHitWaittime = false;
    float waitime = 0.0f;
    int Bulletcount = 0;
    engine::Handle<engine::Transform> bulletobj;

    // The clip that Die played, for tests and the death tally.
    std::string deathClip;

protected:
    void onUpdate() override;

private:
    // Active's cases: the leg to `waypoint` (local `goal`, `t` seconds) as a jump, stretched to
    // at least the jump clip, or as a walk, run, crouch or idle move playing `clip` (none for
    // idle); either goes on to the next of the `count` waypoints when it ends.
    void jumpTo(NpcTranfrom& waypoint, const engine::Vector3& goal, float t, int count);
    void moveTo(NpcTranfrom& waypoint, const engine::Vector3& goal, float t, const std::string& clip, int count);
    // The end of the route: dodge points, attack, done.
    void finishRoute();
    // A wait tween of `seconds` (counts down to 0, linear), kept as the busy mark.
    engine::Tween waitTween(float seconds);
    float clipLength(const std::string& name);
    void play(const std::string& name);
    bool animPlaying() const;
};
