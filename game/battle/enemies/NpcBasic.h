#pragma once
// NpcBasic: the base of every enemy; the battle reaches enemies only through it. The gun kit needs
// its hit points (for the sniper's health bar) and Damge, through which each shot's damage
// arrives. The enemy classes override Damge with the head-shot factor, hit reactions and death;
// this base only takes the damage off its hit points, which is what a firing-range dummy needs.
//
// The set-up an enemy gets from its wave (m_Start: components, bones, grenade, attack strength,
// hit points), the weapon fitting by role, the grenade's flight, the drone carrier's exit and the
// body's visibility reports live here too, so the enemy classes only add behaviour.
//
// Lifetime: the wave calls m_Start at registration (the enemy ends hidden), Open when the wave
// opens; everything kept across frames is a handle, null once its object is gone.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/visual/VisibilityListener.h"
#include "game/battle/enemies/ClassEnumNpc.h"
#include "game/battle/enemies/NpcTranfrom.h"
#include "game/core/data/ClassEnumBulletType.h"
#include "game/core/data/SceneData.h"

namespace engine {
class Animation;
class AudioSource;
class CapsuleCollider;
class Object;
class ParticleSystem;
class SphereCollider;
class SpriteRenderer;
class Template;
class Transform;
}  // namespace engine
class Resource;
class Wave;

class NpcBasic : public engine::Component, public engine::AnimationEventReceiver, public engine::VisibilityListener {
    ENGINE_COMPONENT(NpcBasic)
public:
    template <class F>
    static void describe(F& f) {
        f.field("hp", &NpcBasic::hp);
        f.field("m_hp", &NpcBasic::m_hp);
        f.field("movePosList", &NpcBasic::movePosList);
        f.field("NpcType", &NpcBasic::NpcType);
        f.field("IsfragOut", &NpcBasic::IsfragOut);
    }

    // ---- Virtual operations, in the order every enemy class keeps them ------------------------
    virtual void Junmp(const ClassEnum::MovePosData&, ClassEnum::AniType) {}     // nothing calls it
    virtual void ExitUpdate(const ClassEnum::MovePosData&, const std::string&) {}  // nothing calls it
    virtual void Dunxia(float, const std::string&) {}                           // nothing calls it
    virtual void HitMove() {}
    virtual void Attack() {}
    // One hit: `tag` is the tag of the collider that was hit ("Head" for a head shot), `damage`
    // the shot's damage after critical hits, `point` the world point of the hit.
    virtual void Damge(const std::string& tag, float damage, const engine::Vector3& point);
    // Ends the move and turn tweens without completing them; the attack flag is left alone.
    virtual void Stop();
    virtual void Die(const std::string&) {}
    virtual void Open() {}

    // ---- Set-up, called by the enemy's wave at registration ---------------------------------
    void m_Start();
    void OnGetCommpont();
    // The weapon model by role, when the wave opens.
    void WeaponEquipRoot();
    // The grenade's flight, started by the animation event at half the throw clip.
    void ShouLeiMove(float damage);
    // A drone carrier leaves the battle when its drone is destroyed (damage <= 0).
    void Weapon(float damage);
    // The drone's bobbing breathes the ground shadow: to 0.5 (IsScale) or 0.35 over `time` s.
    void ScaleShadow(bool IsScale, float time);

    float GetHp() const { return hp > 0.0f ? m_hp / hp : 0.0f; }  // health fraction for the bar
    float GetMhp() const { return m_hp; }
    float GetDamage() const { return damage; }

