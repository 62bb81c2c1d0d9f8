#pragma once
// PlayerCon: the gun controller of a battle scene, one component on the player's rig, reached
// through PlayerCon::_instance. It loads the two carried guns (statistics, models, fire points,
// muzzle flashes and light, shake profile), aims every physics step through the screen centre,
// turns the held fire button into shots, flies the tracers that deal the damage on arrival, and
// reloads, swaps and changes guns. It owns the player's state machine.
//
// Rig layout (scene values): the rig object carries PlayerCon; `camera` is the player camera
// (tagged main) and `RotateTrans` the turning pivot whose child "GunPosition" (path
// "Rotate/GunPosition" below the rig) holds the gun models. The camera and the pivot turn
// together; the camera is not a child of the pivot.
//
// Order of work: created (guns loaded, machine built), started (aim limit, listeners, "Shoot"
// released), each physics step the aim step, destroyed (listeners removed, "Shoot" released).
// Shots, reloads and changes are timed routines of this component, resumed once per frame on
// scaled time, so a paused game holds them.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <any>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/visual/Camera.h"
#include "game/battle/hero/ClassEnumHeroData.h"
#include "game/battle/gun/FSMSystem.h"
#include "game/battle/gun/StateID.h"
#include "game/core/data/GunData.h"

namespace engine {
class Animator;
class Light;
class Object;
class ParticleSystem;
class Transform;
}  // namespace engine
struct PlayerInfo;
class NpcBasic;
namespace Skill {
class SkillBasic;
}

class PlayerCon final : public engine::Component {
    ENGINE_COMPONENT(PlayerCon)
public:
    template <class F>
    static void describe(F& f) {
        f.field("camera", &PlayerCon::camera);
        f.field("RotateTrans", &PlayerCon::RotateTrans);
    }

    static PlayerCon* _instance;

    // ---- Set-up and loading --------------------------------------------------------------------
    // Loads gun `GunId` (0: the saved main gun) and the saved second gun; `IsTryOut` computes the
    // first at level 50 and gives it the bright muzzle colour.
    void HeroWeaponInfo(int GunId, bool IsTryOut);
    // A Hero level starts (the body's Hero set-up calls it): takes the instant-kill skill when
    // the run has it, and loads the guns again when the run has the damage skill.
    void HeroCurData();
    // Keeps the run's instant-kill skill in SeckillSkillBasic the first time it is held, and
    // fixes its interval.
    void GetSeckillBasic();
    void Init();
    void ShakeInit(const GunData& gunData);
    void GetNewBulletPo(engine::Transform* tf, int num, bool needChange);
    engine::Color GetGunColor(engine::Color color, engine::Color color1) const;
    // The aim limit from the saved sensitivity: (Sensitivity div 10) x 2 + 4.
    void SetLimit();
    float GetDamage() const { return Gundamage; }
    void GetDamage(float value) { Gundamage = value; }
    // What enemies aim at: the escort figures on an escort level, else the rig itself.
    engine::Transform* GetShotTran() const;
    // Sets the fire point of the next tracer (BulletPos); nothing calls it.
    void GetButtlePos(engine::Transform* value) { BulletPos = value; }

    // ---- Firing ------------------------------------------------------------------------------
    void ToAttack();
    // Forwards to ToAttack whatever `down` says; no control calls it (the aim step asks ToAttack).
    void DoFire(bool down);
    void Fire();
    void ToDamage(const engine::RaycastHit& hit);
    void BulletFly(engine::Transform* tt, const engine::RaycastHit& ray, int num, NpcBasic* npcBasic, bool needDamage);
    void CameraShake();
    void gunRecover(engine::Object* go, engine::Vector3 Pos, engine::Vector3 rota);
    void StopRecover();
    void CamearShakePos();

    // ---- Aim and input -----------------------------------------------------------------------
    void Swip(float x, float y);
    void NewPlayerRotate();
    void NewPlayerRotate_Hard();
    void RayCon();
    void SniperShot(bool isDown);
    void DoFieldOfView();
    void CollocationRoData(float) {}
    static float NormalizeAngle(float angleDegrees);
    // Copies the camera's local angles into the view angles (_Cmaear_Y pitch, _Cmaear_X yaw).
    void Info();
    // Older turning kept beside the aim step, which nothing calls: a drag between two pad points
    // (`star` where it began, `last` where it is), clamped per step and at the view's edges.
    void SetRotate(engine::Vector3 star, engine::Vector3 last);
    // Tweens EulerXAdd back to 0 over 0.3 s and starts "waitToRecoverTranEuler"; nothing when
    // EulerXAdd is 0. Nothing calls it.
    void RecoverTranEuler();
    // Starts the timed routine "waitToLetTransRotate": 0.02 s on, adds `vector3` to the local
    // angles of RotateTrans. Nothing calls it.
    void waitToLetTransRotate(engine::Vector3 vector3);
    // Starts the timed routine "waitToFreshSniperHp", which waits 0.02 s four times and does
    // nothing else (the scope's health refresh it stood for is done by SniperShot). Nothing calls it.
    void waitToFreshSniperHp(NpcBasic* npcBasic);

