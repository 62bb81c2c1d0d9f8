// PlayerCon's reload, gun swap, gun change, revive and animation queue (the loading, the shot and
// the aim are in PlayerCon.cpp).

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/Camera.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"

namespace {

bool reloadClicked(const engine::World& world) {
    const BattleScreen* ui = BattleScreen::of(world);
    return ui && ui->_isClickHuanDan;
}
void clearReloadClick(const engine::World& world) {
    if (BattleScreen* ui = BattleScreen::of(world)) ui->_isClickHuanDan = false;
}
void setTrigger(engine::Animator* a, const char* name) {
    if (a) a->setTrigger(name);
}
bool isIdleOrRun(Transition t) { return t == Transition::ToDaiji || t == Transition::ToRun; }

}  // namespace

// ---- Animator waits ---------------------------------------------------------------------------

engine::Routine PlayerCon::waitForState(engine::Handle<engine::Animator> animator, std::string state, float normalized,
                                        bool strictlyAbove) {
    double clipSeconds = 0.0;
    if (engine::Animator* a = animator.get(); a && a->controller) {
        const int s = a->controller->findState(state);
        if (s >= 0) {
            const auto& data = a->controller->states()[static_cast<std::size_t>(s)];
            const double speed = std::max(0.01, static_cast<double>(data.speed) * std::max(0.01f, a->speed));
            clipSeconds = data.lengthSeconds / speed;
        }
    }
    const double deadline = world().time().time + clipSeconds + kAnimatorWaitSlackSeconds;
    // The condition reads the name through a pointer into this routine's frame, which lives while
    // the routine waits.
    const std::string* name = &state;
    engine::World* w = &world();
    co_await engine::waitUntil([animator, name, normalized, strictlyAbove, deadline, w] {
        return stateReached(animator.get(), *name, normalized, strictlyAbove) || w->time().time >= deadline;
    });
    if (!stateReached(animator.get(), state, normalized, strictlyAbove))
        engine::log::warning(engine::log::concat("PlayerCon: the gun never reached animator state \"", state,
                                                 "\"; going on after ", clipSeconds + kAnimatorWaitSlackSeconds, " s"));
}

bool PlayerCon::stateReached(const engine::Animator* a, const std::string& state, float normalized, bool strictlyAbove) {
    if (!a) return false;
    const engine::AnimatorStateInfo info = a->currentStateInfo();
    if (!info.isName(state)) return false;
    return strictlyAbove ? info.normalizedTime > normalized : info.normalizedTime >= normalized;
}

// ---- The animation queue ----------------------------------------------------------------------

void PlayerCon::CutGunAni(Transition tranId) {
    if (_currState == Transition::ToSwappedGuns) {
        _waitSate = tranId;
        return;
    }
    if (_currState == Transition::ToHuandan) {
        _waitSate = tranId;
        if (engine::Animator* a = anim.get()) {
            const engine::AnimatorStateInfo info = a->currentStateInfo();
            if (!info.isName("Huandan") && !info.isName("HuandanStart")) a->setTrigger(tri_Huandan);
        }
        return;
    }
    const ::PlayerInfo* p = record();
    const bool secondGun = p && _gundata.ID == p->HandB;
    if ((secondGun || ShowGunbullet >= 1) && !reloadClicked(world())) {
        _waitSate = Transition::NullTransition;
        _currState = tranId;
        CutAni();
    } else {
        _waitSate = tranId;
    }
}

void PlayerCon::CutAni() {
    if (_currState == Transition::ToRun) {
        if (!reloadClicked(world())) setTrigger(anim.get(), tri_Run);
    } else if (_currState == Transition::ToDaiji) {
        setTrigger(anim.get(), tri_Daiji);
    }
}

void PlayerCon::RecoverInitialState() {
    if (_currState == Transition::ToHuandan || _currState == Transition::ToSwappedGuns) return;
    if (_waitSate == Transition::NullTransition) {
        CutGunAni(_currState);
        return;
    }
    _currState = _waitSate;
    _waitSate = Transition::NullTransition;
    CutGunAni(_currState);
}