    // ---- Data ---------------------------------------------------------------------------------
    std::vector<engine::Handle<NpcTranfrom>> movePosList;  // the route, in walking order
    float firingRate = 0.0f;                               // attack timer, seconds
    engine::Handle<engine::Animation> animation;
    engine::Handle<engine::CapsuleCollider> BoxCollider;   // body collider
    engine::Handle<engine::SphereCollider> HeadBoxCollider;
    engine::Handle<engine::ParticleSystem> ShotEffects;    // muzzle flash of shield and drone carriers
    engine::Handle<engine::AudioSource> AudioSource;       // the enemy's shot sound
    engine::Handle<engine::SpriteRenderer> shadowSprite;
    engine::Tween RunWalkTween;                            // move, dodge or wait; active = busy
    ClassEnum::NPCData nPCData;
    engine::Handle<Wave> m_Wave;
    engine::Handle<engine::Transform> bulletPos;
    float bulletSpeedTime = 0.05f;
    ClassEnum::NpcType NpcType = ClassEnum::NpcType::Common;
    bool IsfragOut = false;
    float hp = 100.0f;    // full hit points
    float m_hp = 100.0f;  // hit points left
    bool isDie = false;
    bool IsMoveOver = false;
    int index = 0;  // waypoint being walked to
    engine::Handle<engine::Transform> shoulei;  // the grenade, held in the right hand
    engine::Handle<engine::Transform> LatfTran;  // right-hand bone "Bone001"
    engine::Handle<engine::Transform> RTran;     // left hand; not read
    engine::Handle<engine::Transform> boneRoot;  // second child; not read
    engine::Handle<engine::Object> DefaultAK47;
    engine::Handle<engine::Object> weapon;       // fitted shield, launcher or drone
    engine::Handle<engine::ParticleSystem> yanwu;
    ClassEnum::WeaponType weaponType = ClassEnum::WeaponType::One;
    ClassEnum::BulletType BulletType = ClassEnum::BulletType::Bullet;
    engine::Tween rotateTween;
    std::vector<engine::Vector3> FlashVecs;  // dodge points, world
    engine::Handle<NpcTranfrom> m_movePosData;
    float cd = 0.0f;      // elite cool-down, seconds
    float damage = 0.0f;  // elite shot damage
    engine::Handle<engine::ParticleSystem> _par;  // gold effect of Gold levels
    ::SceneData SceneData;  // the current level's row (empty when the table has none)
    bool IsAttack = false;

    // What the last kHitRecord hits were, oldest first (a dummy's record, read by tests and the
    // firing range).
    static constexpr std::size_t kHitRecord = 256;
    struct Hit {
        std::string tag;
        float damage = 0.0f;
        engine::Vector3 point{0.0f};
        double time = 0.0;  // scaled world time of the hit
    };
    std::vector<Hit> hits;

    // The body (any renderer on this object or below it, a carrier's drone included) came into
    // (true) or left (false) every camera's view: the wave manager's view list follows it.
    void bodySeen(bool seen);
    bool seenByCamera() const { return seen_; }

    // The current level and the difficulty factor, from the game manager (level 0 and factor 1
    // without one, as on a firing range).
    static int sceneIndex();
    static float difficulty();

protected:
    void onAnimationEvent(const std::string& function, const engine::AnimationEventArg& arg) override;
    // The enemy sits on the root of its model; the renderers are on the body's parts below it,
    // some hidden (a drone carrier's body), so it hears them all as one.
    bool hearsDescendantRenderers() const override { return true; }
    void onBecameVisible() override { bodySeen(true); }
    void onBecameInvisible() override { bodySeen(false); }
    // Hides (or shows) every renderer under `root` while leaving objects and components running.
    static void showRenderers(engine::Object& root, bool shown);
    // The outfit of this enemy's role ("Outfit_Elite", "Outfit_Rocket", "Outfit_Shield",
    // "Outfit_Thrower"; none for a common enemy, a drone's carrier or a gold runner), empty
    // when there is none.
    std::string outfitName() const;
    // Puts the role's outfit on: each top-level child of the outfit goes onto the body part of the
    // same name ("Torso", "Head"). Called first by WeaponEquipRoot, once the wave gave the roles.
    void dressForRole(Resource* resource);
    // WeaponEquipRoot's cases. fitWeapon places a copy of `model` under `parent` (local position,
    // Euler angles, uniform scale) as the enemy's `weapon`; null, logged, without a model or
    // parent. The shield goes in the hand and the rifle fires on; the rocket launcher replaces the
    // rifle and fires from its own muzzle; the drone flies above the hidden body and fires for it.
    engine::Object* fitWeapon(const std::shared_ptr<const engine::Template>& model, engine::Transform* parent,
                              engine::Vector3 position, engine::Vector3 euler, float scale);
    void equipShield(Resource* resource, engine::Transform* hand, engine::Transform* rifleMuzzle);
    void equipRocketLauncher(Resource* resource, engine::Transform* hand, engine::Transform* rifle);
    void equipDrone(Resource* resource);

    bool seen_ = false;
    bool dressed_ = false;  // the role's outfit is on (a wave opened again must not add a second)
};