    // ---- Reload, swap, change, revive ------------------------------------------------------------
    void ToHuandan();
    void HuanDan();
    void OnClickHuandanButton(const std::any& data);
    void OnClickSwappedGunsButton(const std::any& data);
    void TryOutNewWeapons(int GunID);
    void Isresurgence(bool isresurgence);
    void ToDead();
    void ToIdle();
    void ToRun();
    void CutGunAni(Transition tranId);
    void CutAni();
    void RecoverInitialState();
    // A toggle between the two carried guns through WaitChangeWeapon (kept beside the swap of
    // OnClickSwappedGunsButton, which is what the controls use); nothing calls it.
    void cutgun();
    // Stops a running reload, lowers the gun in hand and (re)starts "waitToChangeWeapon" with `dd`.
    void WaitChangeWeapon(const GunData& dd);
    // Resets every gun trigger of the gun in hand (idle, reload, fire, lower, raise, run).
    void ClearAllTrigger();

    // ---- Fields (the controller's state; public for the states, the battle screen and tests) ----
    bool isRun = false;
    bool isDead = false;
    engine::Handle<engine::Camera> camera;
    engine::Handle<engine::Transform> RotateTrans;
    engine::Handle<engine::Transform> ShotTran;  // set when the controller starts; none: the rig
    std::vector<engine::Handle<engine::Object>> GunPool;  // [0] the gun in hand, [1] the second gun
    bool isDetectionNPC = false;
    engine::RaycastHit hit;   // the last aim-ray result; no collider when it missed
    bool iscollider = false;
    GunData _gundata;
    int mainId = 0;
    int subId = 0;
    int NextChangeId = 2;
    bool isTouchDown = false;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Transform> gunPosition;
    engine::Handle<engine::Transform> BulletPos;
    std::vector<engine::Handle<engine::Transform>> BulletPosPool;
    std::unique_ptr<FSMSystem> fsm;
    std::vector<engine::Handle<engine::ParticleSystem>> FireEffectList;
    engine::Handle<engine::Light> pointLight;
    engine::Vector3 InitGunPos{0.0f};
    engine::Vector3 InitGunRotate{0.0f};
    engine::Handle<engine::Object> gunObj;
    // The save store's live record as of the last call that reached it (record()); null without a
    // store. Valid for that call only: the store may be made again.
    ::PlayerInfo* playerInfo = nullptr;
    float Gundamage = 0.0f;
    int Gunbullet = 0;
    int ShowGunbullet = 0;
    ClassEnum::HeroData* heroData = nullptr;
    // The run's instant-kill skill once taken; owned by Skill::SkillMananger, whose run outlives
    // this battle scene.
    Skill::SkillBasic* SeckillSkillBasic = nullptr;
    engine::Handle<engine::Object> WaitDesWeaponobj;
    engine::Handle<engine::Animator> waiitani;
    bool isTryOutGun = false;
    float AddShakeRange = 0.1f;
    float CameraShakeA = 0.2f;
    float ShakeReduceTime = 0.2f;
    float YmoveLimit = 0.15f;
    int SmallRange = 1;
    int FireTime = 0;
    bool HasTarget = false;
    float Snipertime = 0.0f;
    bool isopenSniper = false;
    engine::Tween Fieldtween;
    bool isFieldPlaying = false;
    bool iscollider2 = false;
    Transition _waitSate = Transition::NullTransition;
    Transition _currState = Transition::NullTransition;
    bool isHuanDan = false;
    bool isShotgunHuanDan = false;
    std::array<engine::Handle<engine::Object>, 5> transforms;
    engine::Vector3 rayPoint{0.0f};
    float distance = 0.0f;
    float cirt = 1.0f;
    float ran = 0.0f;
    engine::Vector3 StartPos{0.0f};  // SetRotate: 0.45 of the way from the drag's start to its end
    engine::Vector3 vector{0.0f};    // the same point, kept twice as the older turning did
    float reduceY = 0.0f;            // SetRotate: the last pitch step, degrees
    float reduceX = 0.0f;            // SetRotate: the last yaw step, degrees
    float Xrotate = 0.0f;            // SetRotate: the camera's local x angle at the last step
    float Yrotate = 0.0f;            // SetRotate: the camera's local y angle at the last step
    float EulerXAdd = 0.0f;          // pitch still to give back by RecoverTranEuler, degrees
    engine::Tween EulerTween;        // RecoverTranEuler's tween of EulerXAdd
    float limit = 4.5f;
    float currlimit = 4.5f;
    float _Cmaear_X = 0.0f;
    float _Cmaear_Y = 0.0f;
    bool CanChange = true;
    bool isFire = false;
    float addnum = 0.0f;
    float ranx = 0.0f;
    float rany = 0.0f;
    std::int64_t shakeTime = 20;
    int index = 1;