void PlayerCon::ToIdle() {
    engine::log::chatter("ToIdle");
    CutGunAni(Transition::ToDaiji);
}

void PlayerCon::ToRun() { CutGunAni(Transition::ToRun); }

// ---- Reload -------------------------------------------------------------------------------------

void PlayerCon::OnClickHuandanButton(const std::any&) {
    if (heroMode()) {
        if (heroData->bulletcount <= 0) return;
        ToHuandan();
        if (BattleScreen* ui = BattleScreen::of(world())) ui->ResetSkillUiShow();
        return;
    }
    if (ShowGunbullet < Gunbullet) ToHuandan();
}

void PlayerCon::ToHuandan() {
    // A request while a reload runs is refused by HuanDan; it must not cost a magazine either.
    const bool refused = isShotgun() ? reloadRunning() : isHuanDan;
    if (heroMode() && !refused) heroData->bulletcount = std::clamp(heroData->bulletcount - 1, 0, 100);
    HuanDan();
}

engine::Animator* PlayerCon::firstShownAnimator() const {
    for (const auto& model : GunPool)
        if (engine::Object* o = model.get(); o && o->activeSelf()) return o->getComponent<engine::Animator>();
    return nullptr;
}

void PlayerCon::HuanDan() {
    if (BattleScreen* ui = BattleScreen::of(world())) ui->CloseHitNpcSinght();
    if (isShotgun()) {
        if (reloadRunning()) return;
        if (!anim.get()) anim = firstShownAnimator();
        startRoutine(shotgunWaitToHuanDan(), "ShotgunWaitToHuanDan");
        return;
    }
    if (isHuanDan) return;
    if (!anim.get()) anim = firstShownAnimator();
    startRoutine(waitToHuanDan(), "waitToHuanDan");
}

engine::Routine PlayerCon::waitToHuanDan() {
    engine::log::info("waitToHuanDan");
    engine::Animator* a = anim.get();
    if (a) a->stopPlayback();
    setTrigger(a, tri_Huandan);
    if (_waitSate == Transition::NullTransition && isIdleOrRun(_currState)) _waitSate = _currState;
    _currState = Transition::ToHuandan;
    // Whether the trigger took at once: the animator moves on its next update, so this normally
    // says "Falsename3".
    if (const engine::Animator* now = anim.get(); now && !now->currentStateInfo().isName("Huandan"))
        engine::log::info(std::string(now->currentStateInfo().isName("Huandan") ? "True" : "False") + "name3");
    isHuanDan = true;
    co_await waitForState(anim, "Huandan", 0.9f);
    co_await engine::waitSeconds(0.1);
    ShowGunbullet = Gunbullet;
    clearReloadClick(world());
    isDetectionNPC = false;
    showBullets();
    _currState = Transition::NullTransition;
    RecoverInitialState();
    isHuanDan = false;
}

engine::Routine PlayerCon::shotgunWaitToHuanDan() {
    engine::log::info("ShotgunWaitToHuanDan");
    isShotgunHuanDan = true;
    if (_waitSate == Transition::NullTransition && isIdleOrRun(_currState)) _waitSate = _currState;
    setTrigger(anim.get(), tri_HuandanStart);
    _currState = Transition::ToHuandan;
    co_await waitForState(anim, "HuandanStart", 0.9f);
    const int missing = Gunbullet - ShowGunbullet;
    for (int i = 0; i < missing; ++i) {
        setTrigger(anim.get(), tri_Huandan);
        const int clips = anim.get() ? std::max(1, anim->playingClipCount()) : 1;
        co_await engine::waitSeconds(0.5 * clips);
        ShowGunbullet = std::clamp(ShowGunbullet + 1, 0, Gunbullet);
        showBullets();
    }
    setTrigger(anim.get(), tri_HuandanEnd);
    co_await waitForState(anim, "HuandanEnd", 0.98f);
    _currState = Transition::NullTransition;
    RecoverInitialState();
    clearReloadClick(world());
    engine::log::info("换弹结束～～～～～～～～～～");
    isShotgunHuanDan = false;
}

