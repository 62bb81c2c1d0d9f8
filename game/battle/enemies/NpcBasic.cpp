/*
 * Prepares an enemy, arms it by role and carries the behaviour its subclasses share. m_Start
 * gathers components, bones, clips and the grenade through OnGetCommpont, reads hit points from
 * the level table and leaves the object inactive; WeaponEquipRoot later turns weaponType,
 * IsfragOut and NpcType into an outfit, a weapon and a muzzle in bulletPos. OnGetCommpont resets
 * weaponType to One, so a role has to be assigned between those two calls. Stop and Weapon change
 * the tweens and flags that the combat code tests each frame.
 */
#include "game/battle/enemies/NpcBasic.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Renderer.h"
#include "engine/visual/SpriteRenderer.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/battle/enemies/Weapon.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/resources/Resource.h"
#include "game/core/save/SaveManangr.h"

namespace {

// Path below the model root to the bone that holds the rifle, shield, launcher and grenade. Its
// last part, "Bone001", is also the name findBone falls back to.
constexpr const char* kRightHand =
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 R Clavicle/Bip001 R UpperArm/"
    "Bip001 R Forearm/Bip001 R Hand/Bone001";
constexpr const char* kLeftHand =
    "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 L Clavicle/Bip001 L UpperArm/"
    "Bip001 L Forearm/Bip001 L Hand";

// The bone at `path` below `root`, else the nearest one named after the path's last part (a
// skeleton laid out with fewer or more in-between bones still finds its hand).
engine::Transform* findBone(const engine::Transform& root, std::string_view path) {
    // The exact path goes first, because a search by name alone could stop at a different bone
    // with the same name.
    if (engine::Transform* t = root.find(path)) return t;
    // For kLeftHand the fallback name is "Bip001 L Hand"; a path without a slash is searched for
    // as it stands.
    const std::size_t cut = path.rfind('/');
    return root.findDeep(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

int NpcBasic::sceneIndex() { return GameMananger::Instance ? GameMananger::Instance->GetSceneIndex() : 0; }
float NpcBasic::difficulty() { return GameMananger::Instance ? GameMananger::Instance->InitDiff : 1.0f; }

void NpcBasic::Damge(const std::string& tag, float damage, const engine::Vector3& point) {
    // Hit points may drop below zero here and nothing dies, so a dummy goes on recording hits
    // after they are used up.
    m_hp -= damage;
    // Dropping the oldest entry before adding the new one keeps the record at 256 entries or
    // fewer.
    if (hits.size() >= kHitRecord) hits.erase(hits.begin());
    hits.push_back({tag, damage, point, time().time});
}

void NpcBasic::Stop() {
    // A killed tween does not run its completion, so a pending wait can no longer start the
    // attack. Clearing the handle also ends the busy mark that HitMove tests.
    RunWalkTween.kill();
    RunWalkTween = {};
    rotateTween.kill();
    rotateTween = {};
}

void NpcBasic::m_Start() {
    OnGetCommpont();
    const int s = sceneIndex();
    const ::PlayerInfo* record = saveRecord(world());
    // With a saved wave of 10, level 3 is below 10 / 2 and takes row 10, while level 5 keeps its
    // own row. Without a save w is 0 and the level's own row applies.
    const int w = record ? record->wave : 0;
    // A level replayed far below the player's progress gets the progress level's hit points.
    const ::SceneData* row = Data::GetSceneData(s < w / 2 ? w : s);
    // Without a table row the enemy keeps the hp it was set up with. Difficulty does not enter
    // here; it scales only the attack strength in OnGetCommpont.
    hp = m_hp = row ? row->Hp : hp;
    index = 0;
    bulletSpeedTime = 0.05f;
    object().setActive(false);
}

// Run this once per enemy: each run adds another audio source and another grenade. It also puts
// the role back to One and the projectile to Bullet, so roles given earlier are lost.
void NpcBasic::OnGetCommpont() {
    weaponType = ClassEnum::WeaponType::One;
    BulletType = ClassEnum::BulletType::Bullet;
    engine::Transform& self = transform();
    boneRoot = self.childCount() > 1 ? self.child(1) : nullptr;
    Resource* resource = Resource::Get();

    engine::AudioSource* source = object().addComponent<engine::AudioSource>();
    source->playOnAwake = false;
    source->spatialBlend = 1.0f;
    if (resource) source->clip = resource->Npcshot;
    AudioSource = source;

    LatfTran = findBone(self, kRightHand);
    RTran = findBone(self, kLeftHand);
    // A missing hand bone is logged but does not stop the set-up. No grenade is made then, and
    // ShouLeiMove returns at once on the null handle.
    if (!LatfTran.get()) engine::log::error("NpcBasic: " + object().name() + " has no right-hand bone \"Bone001\"");

    if (resource && resource->shoulei && LatfTran.get()) {
        engine::Object* grenade = world().instantiate(resource->shoulei->root(), LatfTran.get());
        grenade->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
        shoulei = &grenade->transform();
        if (engine::Transform* smoke = grenade->transform().find("烟雾弹"))
            yanwu = smoke->object().getComponent<engine::ParticleSystem>();
        // The grenade waits hidden in the hand until Attack shows it for a thrower.
        grenade->setActive(false);
    }

    engine::Animation* anim = object().getComponent<engine::Animation>();
    if (anim && resource)
        for (const auto& clip : resource->animationClips)
            if (clip) {
                // Clips are registered under the part after the last slash, so one named
                // "Npc/Idel" answers to play("Idel"). Two clips with the same last part would
                // share one name.
                const std::string& path = clip->name();
                anim->addClip(clip, path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1));
            }
    animation = anim;

    BoxCollider = object().getComponent<engine::CapsuleCollider>();
    engine::SphereCollider* head = object().getComponentInChildren<engine::SphereCollider>(true);
    if (head) head->isTrigger = false;
    HeadBoxCollider = head;

    const ::SceneData* row = Data::GetSceneData(sceneIndex());
    // A row attack of 50 at difficulty 1.2 gives 60, of which CommonHit passes a tenth, 6, with
    // each shot. Without a row the strength is 0.
    nPCData = ClassEnum::NPCData((row ? row->Attack : 0.0f) * difficulty(), 0.5f);
    isDie = false;
    // The wave is looked up on the direct parent only, so the enemy must already sit right under
    // its Wave object.
    if (engine::Object* parent = object().parent()) m_Wave = parent->getComponent<::Wave>();
    if (BoxCollider.get()) BoxCollider->setEnabled(true);
    SceneData = row ? *row : ::SceneData{};
}

void NpcBasic::showRenderers(engine::Object& root, bool shown) {
    for (engine::Renderer* r : root.getComponentsInChildren<engine::Renderer>(true)) r->setEnabled(shown);
}

// Turns visibility reports into list changes on a transition only, so a repeated report adds no
// second entry. The flag is stored before the early return, which keeps seenByCamera current for
// dead enemies too.
void NpcBasic::bodySeen(bool seen) {
    const bool before = seen_;
    seen_ = seen;
    WaveMnanger* waves = WaveMnanger::_instance;
    // A dead or disabled enemy has left the target lists for good; its corpse in view must not
    // hold the off-screen pointer back.
    if (!waves || isDie) return;
    if (!before && seen) waves->AddTrgetObjviewtargetList(&transform());
    if (before && !seen) waves->RemoveViewList(&transform());
}

// The weapon role outranks the grenade, and the grenade outranks the rank: an Elite with a rocket
// launcher gets "Outfit_Rocket", an Elite thrower "Outfit_Thrower".
std::string NpcBasic::outfitName() const {
    switch (weaponType) {
    case ClassEnum::WeaponType::Huojian: return "Outfit_Rocket";
    case ClassEnum::WeaponType::DunPai: return "Outfit_Shield";
    case ClassEnum::WeaponType::UAV:
    case ClassEnum::WeaponType::Gold: return {};
    case ClassEnum::WeaponType::One: break;
    }
    if (IsfragOut) return "Outfit_Thrower";
    return NpcType == ClassEnum::NpcType::Elite ? "Outfit_Elite" : std::string();
}

void NpcBasic::dressForRole(Resource* resource) {
    const std::string name = outfitName();
    // A holder without outfits (a test's bare one) dresses nobody.
    if (name.empty() || !resource || resource->roleOutfits.empty() || dressed_) return;
    for (const auto& outfit : resource->roleOutfits) {
        if (!outfit || outfit->root().name() != name) continue;
        for (const auto& piece : outfit->root().children())
            if (engine::Transform* part = transform().findDeep(piece->name())) world().instantiate(*piece, part);
            else engine::log::warning("NpcBasic: " + object().name() + " has no part \"" + piece->name() + "\" for " + name);
        // Set even if some pieces found no body part; those were logged and are not tried again at
        // the next opening.
        dressed_ = true;
        return;
    }
    engine::log::warning("NpcBasic: no outfit " + name + " among the resource's role outfits");
}

// Reads the role fields, so they must be final by now. The rifle is looked up for every role,
// since shield carriers fire it and launcher carriers have to hide it.
void NpcBasic::WeaponEquipRoot() {
    Resource* resource = Resource::Get();
    dressForRole(resource);
    engine::Transform& self = transform();
    engine::Transform* rifle = self.findDeep("Bone001/AK47");
    DefaultAK47 = rifle ? &rifle->object() : nullptr;
    // The material is drawn from the first three, so a shorter list leaves the rifle as the model
    // has it.
    if (rifle && resource && resource->_Gunmaterials.size() >= 3)
        if (engine::Renderer* r = rifle->object().getComponentInChildren<engine::Renderer>(true))
            r->setSharedMaterial(resource->_Gunmaterials[static_cast<std::size_t>(engine::random::range(0, 3))]);
    engine::Transform* hand = self.findDeep("Bone001");
    // A null muzzle is tolerated: BulletMove then starts the shot from the enemy's own transform.
    engine::Transform* rifleMuzzle = rifle ? rifle->find("BulletPos") : nullptr;
    if (!rifle) engine::log::error("NpcBasic: " + object().name() + " has no rifle \"Bone001/AK47\"");

    switch (weaponType) {
    case ClassEnum::WeaponType::One:
        bulletPos = rifleMuzzle;
        break;
    case ClassEnum::WeaponType::DunPai:
        equipShield(resource, hand, rifleMuzzle);
        break;
    case ClassEnum::WeaponType::Huojian:
        equipRocketLauncher(resource, hand, rifle);
        break;
    case ClassEnum::WeaponType::UAV:
        equipDrone(resource);
        break;
    case ClassEnum::WeaponType::Gold:
        break;
    }
}

engine::Object* NpcBasic::fitWeapon(const std::shared_ptr<const engine::Template>& model, engine::Transform* parent,
                                    engine::Vector3 position, engine::Vector3 euler, float scale) {
    if (!model || !parent) {
        engine::log::error("NpcBasic: no model or parent for the weapon role of " + object().name());
        return nullptr;
    }
    // The pose is set after parenting because position, angles and scale are relative to the
    // parent, usually the hand bone. The weapon handle changes only once a copy exists.
    engine::Object* made = world().instantiate(model->root(), parent);
    made->transform().setLocalPosition(position);
    made->transform().setLocalEulerAngles(euler);
    made->transform().setLocalScale(engine::Vector3(scale));
    weapon = made;
    return made;
}

void NpcBasic::equipShield(Resource* resource, engine::Transform* hand, engine::Transform* rifleMuzzle) {
    fitWeapon(resource ? resource->dunpai : nullptr, hand, {-0.066f, -0.452f, -0.076f}, {-21.0f, -83.0f, 351.0f}, 0.6f);
    bulletPos = rifleMuzzle;
    if (rifleMuzzle)
        if (engine::Transform* flash = rifleMuzzle->find("MuzzleFlashEffect"))
            ShotEffects = flash->object().getComponent<engine::ParticleSystem>();
}

void NpcBasic::equipRocketLauncher(Resource* resource, engine::Transform* hand, engine::Transform* rifle) {
    engine::Object* launcher =
        fitWeapon(resource ? resource->huojian : nullptr, hand, {-0.185f, -0.213f, 0.006f}, {209.0f, 91.0f, 92.0f}, 7.0f);
    bulletPos = launcher ? launcher->transform().find("BulletPos") : nullptr;
    // The wait in Attack shows the rifle again only for role One, so it does not bring it back
    // beside the launcher.
    if (rifle) rifle->object().setActive(false);
}

void NpcBasic::equipDrone(Resource* resource) {
    // The body is hidden by its renderers, not by deactivating its objects: the skeleton also
    // carries the animation targets and the head collider's marker, and the carrier's own
    // routines and events must go on while it fights through its drone.
    showRenderers(object(), false);
    // The drone is created after the renderers were switched off. The other way round,
    // showRenderers would hide the drone as well, as it hangs below the same object.
    engine::Object* drone =
        fitWeapon(resource ? resource->wurenji : nullptr, &transform(), {0.0f, 2.5f, 0.0f}, {0.0f, 0.0f, 0.0f}, 2.0f);
    if (drone) {
        bulletPos = drone->transform().find("无人机/Mesh/BulletPos");
        if (engine::Transform* flying = drone->transform().find("无人机"))
            if (::Weapon* w = flying->object().getComponent<::Weapon>()) w->IsFily = true;
        if (engine::Transform* flash = drone->transform().find("无人机/Mesh/MuzzleFlashEffect"))
            ShotEffects = flash->object().getComponent<engine::ParticleSystem>();
    }
    if (BoxCollider.get()) BoxCollider->setEnabled(false);
    // The head goes with the body: a hidden carrier must not be shot through its head.
    if (HeadBoxCollider.get()) HeadBoxCollider->setEnabled(false);
}

void NpcBasic::onAnimationEvent(const std::string& function, const engine::AnimationEventArg& arg) {
    if (function == "ShouLeiMove") ShouLeiMove(arg.floatValue);
}

// Sends the grenade from the hand to the player in 0.4 s. X and Z run the whole time, while Y
// takes 0.1 s to the target height and 0.3 s to one unit below it, so all axes end together. The
// argument is not used.
void NpcBasic::ShouLeiMove(float) {
    engine::Transform* grenade = shoulei.get();
    if (!grenade) return;
    // The level root: the nearest ancestor named "StartLoad", else the top of the tree.
    engine::Transform* root = transform().parent();
    for (engine::Transform* t = root; t; t = t->parent()) {
        root = t;
        if (t->object().name() == "StartLoad") break;
    }
    // Under the level root the grenade no longer follows the moving hand; keeping the world
    // position makes the flight start where the hand was.
    grenade->setParent(root, true);
    grenade->setLocalEulerAngles({0.0f, 0.0f, 0.0f});
    // Without a player the target is the grenade's own position, so it just sinks by one unit.
    engine::Vector3 target = grenade->position();
    if (PlayerCon::_instance) target = PlayerCon::_instance->GetShotTran()->position();
    auto& tweens = engine::Tweens::of(world());
    tweens.moveX(*grenade, target.x, 0.4f).setEase(engine::Ease::Linear);
    tweens.moveZ(*grenade, target.z, 0.4f).setEase(engine::Ease::Linear);
    // The enemy may be destroyed during the flight, so the callbacks reach it through a handle and
    // use the world pointer taken here. The grenade itself now hangs outside the enemy.
    engine::Handle<NpcBasic> self(this);
    engine::World* w = &world();
    tweens.moveY(*grenade, target.y, 0.1f).setEase(engine::Ease::Linear).onComplete([grenade, target, self, w] {
        engine::Tweens::of(*w)
            .moveY(*grenade, target.y - 1.0f, 0.3f)
            .setEase(engine::Ease::Linear)
            .onComplete([grenade, self, w] {
                NpcBasic* npc = self.get();
                if (npc && npc->DefaultAK47.get()) npc->DefaultAK47->setActive(true);
                if (BattleScreen* ui = BattleScreen::of(*w)) ui->Openflicker();
                // Hidden, not destroyed, so the shoulei handle stays valid.
                grenade->object().setActive(false);
                // A thrower killed in mid-flight must keep its death clip, hence the hit point
                // test.
                if (npc && npc->m_hp > 0.0f && npc->animation.get()) npc->animation->play("Idel");
            });
    });
}

// Only a drone carrier with damage at or below zero gets past the guard. Its hit points stay as
// they are and the object is not destroyed here; the flags and the lists alone take it out of the
// battle.
void NpcBasic::Weapon(float damage) {
    if (damage > 0.0f || weaponType != ClassEnum::WeaponType::UAV) return;
    if (shadowSprite.get()) shadowSprite->object().setActive(false);
    isDie = true;
    IsAttack = false;
    // Clearing IsAttack is not enough: a wait still running from Attack would set it again on
    // completion.
    Stop();
    if (::Wave* wave = m_Wave.get()) wave->RemoveBasic(this);
    if (WaveMnanger::_instance) WaveMnanger::_instance->RemoveTrgetObj(&transform());
}

void NpcBasic::ScaleShadow(bool IsScale, float time) {
    if (!shadowSprite.get()) return;
    // The tween is not kept, so Stop does not end it.
    engine::Tweens::of(world()).scale(shadowSprite->transform(), IsScale ? 0.5f : 0.35f, time);
}
