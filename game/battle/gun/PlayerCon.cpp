/*
 * Runs the player's gun, from loading the models through aiming and firing to recoil and damage.
 * Each fixed step casts the centre ray into hit, then one of two rotate methods reads the input
 * and leads through RayCon or SniperShot to ToAttack, Fire and the waitToFire routine. That
 * routine spends a round, launches tracers through ToDamage and BulletFly, and waits out the
 * interval. Damage lands later, in damageStep, when a tracer arrives. isFire keeps a second shot
 * from starting while one is running, and the state machine records the gun's phase.
 */
#include "game/battle/gun/PlayerCon.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/visual/Camera.h"
#include "engine/visual/Light.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Screen.h"
#include "game/battle/gun/Bullet.h"
#include "game/battle/enemies/ColliderBasic.h"
#include "game/battle/screen/MobileTouchInput.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/body/PlayerAuxiliary.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/gun/PlayerStates.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/battle/enemies/Weapon.h"
#include "game/core/BattleHooks.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/resources/ResourcesPool.h"
#include "game/core/save/SaveManangr.h"

PlayerCon* PlayerCon::_instance = nullptr;

namespace {

// Rows 13 to 18 are rigged models with one fire point under "BSP_rig/BSP_rig_Gun".
bool isRigged(int gunId) { return gunId >= 13 && gunId <= 18; }

// Scales 0 to 255 channels to 0 to 1, fully opaque: 255 becomes 1 and 51 becomes 0.2.
engine::Color rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Muzzle colours by grade: below level 50, and at level 50 or as a try-out.
std::pair<engine::Color, engine::Color> muzzleColours(int grade) {
    switch (grade) {
        case 1: return {rgb(255, 150, 66), rgb(255, 78, 23)};
        case 2: return {rgb(95, 255, 42), rgb(18, 202, 19)};
        case 3: return {rgb(150, 59, 255), rgb(255, 30, 217)};
        case 4: return {rgb(12, 158, 255), rgb(5, 27, 255)};
        // A grade outside 1 to 4 gives fully transparent black.
        default: return {engine::Color{0, 0, 0, 0}, engine::Color{0, 0, 0, 0}};
    }
}

// Linear search by ID. An unknown id gives null, which callers have to handle.
const GunData* gunRow(int id) {
    for (const GunData& row : Data::SetGunData())
        if (row.ID == id) return &row;
    return nullptr;
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------------

void PlayerCon::onCreated() {
    _instance = this;
    isTryOutGun = false;
    GameMananger* game = GameMananger::Instance;
    const bool hero = game && game->GetGameType() == ClassEnum::GameType::Hero;
    if (game && !hero) game->SetPlayerCamearRo(true);
    if (hero) heroData = BattleHooks::of(world()).heroRecord();
    EventManager::Register(UIButtonEvent::btn_HuandanDown, this, &PlayerCon::OnClickHuandanButton);
    EventManager::Register(UIButtonEvent::btn_SwappedGunsDown, this, &PlayerCon::OnClickSwappedGunsButton);
    if (game) {
        game->LastEnterTime = engine::wallclock::nowLocal();
        game->GiveEquipNum = 0;
        game->EquipIsFull = false;
    }
    SaveManangr::Get(world());  // the store, made here when a battle starts without one

    fsm = std::make_unique<FSMSystem>();
    // DaijiState goes in first because AddState makes the first state current and runs its
    // DoBeforeEntering.
    fsm->AddState(std::make_unique<DaijiState>(this));
    fsm->AddState(std::make_unique<KaiqiangdanfaState>(this));
    fsm->AddState(std::make_unique<HuandanState>(this));
    fsm->AddState(std::make_unique<SwappedGunsState>(this));
    fsm->AddState(std::make_unique<DeadState>(this));

    // Found before HeroWeaponInfo runs, since Init hangs the gun models under it.
    gunPosition = transform().find("Rotate/GunPosition");
    if (!gunPosition.get())
        engine::log::error("PlayerCon: the rig has no child \"Rotate/GunPosition\"; guns are placed on the rig");
    if (record()) HeroWeaponInfo(0, false);
    isDetectionNPC = false;
    isRun = false;
    if (const ::PlayerInfo* p = record()) NextChangeId = p->HandB;
}

void PlayerCon::onStarted() {
    SetLimit();
    // A fire button held when the last battle ended must not fire into this one.
    releaseShoot();
    EventManager::Send(UIButtonEvent::TouchUp);
    EventManager::AddEvent<UIButtonEvent::TryOutNewWeapons>(this, [this](int id) { TryOutNewWeapons(id); });
    EventManager::AddEvent<UIButtonEvent::Isresurgence>(this, [this](bool revived) { Isresurgence(revived); });
    ResourcesPool& pool = ResourcesPool::Get(world());
    pool.RemoveDesBullet();
    pool.RemoveDesHuoJianList();
    // On an escort level the enemies aim at the figures, which start the objective's animations.
    ShotTran = &transform();
    const ::SceneData* row = GameMananger::Instance ? Data::GetSceneData(GameMananger::Instance->GetSceneIndex()) : nullptr;
    if (row && row->SceneType == 1)
        if (PlayerAuxiliary* figures = PlayerAuxiliary::_instance) {
            ShotTran = &figures->transform();
            figures->Info(row->Type);
        }
    // The gun try-out offer of a normal battle, once the level's screen is there to show it on.
    GameMananger* game = GameMananger::Instance;
    const ::PlayerInfo* p = record();
    // The record is tested before wave is read. A record at wave 3 gets no offer, one at wave 4
    // does.
    if (game && game->GetGameType() == ClassEnum::GameType::Start && p && p->wave > 3)
        if (WeaponDataMnanger* stats = WeaponDataMnanger::Get()) stats->TrialWeapon(game->_TrialWeapon_GameFail);
}

// Undoes the registrations of onCreated and onStarted. Those handlers hold this object, so they
// must be gone before it is.
void PlayerCon::onDestroyed() {
    EventManager::UnRegister(UIButtonEvent::btn_HuandanDown, this, &PlayerCon::OnClickHuandanButton);
    EventManager::UnRegister(UIButtonEvent::btn_SwappedGunsDown, this, &PlayerCon::OnClickSwappedGunsButton);
    EventManager::Removemag(UIButtonEvent::TryOutNewWeapons);
    EventManager::Removemag(UIButtonEvent::Isresurgence);
    releaseShoot();
    // Cleared only when it still points here, so a newer controller that has taken the slot keeps
    // it.
    if (_instance == this) _instance = nullptr;
}

::PlayerInfo* PlayerCon::record() {
    // Asked for again on each call, so a replaced record is picked up. It may be null, and callers
    // test for that.
    playerInfo = saveRecord(world());
    return playerInfo;
}

void PlayerCon::releaseShoot() { MobileTouchInput::SetButtonDown(MobileTouchInput::kShoot); }

// True only with a hero record in hand, so code behind this check may dereference heroData
// directly.
bool PlayerCon::heroMode() const {
    GameMananger* game = GameMananger::Instance;
    return game && game->GetGameType() == ClassEnum::GameType::Hero && heroData;
}

bool PlayerCon::rotateAllowed() const {
    GameMananger* game = GameMananger::Instance;
    return game ? game->SetPlayerCamearRo() : canTurnWithoutManager_;
}

// An empty handle, for example after the target was destroyed, falls back to this object's own
// transform.
engine::Transform* PlayerCon::GetShotTran() const {
    engine::Transform* target = ShotTran.get();
    return target ? target : &transform();
}

void PlayerCon::SetLimit() {
    const ::PlayerInfo* p = record();
    const int sensitivity = p ? p->Sensitivity : 0;
    // The division is on integers, so sensitivity counts in steps of ten: 57 gives 5 * 2 + 4 = 14,
    // and anything from 0 to 9 gives 4.
    limit = currlimit = static_cast<float>(sensitivity / 10) * 2.0f + 4.0f;
}

// ---- Loading ----------------------------------------------------------------------------------

void PlayerCon::HeroWeaponInfo(int GunId, bool IsTryOut) {
    const ::PlayerInfo* p = record();
    if (!p) return;
    // An id of 0 stands for the gun in HandA.
    if (GunId == 0) GunId = p->HandA;
    mainId = GunId;
    subId = NextChangeId = p->HandB;
    if (const GunData* row = gunRow(mainId)) {
        _gundata = *row;
    } else {
        engine::log::error(engine::log::concat("PlayerCon: no gun row ", mainId, "; the gun keeps its last row"));
    }
    WeaponDataMnanger::GetGunData stats = WeaponDataMnanger::Get(world()).M_GetGunData(mainId, IsTryOut);
    Gunbullet = stats.bulletcount;
    Gundamage = stats.damage;
    int shown = Gunbullet;
    if (heroMode()) {
        // The bonus is the skill's amount in percent times its count. With an amount of 20 held
        // twice, damage of 50 becomes 50 + 50 * 0.4 = 70.
        if (const Skill::SkillBasic* more = Skill::SkillMananger::GetSkillobj(SkillType::AddDamage))
            Gundamage += Gundamage * (static_cast<float>(more->amount(0)) / 100.0f * static_cast<float>(more->GetCount()));
        // The clip carried over from the last level sets how many bullets are left in it; the
        // clip keeps its size (taking the carried count as the size would shrink the gun's clip
        // for the rest of the run, reload after reload).
        if (heroData->WeaponBulletCount > 0.0f) {
            // With a clip of 30, a carried 12 shows 12 of 30, and a carried 40 is cut to 30.
            shown = std::min(Gunbullet, static_cast<int>(heroData->WeaponBulletCount));
        } else if (heroData->bulletcount > 0) {
            // With nothing carried over, a full clip is taken and paid for with one from
            // bulletcount, the same count waitToFire reads to choose between reloading and
            // swapping.
            heroData->WeaponBulletCount = static_cast<float>(Gunbullet);
            heroData->bulletcount -= 1;
        }
    }
    ShowGunbullet = shown;
    if (BattleScreen* ui = BattleScreen::of(world())) ui->UpDataBulletCount(ShowGunbullet, Gunbullet);
    shakeTime = (isShotgun() || isSniper()) ? 100 : 20;
    // Has to precede the read of GunPool below: it rebuilds the pool, and GetNewBulletPo must
    // search the new front model for fire points.
    Init();
    ShakeInit(_gundata);
    engine::Object* first = GunPool.empty() ? nullptr : GunPool.front().get();
    GetNewBulletPo(first ? &first->transform() : nullptr, _gundata.FirePointNum, isRigged(_gundata.ID));
}

// Applies a damage skill by loading the gun again. The bonus is worked out from the figure
// M_GetGunData returns, so repeated calls do not compound it. The loading also rebuilds the models
// and sets ShowGunbullet anew.
void PlayerCon::HeroCurData() {
    GetSeckillBasic();
    if (Skill::SkillMananger::GetSkillobj(SkillType::AddDamage)) HeroWeaponInfo(0, false);
}

// Activates the skill once, on the first call that finds it. Until then each call looks again.
void PlayerCon::GetSeckillBasic() {
    if (SeckillSkillBasic) return;
    SeckillSkillBasic = Skill::SkillMananger::GetSkillobj(SkillType::Seckill);
    if (SeckillSkillBasic) SeckillSkillBasic->Activate();
}

void PlayerCon::Init() {
    // Models of an earlier loading still in the pool would stay under the pivot, shown or not,
    // one pair more per loading: remove them. The gun being put away is kept until it is lowered.
    for (const engine::Handle<engine::Object>& old : GunPool)
        if (engine::Object* o = old.get(); o && old != WaitDesWeaponobj) world().destroy(o);
    GunPool.clear();
    engine::Transform* parent = gunPosition.get() ? gunPosition.get() : &transform();
    const ::PlayerInfo* p = record();
    // mainId comes first so that its model lands at index 0, the one set active below. A gun
    // without a row or prefab is skipped, and the other model then moves up to index 0.
    for (int id : {mainId, p ? p->HandB : subId}) {
        const GunData* row = gunRow(id);
        if (!row) {
            engine::log::error(engine::log::concat("PlayerCon: no gun row ", id, "; no model"));
            continue;
        }
        auto weapon = ResourceMananger::GetWeaponPrefab(row->HeroesName);
        if (!weapon) continue;  // the registry logged the miss
        engine::Object* model = world().instantiate(weapon->root(), parent);
        model->setName(std::string(enumName(row->gunType)));
        GunPool.emplace_back(model);
    }
    for (std::size_t i = 0; i < GunPool.size(); ++i) GunPool[i]->setActive(i == 0);
    engine::Object* first = GunPool.empty() ? nullptr : GunPool.front().get();
    gunObj = first;
    anim = first ? first->getComponent<engine::Animator>() : nullptr;
    if (first) {
        // This rest pose is what gunRecover returns the gun to after each kick.
        InitGunPos = first->transform().localPosition();
        InitGunRotate = first->transform().localEulerAngles();
    }
}

// Picks one of two recoil profiles. YmoveLimit and SmallRange set the size and the frame count of
// waitToDownY, and ShakeReduceTime sets the number of steps in stopCameraShake.
void PlayerCon::ShakeInit(const GunData& gunData) {
    const bool strong = gunData.gunProp == GunProp::shotgun || gunData.gunProp == GunProp::sniper;
    AddShakeRange = strong ? 0.7f : 0.1f;
    CameraShakeA = strong ? 0.5f : 0.2f;
    ShakeReduceTime = strong ? 0.3f : 0.2f;
    YmoveLimit = strong ? 0.4f : 0.15f;
    SmallRange = strong ? 2 : 1;
}

void PlayerCon::GetNewBulletPo(engine::Transform* tf, int num, bool needChange) {
    BulletPosPool.clear();
    FireEffectList.clear();
    // Reset together with the lists, because ToDamage uses it as an index and an old value could
    // lie beyond the end of a shorter list.
    FireTime = 0;
    pointLight = nullptr;
    if (tf) {
        if (needChange) {
            if (engine::Transform* spot = tf->find("BSP_rig/BSP_rig_Gun/FIRESPOT")) BulletPosPool.emplace_back(spot);
            if (engine::Transform* flash = tf->find("BSP_rig/BSP_rig_Gun/MuzzleFlashEffect"))
                if (auto* ps = flash->object().getComponent<engine::ParticleSystem>()) FireEffectList.emplace_back(ps);
            if (engine::Transform* light = tf->find("BSP_rig/BSP_rig_Gun/Light"))
                pointLight = light->object().getComponent<engine::Light>();
        } else {
            if (engine::Transform* light = tf->find("Light")) pointLight = light->object().getComponent<engine::Light>();
            // The scan ends only when both lists have num entries. A gun with fewer flashes than
            // num is therefore searched to the end, and its fire points may exceed num.
            const auto enough = [&] {
                return static_cast<int>(BulletPosPool.size()) >= num && static_cast<int>(FireEffectList.size()) >= num;
            };
            for (int i = 0; i < tf->childCount() && !enough(); ++i) {
                engine::Transform* bone = tf->child(i);
                if (bone->object().name().find("Bone0") == std::string::npos) continue;
                for (int j = 0; j < bone->childCount() && !enough(); ++j) {
                    engine::Transform* c = bone->child(j);
                    if (c->object().name() == "FIRESPOT") BulletPosPool.emplace_back(c);
                    if (c->object().name() == "Point001")
                        if (engine::Transform* flash = c->find("MuzzleFlashEffect"))
                            if (auto* ps = flash->object().getComponent<engine::ParticleSystem>())
                                FireEffectList.emplace_back(ps);
                }
            }
        }
        if (BulletPosPool.empty())
            engine::log::warning(engine::log::concat("PlayerCon: gun ", tf->object().name(),
                                                     " has no fire point; its tracers start at the gun"));
    }
    const auto [below, bright] = muzzleColours(_gundata.Grade);
    const engine::Color colour = GetGunColor(below, bright);
    if (engine::Light* light = pointLight.get()) {
        light->color = colour;
        light->range = 0.1f;
        // Stays off until waitToCloseLight flashes it for a shot.
        light->setEnabled(false);
    }
    for (const auto& flash : FireEffectList)
        if (auto* ps = flash.get()) ps->startColor = colour;
}

// Returns the second colour for a try-out gun or an owned gun at level 50 or more. A gun absent
// from the save record gets the first.
engine::Color PlayerCon::GetGunColor(engine::Color color, engine::Color color1) const {
    if (isTryOutGun) return color1;
    if (const ::PlayerInfo* p = saveRecord(world()))
        for (const ClassEnum::WeaponData& owned : p->weaponDatas)
            if (owned.id == mainId) return owned.lv > 49 ? color1 : color;
    return color;
}

// ---- Firing -----------------------------------------------------------------------------------

void PlayerCon::ToAttack() {
    // No shot starts during a reload or a swap, and the detection flag is dropped.
    if (_currState == Transition::ToHuandan || _currState == Transition::ToSwappedGuns) {
        isDetectionNPC = false;
        return;
    }
    // A held trigger calls this every fixed step; the flag lets one shot finish before the next
    // begins.
    if (isFire) return;
    // The outcome is not checked: a refused transition logs an error, and Fire still runs.
    fsm->PerformTransition(Transition::ToKaiqiangdanfa);
    Fire();
}

void PlayerCon::Fire() {
    // With rounds left the shot runs as a routine that releases isFire itself. An empty clip
    // starts a reload instead and leaves the flag clear.
    if (ShowGunbullet > 0) {
        startRoutine(waitToFire(), "waitToFire");
        return;
    }
    ToHuandan();
    isFire = false;
}

void PlayerCon::showBullets() {
    if (BattleScreen* ui = BattleScreen::of(world())) ui->UpDataBulletCount(ShowGunbullet, Gunbullet);
}

engine::Routine PlayerCon::waitToFire() {
    addnum = 0.0f;
    // Held until the interval has passed. ToAttack and SniperShot both return while it is set.
    isFire = true;
    StopRecover();
    if (engine::Animator* a = anim.get()) a->setTrigger(tri_Kaiqiang);
    addnum = -YmoveLimit;
    ranx = engine::random::range(-AddShakeRange, AddShakeRange);
    rany = engine::random::range(-AddShakeRange, AddShakeRange);
    // The same kick goes to the camera and the pivot, so the view and the gun turn together.
    const engine::Vector3 kick(ranx, rany, 0.0f);
    if (engine::Camera* cam = camera.get()) cam->transform().setLocalEulerAngles(cam->transform().localEulerAngles() + kick);
    if (engine::Transform* pivot = RotateTrans.get()) pivot->setLocalEulerAngles(pivot->localEulerAngles() + kick);
    // Each recoil routine is stopped before it is started again; two copies running at once would
    // add up their steps.
    stopRoutine("waitToDownY");
    startRoutine(waitToDownY(addnum), "waitToDownY");
    CameraShake();
    stopRoutine("waitToCloseLight");
    startRoutine(waitToCloseLight(), "waitToCloseLight");
    for (const auto& flash : FireEffectList)
        if (auto* ps = flash.get()) ps->play();

    // In hero mode gun 13 shows 0 of 0 and spends nothing. Its count stays above 0, so it does not
    // reach the emptied branch below.
    if (heroMode() && _gundata.ID == 13) {
        if (BattleScreen* ui = BattleScreen::of(world())) ui->UpDataBulletCount(0, 0);
    } else {
        ShowGunbullet -= 1;
        showBullets();
    }
    if (GameMananger* game = GameMananger::Instance) game->Vibrate(shakeTime);
    EventManager::Send(UIButtonEvent::sightBeadBig);
    // Passes the latest centre ray result, so the target is settled when the shot leaves and not
    // when the tracer arrives.
    ToDamage(hit);

    const bool emptied = ShowGunbullet <= 0;
    // With an Interval of 0.5, an emptied clip waits 0.25 seconds before its reload or swap, and a
    // normal shot waits 0.46.
    co_await engine::waitSeconds(emptied ? _gundata.Interval * 0.5 : _gundata.Interval - 0.04);

    if (!emptied) {
        // A sniper returns to ToDaiji after each shot, while other guns keep their state and can
        // fire on.
        if (isSniper()) {
            fsm->PerformTransition(Transition::ToDaiji);
            RecoverInitialState();
        }
        isFire = false;
        co_return;
    }
    // The state is checked because something else, such as a death, may have moved the machine
    // during the wait.
    if (isSniper() && fsm->CurrentStateID() == StateID::KaiqiangdanfaState) {
        fsm->PerformTransition(Transition::ToDaiji);
        RecoverInitialState();
    }
    // An emptied clip has three outcomes: a reload outside hero mode, a swap request in hero mode
    // when no spare is left in bulletcount, and otherwise a reload with the skill display reset.
    if (!heroMode()) {
        ToHuandan();
    } else if (heroData->bulletcount <= 0) {
        EventManager::Send(UIButtonEvent::btn_SwappedGunsDown);
    } else {
        ToHuandan();
        if (BattleScreen* ui = BattleScreen::of(world())) ui->ResetSkillUiShow();
    }
    RecoverInitialState();
    // The flag is held for one more frame, so a held trigger cannot start a shot in the frame that
    // began the reload or swap.
    co_await engine::nextFrame();
    isFire = false;
}

void PlayerCon::ToDamage(const engine::RaycastHit& ray) {
    NpcBasic* npc = nullptr;
    if (engine::Collider* c = ray.collider.get()) {
        // A head collider sits on its own object and reaches its enemy through ColliderBasic;
        // other colliders are expected to share their object with NpcBasic. Scenery has neither
        // and leaves npc null.
        if (c->name() == "Head") {
            if (auto* link = c->object().getComponent<ColliderBasic>()) npc = link->GetBasic();
        } else {
            npc = c->object().getComponent<NpcBasic>();
        }
    }
    // Several fire points take turns. With two, the index runs 0, 1, 0, 1. With none, the tracer
    // starts at the gun or, failing that, at this object.
    if (BulletPosPool.size() > 1) {
        BulletPos = BulletPosPool[static_cast<std::size_t>(FireTime)];
        FireTime = (FireTime + 1) % static_cast<int>(BulletPosPool.size());
    } else if (!BulletPosPool.empty()) {
        BulletPos = BulletPosPool.front();
    } else {
        BulletPos = gunObj.get() ? &gunObj->transform() : &transform();
    }
    ResourcesPool& pool = ResourcesPool::Get(world());
    const auto launch = [&](std::size_t slot, bool needDamage) {
        engine::Object* tracer = pool.GetBullet(ClassEnum::BulletType::Bullet);
        transforms[slot] = tracer;
        if (tracer) BulletFly(&tracer->transform(), ray, 5, npc, needDamage);
    };
    // A shotgun launches one harmless tracer per slot and then one that carries the damage, so a
    // shot counts once however many tracers are seen. The last launch takes over slot 0.
    if (isShotgun()) {
        for (std::size_t i = 0; i < transforms.size(); ++i) launch(i, false);
        launch(0, true);
    } else {
        launch(0, true);
    }
}

void PlayerCon::BulletFly(engine::Transform* tt, const engine::RaycastHit& ray, int, NpcBasic* npcBasic,
                          bool needDamage) {
    engine::Transform* muzzle = BulletPos.get() ? BulletPos.get() : &transform();
    // Parented to the muzzle with a zeroed pose, the tracer takes the muzzle's place and facing.
    // It then moves to the holder, so later gun motion does not carry it along.
    tt->setParent(muzzle, false);
    tt->setLocalPosition(engine::Vector3(0.0f));
    tt->setLocalEulerAngles(engine::Vector3(0.0f));
    tt->object().setActive(true);
    rayPoint = ray.point;
    engine::Transform* holder = transform().parent() ? transform().parent()->parent() : nullptr;
    tt->setParent(holder, true);
    // Set after the change of parent, because a local scale is relative to the parent.
    tt->setLocalScale({0.1f, 0.08f, 2.0f});
    const bool hasCollider = ray.collider.get() != nullptr;
    if (hasCollider)
        if (engine::Transform* target = ray.transform()) distance = glm::distance(transform().position(), target->position());
    engine::Vector3 aimAt;
    if (!hasCollider) {
        engine::Camera* cam = mainCamera();
        const engine::Ray centre = cam ? cam->viewportPointToRay({0.5f, 0.5f, 0.0f})
                                       : engine::Ray(transform().position(), transform().forward());
        // A miss flies to a fixed distance along the view centre. The direction is normalised so
        // that kMissDistance is the true length.
        aimAt = centre.origin + glm::normalize(centre.direction) * kMissDistance;
    } else {
        // The scatter grows with range: at distance 10 it is up to 0.2 either way on x and y, at
        // distance 50 up to 1. It shifts the tracer's end point only; damageStep works from the
        // unshifted ray.point.
        const float spread = 0.2f * distance / 10.0f;
        aimAt = ray.point + engine::Vector3(engine::random::range(-spread, spread), engine::random::range(-spread, spread), 0.0f);
    }
    rayPoint = aimAt;
    tt->lookAt(aimAt);
    Bullet* flight = tt->object().getComponent<Bullet>();
    // A pooled object that lacks the component receives it here and keeps it for later flights.
    if (!flight) flight = tt->object().addComponent<Bullet>();
    if (hasCollider) {
        if (BattleScreen* ui = BattleScreen::of(world())) {
            engine::Transform* target = ray.transform();
            ui->KillNpcImageCutRed(target && target->object().compareTag("Head"));
            ui->OpenHitNpcSinght();
        }
        // The controller or the enemy may be destroyed before the tracer arrives, so both are held
        // by handle. The ray is copied, because the member hit is overwritten by each new cast.
        engine::Handle<PlayerCon> self(this);
        engine::Handle<NpcBasic> npc(npcBasic);
        flight->Move(aimAt, kTracerHitSeconds, [self, ray, npc, needDamage] {
            if (PlayerCon* con = self.get()) con->damageStep(ray, npc, needDamage);
        });
    } else {
        flight->Move(aimAt, kTracerMissSeconds, std::function<void()>{});
    }
}

void PlayerCon::damageStep(engine::RaycastHit ray, engine::Handle<NpcBasic> npc, bool needDamage) {
    // Harmless shotgun tracers end here, before a critical roll is made.
    if (!needDamage) return;
    ran = engine::random::range(0.0f, 100.0f);
    const ::PlayerInfo* p = record();
    const int critTalent = p && p->TalentLevelList.size() > 1 ? p->TalentLevelList[1] : 0;
    const float critBonus = WeaponDataMnanger::Get() ? WeaponDataMnanger::Get()->GetcritEquipAdd() : 0.0f;
    // The talent level is the critical chance in percent: at 15, a roll below 15 out of 100
    // succeeds, and at 0 none does. A critical multiplies by 2 plus the equipment bonus, so
    // Gundamage 40 with a bonus of 0.5 deals 100.
    cirt = ran < static_cast<float>(critTalent) ? 2.0f + critBonus : 1.0f;
    const float damage = Gundamage * cirt;
    engine::Transform* target = ray.transform();
    if (!target) return;  // the hit object is gone since the shot
    const bool attachment = target->object().compareTag("Weapon");
    NpcBasic* enemy = npc.get();
    // The Hero instant kill is spent only on a hit that can take it; scenery leaves it ready.
    float dealt = damage;
    if ((attachment || enemy) && SeckillSkillBasic && SeckillSkillBasic->OnExit()) dealt *= kInstantKillFactor;
    // The tag is tested before the enemy on purpose of routing: a flying attachment also holds an
    // NpcBasic, the record Weapon adds to its own object, and its damage must go through
    // WeaponHitDamage.
    if (attachment) {
        if (Weapon* part = target->object().getComponent<Weapon>()) part->WeaponHitDamage(dealt, ray.point);
    } else if (enemy) {
        enemy->Damge(target->object().tag(), dealt, ray.point);
    }
}

void PlayerCon::CameraShake() {
    float a = CameraShakeA;
    // The size shrinks by 0.001 per shot towards 0 and restarts from 0.2 there, while index flips
    // the sign. From 0.2 with index at 1, successive shots give 0.199, -0.198, -0.197 and 0.196.
    // stopCameraShake uses the result as a roll angle.
    if (a < 0.0f) a = std::min(0.0f, a + 0.001f);
    else if (a > 0.0f) a = std::max(0.0f, a - 0.001f);
    else a = 0.2f;
    CameraShakeA = a * static_cast<float>(index);
    index = -index;
    ranx = engine::random::range(-AddShakeRange, AddShakeRange);
    rany = engine::random::range(-AddShakeRange, AddShakeRange);
    const engine::Vector3 kick(ranx, rany, 0.0f);
    if (engine::Camera* cam = camera.get()) cam->transform().setLocalEulerAngles(cam->transform().localEulerAngles() + kick);
    if (engine::Transform* pivot = RotateTrans.get()) pivot->setLocalEulerAngles(pivot->localEulerAngles() + kick);
    if (engine::Object* gun = gunObj.get()) {
        // The gun takes the same kick in its own pose, plus a hundredth of it as an offset.
        // gunRecover, called just below, eases both away.
        gun->transform().setLocalEulerAngles(gun->transform().localEulerAngles() + kick);
        gun->transform().setLocalPosition(gun->transform().localPosition() + kick * 0.01f);
    }
    stopRoutine("StopCameraShake");
    gunRecover(gunObj.get(), InitGunPos, InitGunRotate);
    // A sniper is left out because SniperShot and DoFieldOfView drive its field of view, and a
    // second tween would work against the zoom.
    if (!isSniper())
        if (engine::Camera* cam = camera.get()) {
            fovTween_.kill();
            cam->setFieldOfView(44.9f);
            fovTween_ = engine::Tweens::of(world()).fieldOfView(*cam, kNormalFieldOfView, 0.5f);
        }
    startRoutine(stopCameraShake(), "StopCameraShake");
}

// Eases the gun to the given pose in 0.1 seconds, replacing a recovery still under way. The goal
// is the stored pose and not the current one, so rapid shots do not let the gun drift.
void PlayerCon::gunRecover(engine::Object* go, engine::Vector3 Pos, engine::Vector3 rota) {
    if (!go) return;
    gunRecoverRotate_.kill();
    gunRecoverMove_.kill();
    engine::Tweens& tweens = engine::Tweens::of(world());
    gunRecoverRotate_ = tweens.localRotate(go->transform(), rota, 0.1f);
    gunRecoverMove_ = tweens.localMove(go->transform(), Pos, 0.1f);
}

void PlayerCon::StopRecover() { stopRoutine("waitToRecoverTranEuler"); }

void PlayerCon::CamearShakePos() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    // The earlier shake is ended first, so two of them do not move the camera together.
    shakePosTween_.kill(true);
    shakePosTween_ = engine::Tweens::of(world()).shakePosition(cam->transform(), 0.4f, {0.1f, 0.1f, 0.0f}, 10, 90.0f);
}

engine::Routine PlayerCon::waitToDownY(float y) {
    // y arrives negative, so subtracting the step raises the x angle. A strong gun has -0.4 *
    // 0.125 = -0.05 over 50 / 2 = 25 frames, 1.25 degrees in all; another has -0.01875 over 50
    // frames, about 0.94. The length is counted in frames, so it passes sooner at a higher frame
    // rate.
    const float s = y * 0.125f;
    const int frames = 50 / std::max(1, SmallRange);
    for (int i = 0; i < frames; ++i) {
        co_await engine::endOfFrame();
        const engine::Vector3 step(s, 0.0f, 0.0f);
        if (engine::Camera* cam = camera.get()) cam->transform().setLocalEulerAngles(cam->transform().localEulerAngles() - step);
        if (engine::Transform* pivot = RotateTrans.get()) pivot->setLocalEulerAngles(pivot->localEulerAngles() - step);
    }
}

engine::Routine PlayerCon::stopCameraShake() {
    // A ShakeReduceTime of 0.3 gives 15 steps of 0.02 seconds, and 0.2 gives 10. Each step takes
    // an equal part of CameraShakeA off the roll.
    const int steps = std::max(1, static_cast<int>(ShakeReduceTime / 0.02f));
    for (int i = 0; i < steps; ++i) {
        co_await engine::waitSeconds(0.02);
        if (engine::Camera* cam = camera.get())
            cam->transform().setLocalEulerAngles(cam->transform().localEulerAngles() -
                                                 engine::Vector3(0.0f, 0.0f, CameraShakeA / static_cast<float>(steps)));
    }
    if (engine::Camera* cam = camera.get()) {
        engine::Vector3 e = cam->transform().localEulerAngles();
        // The roll is set to exactly 0 at the end, so rounding or an interrupted shake leaves no
        // lasting tilt. Pitch and yaw are untouched.
        e.z = 0.0f;
        cam->transform().setLocalEulerAngles(e);
    }
}

engine::Routine PlayerCon::waitToCloseLight() {
    if (engine::Light* light = pointLight.get()) light->setEnabled(true);
    co_await engine::waitSeconds(0.02);
    // The handle is read again after the wait, since loading a gun in between resets pointLight.
    if (engine::Light* light = pointLight.get()) light->setEnabled(false);
}

// ---- Aim and input ------------------------------------------------------------------------------

engine::Camera* PlayerCon::mainCamera() const {
    if (engine::Camera* main = engine::Camera::main(world())) return main;
    return camera.get();
}

bool PlayerCon::castCentreRay() {
    // Cleared first, so a miss leaves an empty collider. Other methods read that as no target, and
    // an old result would keep a target that has left the centre.
    hit = {};
    engine::Camera* cam = mainCamera();
    if (!cam) return false;
    const engine::Screen& display = engine::Screen::of(world());
    const engine::Vector3 centre(static_cast<float>(display.width() / 2), static_cast<float>(display.height() / 2), 0.0f);
    auto found = engine::Physics::of(world()).raycast(cam->screenPointToRay(centre), kAimRayLength, kAimLayerMask);
    if (!found) return false;
    hit = *found;
    return true;
}

void PlayerCon::onFixedUpdate() {
    if (SeckillSkillBasic) SeckillSkillBasic->OnUpdate(static_cast<float>(world().time().fixedDeltaTime));
    // Cast before the input is read, so a shot started in this step uses the current target.
    const bool hitting = castCentreRay();
    // The limit is halved while something is under the centre: a currlimit of 14 becomes 7.
    limit = hitting ? currlimit * 0.5f : currlimit;
    if (BattleScreen* ui = BattleScreen::of(world())) ui->OpenHitNpcSinght(hitting);
    GameMananger* game = GameMananger::Instance;
    if (rotateAllowed()) {
        if (game && game->GetIsManual()) NewPlayerRotate_Hard();
        else NewPlayerRotate();
    }
}

void PlayerCon::NewPlayerRotate() {
    GameMananger* game = GameMananger::Instance;
    if (isDead || (game && game->IsSetting)) return;
    engine::Input* input = world().findService<engine::Input>();
    if (input && input->pointerHeld(0)) {
        isTouchDown = true;
        EventManager::Send(UIButtonEvent::touchDown);
    }
    if (!MobileTouchInput::GetButton(MobileTouchInput::kShoot)) {
        isTouchDown = false;
        isDetectionNPC = false;
        // For a sniper the release is what can fire. A press sets isopenSniper, and this call then
        // runs the release branch of SniperShot.
        if (isopenSniper) SniperShot(false);
        EventManager::Send(UIButtonEvent::TouchUp);
        return;
    }
    if (reloadRunning()) return;
    if (isSniper()) SniperShot(true);
    else RayCon();
}

// The manual counterpart of NewPlayerRotate. A held trigger goes straight to ToAttack, without the
// health display of RayCon, and the shot uses the ray cast at the start of the fixed step.
// Releasing pointer button 1 ends the aim: a sniper goes through its release branch, and other
// guns recover their view.
void PlayerCon::NewPlayerRotate_Hard() {
    GameMananger* game = GameMananger::Instance;
    if (isDead || (game && game->IsSetting)) return;
    engine::Input* input = world().findService<engine::Input>();
    if (input && input->pointerWentDown(1)) EventManager::Broadcast<UIButtonEvent::ShootInHard>(true);
    if (MobileTouchInput::GetButton(MobileTouchInput::kShoot) && !reloadRunning()) {
        if (isSniper()) SniperShot(true);
        else ToAttack();
    }
    if (input && input->pointerWentUp(1)) {
        EventManager::Broadcast<UIButtonEvent::ShootInHard>(false);
        isDetectionNPC = false;
        if (isSniper()) SniperShot(false);
        else RecoverInitialState();
    }
}

// Casts again, shows the health of an enemy under the centre, then attempts the shot. It attacks
// even when nothing is hit, and iscollider keeps the result for SniperShot.
void PlayerCon::RayCon() {
    iscollider = castCentreRay();
    if (engine::Collider* c = hit.collider.get()) {
        NpcBasic* npc = nullptr;
        if (c->name() == "Head") {
            if (auto* link = c->object().getComponent<ColliderBasic>()) npc = link->GetBasic();
        } else {
            npc = c->object().getComponent<NpcBasic>();
        }
        if (npc)
            if (BattleScreen* ui = BattleScreen::of(world())) ui->HpShow(npc, hit.distance, false, true);
    }
    ToAttack();
}

void PlayerCon::SniperShot(bool isDown) {
    // While a shot is running, neither a press nor a release is handled.
    if (isFire) return;
    Snipertime += static_cast<float>(world().time().timeScale);
    NpcBasic* target = nullptr;
    if (iscollider)
        if (engine::Collider* c = hit.collider.get()) {
            if (c->name() == "Cube") {
                if (auto* link = c->object().getComponent<ColliderBasic>()) target = link->GetBasic();
            } else {
                target = c->object().getComponent<NpcBasic>();
            }
        }
    GameMananger* game = GameMananger::Instance;
    const bool hard = game && game->GetIsManual();
    engine::Camera* cam = camera.get();
    if (isDown) {
        castCentreRay();
        const bool hasCollider = hit.collider.get() != nullptr;
        if (hasCollider || hard) {
            limit = std::clamp(limit * 0.25f, currlimit / 3.0f, 4.5f);
            // An empty clip reloads instead of zooming.
            if (ShowGunbullet <= 0) {
                ToHuandan();
                isFire = false;
            } else {
                isopenSniper = true;
                // Remembers whether the press had something in its sights; the release branch
                // reads it.
                HasTarget = hasCollider;
                // A held trigger comes here every fixed step, so the zoom starts only when none is
                // running and the camera is not yet at the zoomed value.
                if (!isFieldPlaying && cam && cam->fieldOfView() != kZoomFieldOfView) DoFieldOfView();
            }
        }
    } else {
        // Works the limit out from the save record again, undoing the narrowing made while zoomed.
        SetLimit();
        Fieldtween.kill(false);
        // Reset by hand, because a tween cut short does not reach the completion that would clear
        // it, and the next zoom would be blocked.
        isFieldPlaying = false;
        bool check = false;
        if (HasTarget) {
            iscollider = true;
            check = true;
        } else if (!MobileTouchInput::GetButton(MobileTouchInput::kShoot)) {
            iscollider = false;
            check = true;
        }
        if (check && Snipertime >= 0.2f) {
            ToAttack();
            isopenSniper = false;
            HasTarget = false;
        }
        if (cam && cam->fieldOfView() != kNormalFieldOfView) {
            EventManager::Broadcast<UIButtonEvent::ShowSniperImage>(false);
            cam->setFieldOfView(kNormalFieldOfView);
            Snipertime = 0.0f;
        }
    }
    // hp is tested before the division to keep a zero out of it. An enemy with no health left is
    // not shown.
    if (target && target->hp > 0.0f && target->m_hp / target->hp > 0.0f)
        if (BattleScreen* ui = BattleScreen::of(world())) ui->HpShow(target, hit.distance, false, true);
}

void PlayerCon::DoFieldOfView() {
    engine::Camera* cam = camera.get();
    if (!cam) return;
    // Set before the tween starts and cleared when it completes, which keeps SniperShot from
    // launching a second zoom in between.
    isFieldPlaying = true;
    engine::Handle<PlayerCon> self(this);
    Fieldtween = engine::Tweens::of(world()).fieldOfView(*cam, kZoomFieldOfView, 0.04f);
    Fieldtween.onComplete([self] {
        if (PlayerCon* con = self.get()) con->isFieldPlaying = false;
        EventManager::Broadcast<UIButtonEvent::ShowSniperImage>(true);
    });
}

// Brings an angle into the range above -180 up to and including 180: 350 becomes -10, and -180
// becomes 180.
float PlayerCon::NormalizeAngle(float angleDegrees) {
    while (angleDegrees > 180.0f) angleDegrees -= 360.0f;
    while (angleDegrees <= -180.0f) angleDegrees += 360.0f;
    return angleDegrees;
}

// Turns the view by a swipe. The stored angles are normalised before clamping, since 350 means -10
// and would otherwise be pushed to the positive limit. y is subtracted, so a positive y lowers the
// pitch angle.
void PlayerCon::Swip(float x, float y) {
    _Cmaear_X = std::clamp(NormalizeAngle(_Cmaear_X) + x, -kViewLimitDegrees, kViewLimitDegrees);
    _Cmaear_Y = std::clamp(NormalizeAngle(_Cmaear_Y) - y, -kViewLimitDegrees, kViewLimitDegrees);
    const engine::Vector3 angles(_Cmaear_Y, _Cmaear_X, 0.0f);
    // Camera and pivot receive the same absolute angles, which keeps them aligned and replaces
    // recoil offsets added to either.
    if (engine::Camera* cam = camera.get()) cam->transform().setLocalEulerAngles(angles);
    if (engine::Transform* pivot = RotateTrans.get()) pivot->setLocalEulerAngles(angles);
}