// ---- Swap and change ----------------------------------------------------------------------------

void PlayerCon::OnClickSwappedGunsButton(const std::any&) {
    if (_waitSate == Transition::NullTransition && isIdleOrRun(_currState)) _waitSate = _currState;
    _currState = Transition::ToSwappedGuns;
    fsm->PerformTransition(Transition::ToSwappedGuns);
    TryOutNewWeapons(NextChangeId);
}

void PlayerCon::TryOutNewWeapons(int GunID) {
    if (isHuanDan) {
        stopRoutine("waitToHuanDan");
        isHuanDan = false;
    }
    if (isShotgunHuanDan) {
        stopRoutine("ShotgunWaitToHuanDan");
        isShotgunHuanDan = false;
    }
    isTryOutGun = true;
    if (!GunPool.empty()) {
        // A gun still being lowered from an earlier change goes at once: only one is put away.
        if (engine::Object* older = WaitDesWeaponobj.get()) world().destroy(older);
        WaitDesWeaponobj = GunPool.front();
        waiitani = WaitDesWeaponobj.get() ? WaitDesWeaponobj->getComponent<engine::Animator>() : nullptr;
        setTrigger(waiitani.get(), tri_Fangxiaqiang);
        for (std::size_t i = 1; i < GunPool.size(); ++i)
            if (engine::Object* o = GunPool[i].get()) world().destroy(o);
        GunPool.clear();
    }
    HeroWeaponInfo(GunID, true);
    NextChangeId = GunID;
    world().setTimeScale(1.0);
    stopRoutine("NewToChangeWeapon");
    startRoutine(newToChangeWeapon(_gundata), "NewToChangeWeapon");
}

void PlayerCon::raisePooledGun(GunType type) {
    const std::string name(enumName(type));
    for (const auto& model : GunPool) {
        engine::Object* o = model.get();
        if (!o || o->name() != name) continue;
        o->setActive(true);
        anim = o->getComponent<engine::Animator>();
        setTrigger(anim.get(), tri_Taiqiqiangs);
        gunObj = o;
        InitGunPos = o->transform().localPosition();
        InitGunRotate = o->transform().localEulerAngles();
        return;
    }
}

engine::Routine PlayerCon::newToChangeWeapon(GunData dd) {
    for (const auto& model : GunPool)
        if (engine::Object* o = model.get()) o->setActive(false);
    co_await waitForState(waiitani, "Fangxiaqiang", 0.95f, true);
    if (engine::Object* old = WaitDesWeaponobj.get()) world().destroy(old);
    WaitDesWeaponobj = nullptr;
    raisePooledGun(dd.gunType);
    co_await waitForState(anim, "Taiqiqiang", 0.95f);
    CanChange = true;
    _currState = _waitSate;
    RecoverInitialState();
    const ::PlayerInfo* p = record();
    if (heroMode() && p && dd.ID == p->HandB) {
        if (BattleScreen* ui = BattleScreen::of(world())) ui->UpDataBulletCount(0, 0);
    } else {
        showBullets();
    }
}

// ---- The older toggle between the two carried guns (nothing calls it) -------------------------

void PlayerCon::cutgun() {
    if (!CanChange) return;
    CanChange = false;
    const GunData* row = nullptr;
    for (const GunData& r : Data::SetGunData())
        if (r.ID == NextChangeId) {
            row = &r;
            break;
        }
    if (!row) {
        engine::log::error(engine::log::concat("PlayerCon: no gun row ", NextChangeId, " to change to"));
        CanChange = true;
        return;
    }
    // The gun after this one, from the ids as they are before the loading: the loading makes the
    // new gun mainId and sets subId and NextChangeId to the second carried gun, so read after it
    // the rule would pick the same gun again and the toggle would never come back.
    const int after = mainId == NextChangeId ? subId : mainId;
    WaitChangeWeapon(*row);
    NextChangeId = after;
}