    // Trigger names of the gun animators.
    static constexpr const char* tri_Daiji = "Tri_Daiji";
    static constexpr const char* tri_Kaiqiang = "Tri_Kaiqiang";
    static constexpr const char* tri_Huandan = "Tri_Huandan";
    static constexpr const char* tri_Fangxiaqiang = "Tri_Fangxiaqiang";
    static constexpr const char* tri_Taiqiqiangs = "Tri_Taiqiqiang";
    static constexpr const char* tri_Run = "Tri_Run";
    static constexpr const char* tri_HuandanStart = "Tri_HuandanStart";
    static constexpr const char* tri_HuandanEnd = "Tri_HuandanEnd";

    // Constants of the aim and the shot.
    static constexpr int kAimLayerMask = 256;  // layer 8 only
    // The collider name of a drone's flying part: the aim shows the drone's own bar over it.
    static constexpr const char* kDroneColliderName = "无人机";
    static constexpr float kAimRayLength = 100000.0f;
    static constexpr float kNormalFieldOfView = 45.0f;
    static constexpr float kZoomFieldOfView = 10.0f;
    static constexpr float kViewLimitDegrees = 70.0f;
    static constexpr float kTracerHitSeconds = 0.07f;
    static constexpr float kInstantKillFactor = 101.0f;
    static constexpr float kTracerMissSeconds = 1.0f;
    static constexpr float kMissDistance = 2000.0f;
    // A wait on a gun animator state gives up this long after the state's clip would have ended,
    // so a state the animator never reaches (a missing clip or trigger) can't hang the gun.
    static constexpr double kAnimatorWaitSlackSeconds = 0.5;

protected:
    void onCreated() override;
    void onStarted() override;
    void onFixedUpdate() override;
    void onDestroyed() override;

private:
    // Looks the save record up again (saveRecord) into playerInfo and returns it; every use of
    // the record in this class goes through it.
    ::PlayerInfo* record();
    bool heroMode() const;
    bool isSniper() const { return _gundata.gunProp == GunProp::sniper; }
    bool isShotgun() const { return _gundata.gunProp == GunProp::shotgun; }
    bool reloadRunning() const { return isHuanDan || isShotgunHuanDan; }
    bool rotateAllowed() const;
    engine::Camera* mainCamera() const;
    // Casts the centre ray into `hit`; true on a hit.
    bool castCentreRay();
    engine::Animator* firstShownAnimator() const;
    void showBullets();
    engine::Routine waitToFire();
    engine::Routine waitToDownY(float y);
    engine::Routine stopCameraShake();
    engine::Routine waitToCloseLight();
    engine::Routine waitToHuanDan();
    engine::Routine shotgunWaitToHuanDan();
    // Shows the pooled model of `type` as the gun in hand and starts its raise clip.
    void raisePooledGun(GunType type);
    engine::Routine newToChangeWeapon(GunData dd);
    engine::Routine playerResurgence();
    engine::Routine waitToChangeWeapon(GunData dd);
    engine::Routine letTransRotate(engine::Vector3 vector3);
    engine::Routine waitToRecoverTranEuler();
    engine::Routine freshSniperHp(engine::Handle<NpcBasic> npcBasic);
    // Waits until `animator` shows `state` at `normalized` or more (`strictlyAbove`: more than),
    // giving up (with one log line) after the state's clip length + kAnimatorWaitSlackSeconds.
    engine::Routine waitForState(engine::Handle<engine::Animator> animator, std::string state, float normalized,
                                 bool strictlyAbove = false);
    static bool stateReached(const engine::Animator* a, const std::string& state, float normalized, bool strictlyAbove);
    void damageStep(engine::RaycastHit ray, engine::Handle<NpcBasic> npc, bool needDamage);
    void releaseShoot();

    bool canTurnWithoutManager_ = true;  // SetPlayerCamearRo when no game manager runs (tests)
    engine::Tween gunRecoverRotate_, gunRecoverMove_, fovTween_, shakePosTween_;
};
