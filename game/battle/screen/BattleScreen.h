#pragma once
// BattleScreen: what the battle's model asks of the battle screen. The gun controller, its reload
// and death state, the body, the enemies, the drone and the escort objectives tell the screen what
// happened through these operations and never see the screen's class; UICon implements them and
// publishes itself in its world when it is created, a model test publishes a recording screen.
// Hit points and hits go the other way round: the body broadcasts PlayerHp and PlayerHit on the
// event bus and the screens listen.
//
// Every caller looks the screen up at each use (BattleScreen::of) and skips the call when there is
// none, so a battle without its screen (a bare test, a scene without the canvas) plays on.
// Main thread only.

#include <functional>

#include "engine/core/Math.h"

namespace engine {
class World;
}
class NpcBasic;

class BattleScreen {
public:
    virtual ~BattleScreen() = default;

    // The screen published in `world`, or null when none is (no battle scene, or its screen is
    // gone). Valid for the calling step only.
    static BattleScreen* of(const engine::World& world);
    // `screen` is `world`'s screen from now on (UICon when it is created); a later one replaces
    // an earlier one.
    static void publish(engine::World& world, BattleScreen& screen);
    // `world` has no screen any more, if `screen` is the one published (UICon when destroyed).
    static void withdraw(engine::World& world, const BattleScreen& screen);

    // ---- Player status (the gun controller and the body) ----------------------------------------
    // The aim marker: red while the centre ray hits (true), white otherwise; white also hides the
    // hit marker. Every physics step.
    virtual void OpenHitNpcSinght(bool hitting) = 0;
    // The hit marker flashes (a tracer leaves towards something it hits).
    virtual void OpenHitNpcSinght() = 0;
    // The hit marker disappears (a reload starts).
    virtual void CloseHitNpcSinght() = 0;
    // The hit marker turns red for a head hit, white otherwise.
    virtual void KillNpcImageCutRed(bool isHead) = 0;
    // The ammunition: "shown/size"; (0, 0) reads "--/--".
    virtual void UpDataBulletCount(int shown, int size) = 0;
    // The Hero run's spare-magazine count is shown again.
    virtual void ResetSkillUiShow() = 0;
    // The low-health overlay's opacity (0 hides it).
    virtual void ShowHpTip(float alpha) = 0;
    // The death overlay fades in to full over 1 s (the dead state, as the camera tilts).
    virtual void ShowDeadImage() = 0;
    // The Hero run's skill step before the body starts: `done` runs once it is over (at once when
    // there is nothing to choose).
    virtual void HeroSkillStep(std::function<void()> done) = 0;
    // The Hero displays are reset for a new level (the body's Hero set-up).
    virtual void HeroResetUiShow() = 0;
    // The Hero revive offer of a dead body: `close` gives up (the battle is lost), `revive`
    // revives. A screen without the offer gives up at once.
    virtual void GameResurrection(std::function<void()> close, std::function<void()> revive) = 0;

    // ---- Enemy feedback (the enemies, the drone, the wave objectives) ---------------------------
    // A floating number over a world point: damage, or the gold of a Gold level's kill.
    virtual void HpMove(float amount, const engine::Vector3& pos, bool isGold, bool isHead) = 0;
    // The crosshair's kill marker, on a killing hit.
    virtual void CloseHitNpcKillNpc() = 0;
    // A Gold level's gold counter grows by `count`.
    virtual void ShowGoldWaveAwared(int count) = 0;
    // The enemy hit-point bar over `npc`: a short show while aimed at (isShow), else after a hit;
    // `isLower` places it for the drone.
    virtual void HpShow(NpcBasic* npc, float distance, bool isLower, bool isShow) = 0;
    // An attacking elite's countdown marker (sniper, rocket launcher), fed every frame with its
    // attack timer in seconds at its world position.
    virtual void SpineTime(float timeSeconds, const engine::Vector3& pos) = 0;
    virtual void HuoJianPaoTime(float timeSeconds, const engine::Vector3& pos) = 0;
    // Both countdown markers hide (an elite died).
    virtual void CloseTime() = 0;
    // The flash of an elite's shot, and the pulsing flash of a defuse clock's last ten seconds.
    virtual void HitSpnieShow() = 0;
    virtual void HitSpnieShow2() = 0;
    // The white flash of a grenade landing.
    virtual void Openflicker() = 0;

    // The reload button was pressed and its reload is not done yet: while set the button does
    // nothing and the gun waits with its idle and run animations. The reload routines clear it
    // when they end.
    bool _isClickHuanDan = false;
};
