/*
 * Fills in the transition table of each player state and the checks that pick the next state.
 * Every constructor goes through RoleState, so the shared entries come before a state's own. The
 * Reason overrides run the shared death check first, then read the controller's animator, touch
 * flags and gun data, and ask its fsm for a change. Entering DeadState starts the camera tilt and
 * reports the lost battle.
 */
#include "game/battle/gun/PlayerStates.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/visual/Camera.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/core/BattleOutcome.h"

RoleState::RoleState(PlayerCon* owner) : owner_(owner) {
    AddTransition(Transition::ToDead, StateID::DeadState);
    AddTransition(Transition::ToRun, StateID::RunState);
}

// Hit points of exactly 0 count as dead, while 0.5 does not. They stay at 0 after death, so the
// DeadState test keeps the request from being repeated.
void RoleState::Reason() {
    PlayerCon* con = owner_;
    PlayerMove* body = PlayerMove::playerMove;
    if (con && body && body->hp <= 0.0f && con->fsm->CurrentStateID() != StateID::DeadState)
        con->fsm->PerformTransition(Transition::ToDead);
}

DaijiState::DaijiState(PlayerCon* owner) : RoleState(owner) {
    stateID = StateID::DaijiState;
    AddTransition(Transition::ToKaiqiangdanfa, StateID::KaiqiangdanfaState);
    AddTransition(Transition::ToHuandan, StateID::HuandanState);
    AddTransition(Transition::ToSwappedGuns, StateID::SwappedGunsState);
    AddTransition(Transition::ToDaiji, StateID::DaijiState);
}

KaiqiangdanfaState::KaiqiangdanfaState(PlayerCon* owner) : RoleState(owner) {
    stateID = StateID::KaiqiangdanfaState;
    AddTransition(Transition::ToDaiji, StateID::DaijiState);
    AddTransition(Transition::ToKaiqiangdanfa, StateID::KaiqiangdanfaState);
    AddTransition(Transition::ToHuandan, StateID::HuandanState);
    AddTransition(Transition::ToSwappedGuns, StateID::SwappedGunsState);
}

void KaiqiangdanfaState::Act() {
    if (PlayerCon* con = owner_) timer -= static_cast<float>(con->world().time().deltaTime);
}

// Nothing but the death check happens while timer is above 0. After that, an empty gun is tested
// first, so reloading wins over another shot. A held touch with isDetectionNPC false matches no
// branch and leaves the state as it is.
void KaiqiangdanfaState::Reason() {
    RoleState::Reason();
    PlayerCon* con = owner_;
    if (!con || timer > 0.0f) return;
    engine::Animator* a = con->anim.get();
    if (a && a->currentStateInfo().isName("Kaiqiangdanfa") && con->_gundata.remineBullet <= 0) {
        con->fsm->PerformTransition(Transition::ToHuandan);
    } else if (con->isTouchDown && con->isDetectionNPC) {
        con->fsm->PerformTransition(Transition::ToKaiqiangdanfa);
    } else if (!con->isTouchDown) {
        engine::log::chatter("待机状态");
        con->fsm->PerformTransition(Transition::ToDaiji);
    }
}

// There is no entry for firing here, so a reload passes through idle or a gun swap before the next
// shot.
HuandanState::HuandanState(PlayerCon* owner) : RoleState(owner) {
    stateID = StateID::HuandanState;
    AddTransition(Transition::ToDaiji, StateID::DaijiState);
    AddTransition(Transition::ToSwappedGuns, StateID::SwappedGunsState);
}

void HuandanState::Reason() {
    RoleState::Reason();
    PlayerCon* con = owner_;
    engine::Animator* a = con ? con->anim.get() : nullptr;
    if (!a) return;
    const engine::AnimatorStateInfo info = a->currentStateInfo();
    // The name test matters because normalizedTime belongs to whichever animation is playing: 0.97
    // of another one must not end the reload.
    if (info.isName("Huandan") && info.normalizedTime >= 0.95f) con->fsm->PerformTransition(Transition::ToDaiji);
}

SwappedGunsState::SwappedGunsState(PlayerCon* owner) : RoleState(owner) {
    stateID = StateID::SwappedGunsState;
    AddTransition(Transition::ToDaiji, StateID::DaijiState);
    AddTransition(Transition::ToSwappedGuns, StateID::SwappedGunsState);
    AddTransition(Transition::ToKaiqiangdanfa, StateID::KaiqiangdanfaState);
}

void SwappedGunsState::Reason() {
    RoleState::Reason();
    PlayerCon* con = owner_;
    engine::Animator* a = con ? con->anim.get() : nullptr;
    if (!a) return;
    const engine::AnimatorStateInfo info = a->currentStateInfo();
    if (info.isName("Taiqiqiang") && info.normalizedTime >= 0.9f) con->fsm->PerformTransition(Transition::ToDaiji);
}

RunState::RunState(PlayerCon* owner) : RoleState(owner) {
    stateID = StateID::RunState;
    AddTransition(Transition::ToDaiji, StateID::DaijiState);
    AddTransition(Transition::ToSwappedGuns, StateID::SwappedGunsState);
    AddTransition(Transition::ToKaiqiangdanfa, StateID::KaiqiangdanfaState);
}

void RunState::OnEnable() { engine::log::chatter("代价"); }

// Adds no entry of its own, so idle, firing, reloading and swapping have no way out of here.
DeadState::DeadState(PlayerCon* owner) : RoleState(owner) { stateID = StateID::DeadState; }

void DeadState::OnEnable() {
    PlayerCon* con = owner_;
    if (!con) return;
    con->isRun = false;
    if (engine::Animator* a = con->anim.get()) a->setTrigger(PlayerCon::tri_Daiji);
    // From here on Isresurgence ignores a late revive.
    con->isDead = true;
    engine::Tweens& tweens = engine::Tweens::of(con->world());
    if (engine::Camera* cam = con->camera.get()) {
        engine::World* world = &con->world();
        // The callback captures the world and not this state or its controller. GameOver comes
        // after the 1 s tilt, while the death image below is requested at once.
        tweens.rotate(cam->transform(), {-90.0f, 0.0f, 0.0f}, 1.0f).setEase(engine::Ease::Linear).onComplete([world] {
            BattleOutcome::of(*world).GameOver(false);
        });
    } else {
        // With no camera there is no tilt to wait for, so the loss is reported immediately.
        BattleOutcome::of(con->world()).GameOver(false);
    }
    if (BattleScreen* ui = BattleScreen::of(con->world())) ui->ShowDeadImage();
}