void PlayerCon::WaitChangeWeapon(const GunData& dd) {
    if (isHuanDan) {
        stopRoutine("waitToHuanDan");
        isHuanDan = false;
    }
    if (isShotgunHuanDan) {
        stopRoutine("ShotgunWaitToHuanDan");
        isShotgunHuanDan = false;
    }
    setTrigger(anim.get(), tri_Fangxiaqiang);
    stopRoutine("waitToChangeWeapon");
    startRoutine(waitToChangeWeapon(dd), "waitToChangeWeapon");
}

engine::Routine PlayerCon::waitToChangeWeapon(GunData dd) {
    // The gun in hand is kept out of the loading (which replaces the pool) so it can be lowered
    // first; its animator is the one that plays "Fangxiaqiang".
    if (engine::Object* older = WaitDesWeaponobj.get(); older && (GunPool.empty() || GunPool.front() != WaitDesWeaponobj))
        world().destroy(older);
    WaitDesWeaponobj = GunPool.empty() ? engine::Handle<engine::Object>() : GunPool.front();
    waiitani = anim;
    HeroWeaponInfo(dd.ID, false);
    for (const auto& model : GunPool)
        if (engine::Object* o = model.get()) o->setActive(false);
    if (dd.gunProp == GunProp::sniper) {
        EventManager::Broadcast<UIButtonEvent::ShowSniperImage>(false);
        if (engine::Camera* cam = camera.get()) cam->setFieldOfView(kNormalFieldOfView);
        Snipertime = 0.0f;
    }
    co_await waitForState(waiitani, "Fangxiaqiang", 0.95f, true);
    if (engine::Object* old = WaitDesWeaponobj.get()) world().destroy(old);
    WaitDesWeaponobj = nullptr;
    raisePooledGun(dd.gunType);
    // The loading above has already added a Hero run's damage skill to the damage per shot; it is
    // not added a second time here.
    co_await waitForState(anim, "Taiqiqiang", 0.95f);
    _currState = Transition::NullTransition;
    CanChange = true;
    RecoverInitialState();
    const ::PlayerInfo* p = record();
    if (heroMode() && p && dd.ID == p->HandB) {
        if (BattleScreen* ui = BattleScreen::of(world())) ui->UpDataBulletCount(0, 0);
    } else {
        showBullets();
    }
}

void PlayerCon::ClearAllTrigger() {
    engine::Animator* a = anim.get();
    if (!a) return;
    for (const char* name : {tri_Daiji, tri_Huandan, tri_Kaiqiang, tri_Fangxiaqiang, tri_Taiqiqiangs, tri_Run})
        a->resetTrigger(name);
}

// ---- Revive and death ---------------------------------------------------------------------------

void PlayerCon::Isresurgence(bool isresurgence) {
    if (isresurgence) {
        // A reward that arrives after the offer was given up (a late video reward) must not raise
        // a body whose battle is already lost.
        if (isDead) {
            engine::log::warning("PlayerCon: a revive arrived after the battle was lost; ignored");
            return;
        }
        // The revive is used from its start: a death in its first second ends the battle instead
        // of offering a second revive.
        if (GameMananger* game = GameMananger::Instance) game->_IsResurgence = true;
        startRoutine(playerResurgence(), "PlayerResurgence");
        return;
    }
    // Given up: the waves stop and the body goes to its dead state (the battle is lost).
    if (PlayerMove* body = PlayerMove::playerMove) body->Exit();
    else ToDead();
}

engine::Routine PlayerCon::playerResurgence() {
    world().setTimeScale(1.0);
    PlayerMove* body = PlayerMove::playerMove;
    if (body) body->hp = body->m_hp;
    ShowGunbullet = Gunbullet;
    if (body) EventManager::Broadcast<UIButtonEvent::PlayerHp>(body->hp, body->GetHpRo());
    showBullets();
    co_await engine::waitSeconds(1.0);
    if (BattleScreen* ui = BattleScreen::of(world())) ui->ShowHpTip(0.0f);
}

void PlayerCon::ToDead() { fsm->PerformTransition(Transition::ToDead); }
