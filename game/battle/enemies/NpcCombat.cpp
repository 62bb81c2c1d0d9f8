// The enemy in battle: the attack start (with the grenade throw), Common bursts and Elite shots,
// the enemy projectiles, damage taken, hit reactions and dodges, and death.
#include <algorithm>
#include <cmath>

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
#include "engine/visual/SpriteRenderer.h"
#include "game/battle/gun/Bullet.h"
#include "game/battle/enemies/Npc.h"
#include "game/battle/enemies/NpcTranfrom.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/battle/waves/Wave.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/resources/ResourcesPool.h"
#include "game/core/save/SaveManangr.h"

namespace {

constexpr float kBurstGapSeconds = 3.0f;     // between the end of one Common burst and the next
constexpr float kShotSpacingSeconds = 0.3f;  // counted physics steps between shots of a burst
// Largest offset per axis, in world units, for Common shots. It moves only the point the
// projectile flies to; BulletMove decides damage by shot number.
constexpr float kAimScatter = 0.25f;
constexpr double kCorpseSeconds = 3.0;
constexpr float kGoldPerKill = 60.0f;

// Without a player the enemy aims at its own position, which gives Attack a zero look vector.
engine::Vector3 aimPoint(const engine::Transform& fallback) {
    if (PlayerCon::_instance) return PlayerCon::_instance->GetShotTran()->position();
    return fallback.position();
}

void sound(DBMusic id, float volume, engine::Transform* at, bool randomPitch) {
    AudioMananger* audio = AudioMananger::Instance();
    if (!audio) return;
    if (randomPitch) audio->PalyerEmenySoundPlay(id, volume, at);
    else audio->SoundPlay(id, volume, at, 1.0f);
}

}  // namespace

// ---- Attack start ------------------------------------------------------------------------------

void Npc::Attack() {
    play("Idel");
    const engine::Vector3 aim = aimPoint(transform());
    const engine::Vector3 own = transform().position();
    // Taking the enemy's own height for the target keeps the turn about the vertical axis, so the
    // body does not tilt towards a higher or lower player.
    const engine::Vector3 look = engine::Vector3(aim.x, own.y, aim.z) - own;
    // A look vector near zero has no direction, so the present rotation is kept.
    if (glm::length(look) > 1e-5f) transform().setRotation(engine::lookRotation(look, engine::kUp));
    float t = 0.0f;
    if (IsfragOut) {
        if (DefaultAK47.get()) DefaultAK47->setActive(false);
        if (shoulei.get()) shoulei->object().setActive(true);
        t = clipLength("ShouLei");
        play("ShouLei");
    }
    // Enemies without a grenade pass through the same wait with 0 seconds. Holding it in
    // RunWalkTween blocks dodges during a throw and lets Stop cancel the attack if the enemy dies
    // first.
    RunWalkTween = waitTween(t).onComplete([this] {
        if (weaponType == ClassEnum::WeaponType::One && DefaultAK47.get()) DefaultAK47->setActive(true);
        IsAttack = true;
        RunWalkTween = {};
    });
}

void Npc::onUpdate() {
    if (IsAttack) Shot();
}

void Npc::Shot() {
    if (NpcType == ClassEnum::NpcType::Elite) EliteHit();
    else CommonHit();
}

// Here EliteHitWaittime means that a burst has been fired: the first burst has no gap, later ones
// wait 3 s. Hit is called only once the gap is over, so the shot spacing starts counting then and
// the next burst's first shot comes about 3.3 s after the last one.
void Npc::CommonHit() {
    firingRate += static_cast<float>(time().deltaTime);
    const float threshold = EliteHitWaittime ? kBurstGapSeconds : 0.0f;
    if (firingRate >= threshold && Hit(nPCData.damage / 10.0f)) {
        firingRate = 0.0f;
        EliteHitWaittime = true;
    }
}

// Returns true only when the fourth shot of a burst has left; until then CommonHit calls it again
// every frame.
bool Npc::Hit(float shotDamage) {
    // One physics step per frame, scaled: a paused game (time scale 0) counts nothing, so no
    // burst goes on and no shot lands while a pop-up holds the battle.
    waitime += static_cast<float>(time().fixedDeltaTime * time().timeScale);
    // The small tolerance covers float sums: fifteen steps of 0.02 s may end just below 0.3 and
    // would cost another frame.
    if (waitime >= kShotSpacingSeconds - 1e-5f && Bulletcount <= 4) {
        const engine::Vector3 offset(engine::random::range(-kAimScatter, kAimScatter),
                                     engine::random::range(-kAimScatter, kAimScatter),
                                     engine::random::range(-kAimScatter, kAimScatter));
        return BulletMove(shotDamage, offset);
    }
    return false;
}

// One timer drives the whole cycle. With cd at 4 the shot falls at 4 s and the timer restarts at 5
// s, so shots are 5 s apart. EliteHitWaittime marks the shot as fired and prevents one per frame
// during that last second.
void Npc::EliteHit() {
    firingRate += static_cast<float>(time().deltaTime);
    if (BattleScreen* ui = BattleScreen::of(world())) {
        if (weaponType == ClassEnum::WeaponType::Huojian) ui->HuoJianPaoTime(firingRate, transform().position());
        else ui->SpineTime(firingRate, transform().position());
    }
    if (firingRate >= cd && !EliteHitWaittime) {
        EliteHitWaittime = true;
        SpnieHit(damage);
        if (BattleScreen* ui = BattleScreen::of(world())) ui->HitSpnieShow();
    }
    if (firingRate >= cd + 1.0f) {
        firingRate = 0.0f;
        EliteHitWaittime = false;
    }
}

void Npc::SpnieHit(float shotDamage) {
    // Starting at 3 makes this single shot count as the last of a burst: BulletMove applies its
    // damage at once and wraps the counter to 0.
    Bulletcount = 3;
    sound(DBMusic::Spnie, 0.8f, &transform(), false);
    BulletMove(shotDamage, engine::Vector3(0.0f));
}

// Fires one projectile and advances the burst counter. The damage is applied to the player on
// firing, without waiting for the projectile to arrive.
bool Npc::BulletMove(float shotDamage, const engine::Vector3& dir) {
    bulletobj = nullptr;
    engine::Object* shot = nullptr;
    float factor = 0.0f;
    if (BulletType == ClassEnum::BulletType::Bullet || BulletType == ClassEnum::BulletType::HuoJian) {
        shot = ResourcesPool::Get(world()).GetBullet(BulletType);
        // With bulletSpeedTime at 0.05 a Bullet gets 0.1 and a HuoJian 0.4.
        factor = bulletSpeedTime * (BulletType == ClassEnum::BulletType::Bullet ? 2.0f : 8.0f);
    }
    // Nothing has been counted yet, so a Common enemy tries the same shot again next frame and the
    // player takes no damage.
    if (!shot) {
        engine::log::error("获取bullet出现错误");
        return false;
    }
    const ::PlayerInfo* p = saveRecord(world());
    if (p && p->SoundOpen && AudioSource.get() && AudioSource->clip) AudioSource->play();
    if (ShotEffects.get()) ShotEffects->play();

    engine::Transform& t = shot->transform();
    // Parenting to the muzzle and zeroing the local position places the shot there; the later move
    // to the level root keeps that spot but frees it from the hand's motion.
    t.setParent(bulletPos.get() ? bulletPos.get() : &transform(), false);
    t.setLocalPosition({0.0f, 0.0f, 0.0f});
    // The level root is the enemy's great-grandparent (enemy, wave, wave template, level).
    engine::Transform* levelRoot = transform().parent();
    for (int up = 0; up < 2 && levelRoot && levelRoot->parent(); ++up) levelRoot = levelRoot->parent();
    t.setParent(levelRoot, true);
    const engine::Vector3 target = aimPoint(transform()) + dir;
    t.lookAt(target);
    shot->setActive(true);
    // Set after the last change of parent, since keeping the world pose may alter the local scale.
    t.setLocalScale({0.2f, 0.2f, 2.0f});
    if (Bullet* b = shot->getComponent<Bullet>()) b->Move(target, factor, BulletType);
    bulletobj = &t;

    waitime = 0.0f;
    // Only the first and fourth shots of a burst hurt the player. A strength of 60 passes 6 per
    // shot, so a full burst costs 12.
    if ((Bulletcount == 0 || Bulletcount == 3) && PlayerMove::playerMove) PlayerMove::playerMove->damage(shotDamage);
    sound(weaponType == ClassEnum::WeaponType::Huojian ? DBMusic::HuoJianHit : DBMusic::BulletFly, 1.0f, &transform(), true);
    Bulletcount += 1;
    if (Bulletcount == 4) {
        Bulletcount = 0;
        return true;
    }
    return false;
}

// ---- Damage and death --------------------------------------------------------------------------

void Npc::Damge(const std::string& tag, float damege, const engine::Vector3& pos) {
    // Further hits on a corpse end here, so a kill is not counted twice while the body remains.
    if (m_hp <= 0.0f) return;
    if (::Wave* wave = m_Wave.get()) wave->PlayShotEffects(pos);
    // Runs before the damage is taken off, so even a fatal hit can start a dodge; Stop inside Die
    // ends it.
    HitMove();
    const bool head = tag == "Head";
    // Tripled before the hit is recorded, so hits holds the final damage.
    if (head) damege *= 3.0f;
    if (_par.get()) _par->play();
    hits.push_back({tag, damege, pos, time().time});
    BattleScreen* ui = BattleScreen::of(world());
    // Damage equal to the remaining hit points kills: with 100 left, a head shot of 35 counts 105
    // and goes to the other branch.
    if (m_hp - damege > 0.0f) {
        m_hp -= damege;
        if (ui) ui->HpMove(damege, transform().position(), false, head);
    } else {
        if (ui) ui->CloseHitNpcKillNpc();
        Die(tag);
        if (GameMananger::Instance) GameMananger::Instance->SetHeadCount(head);
        if (WaveMnanger::_instance) WaveMnanger::_instance->RemoveTrgetObj(&transform());
        EventManager::Broadcast<UIButtonEvent::IsHead>(head);
        if (head) {
            sound(DBMusic::Headshot, 1.0f, &transform(), false);
        } else {
            static constexpr DBMusic kDeaths[] = {DBMusic::HitDie, DBMusic::Die2, DBMusic::Die3};
            sound(kDeaths[engine::random::range(0, 3)], 1.0f, &transform(), true);
        }
        // The delay lets the death clip show and keeps the object valid for the lines below.
        world().destroy(&object(), kCorpseSeconds);
        if (SceneData.GameType == ClassEnum::GameNpcType::Gold && ui) {
            ui->HpMove(kGoldPerKill, transform().position(), true, false);
            ui->ShowGoldWaveAwared(static_cast<int>(kGoldPerKill));
        }
    }
    // Runs after a kill as well; Die has set m_hp to 0 by then, so GetHp gives an empty bar.
    if (ui) ui->HpShow(this, 0.0f, false, false);
}

void Npc::Die(const std::string&) {
    m_hp = 0.0f;
    IsAttack = false;
    isDie = true;
    if (shadowSprite.get()) shadowSprite->setEnabled(false);
    // Must come before the death clip: a dodge still running would go on moving the corpse and
    // play "Idel" at its end.
    Stop();
    const int k = engine::random::range(0, 6);
    // A draw of 0 stands for the specially named clip, 3 gives "Die3".
    deathClip = k == 0 ? "Death_From_Stroke_2" : "Die" + std::to_string(k);
    // Only the height changes, so an enemy shot in mid-jump does not stay hanging in the air.
    if (NpcTranfrom* last = m_movePosData.get()) {
        engine::Vector3 p = transform().position();
        p.y = last->transform().position().y;
        transform().setPosition(p);
    }
    play(deathClip);
    if (::Wave* wave = m_Wave.get()) wave->RemoveBasic(this);
    setEnabled(false);
    if (BoxCollider.get()) BoxCollider->setEnabled(false);
    if (HeadBoxCollider.get()) HeadBoxCollider->setEnabled(false);
    if (NpcType == ClassEnum::NpcType::Elite)
        if (BattleScreen* ui = BattleScreen::of(world())) ui->CloseTime();
}

// ---- Hit reactions and dodges ------------------------------------------------------------------

void Npc::HitMove() {
    const int a = engine::random::range(0, 10);
    // Reactions start once the route is finished, and not during a dodge that is already moving
    // the enemy.
    if (!(m_hp > 0.0f && IsMoveOver && !ismove)) return;
    const ::PlayerInfo* p = saveRecord(world());
    // The dodge chance follows the saved progress, not the level being played.
    const ::SceneData* row = Data::GetSceneData(p ? p->wave : 0);
    const float e = row ? row->elude : 0.0f;
    const bool animOn = animation.get() && animation->enabled();
    // With elude at 3, draws 0 to 3 dodge and higher ones at most play the hit clip. A missing row
    // gives 0, which still dodges on a draw of 0.
    if (e < static_cast<float>(a)) {
        if (moveType == ClassEnum::MoveType::One && !animPlaying() && animOn) play("Hit");
        return;
    }
    // RunWalkTween holds one tween at a time, so a running wait or move is not replaced.
    if (RunWalkTween.isActive()) return;
    // Kept in a field because PlayAni may read it only after the stand-up clip: 1 to 5 walk, 6 and
    // 7 crouch, higher values jump.
    Aniindex = static_cast<float>(engine::random::range(1, 10));
    if (CurrMoveType == ClassEnum::MoveType::squat) {
        // Already crouching, so a drawn crouch changes nothing.
        if (Aniindex == 6.0f || Aniindex == 7.0f) return;
        if (animOn) play("dunxiazhanqi");
        RunWalkTween = waitTween(clipLength("dunxiazhanqi")).onComplete([this] { PlayAni(); });
        return;
    }
    PlayAni();
}

void Npc::PlayAni() {
    moveType = ClassEnum::MoveType::One;
    if (Aniindex < 6.0f) {
        m_count = 0;
        moveType = CurrMoveType = ClassEnum::MoveType::Walk;
        HitDisplacement();
    } else if (Aniindex < 8.0f) {
        moveType = ClassEnum::MoveType::squat;
        if (animation.get() && animation->enabled()) play("Idelsquat");
        // CurrMoveType becomes squat only after the way down, and stays so; the next dodge then
        // stands up first. moveType returns to One so that hit clips can play again.
        RunWalkTween = waitTween(clipLength("Idelsquat")).onComplete([this] {
            play("squat");
            RunWalkTween = {};
            CurrMoveType = ClassEnum::MoveType::squat;
            moveType = ClassEnum::MoveType::One;
        });
    } else {
        m_count = 0;
        moveType = CurrMoveType = ClassEnum::MoveType::Jump;
        HitDisplacement();
    }
}

// Moves to one dodge point per call; each completed leg calls it again until the list is used up.
void Npc::HitDisplacement() {
    // An empty list ends the dodge here. Clearing ismove matters, as HitMove would otherwise
    // ignore later hits.
    if (m_count < 0 || m_count >= static_cast<int>(FlashVecs.size())) {
        ismove = false;
        moveType = ClassEnum::MoveType::One;
        return;
    }
    ismove = true;
    // A clip still playing would hold back the walk clip, which starts only when nothing plays.
    if (animation.get()) animation->stop();
    const engine::Vector3 p = FlashVecs[static_cast<std::size_t>(m_count)];
    float t = GetMoveTime(p, moveType, 1);
    if (moveType == ClassEnum::MoveType::Jump) {
        // A leg of 0.4 s with a clip of 0.9 s is stretched to 0.9 s, so the jump is not cut short.
        t = std::max(t, clipLength("Jumpxh"));
        SetSpeed("Jumpxh", t);
        if (animation.get()) animation->stop();
        play("Jumpxh");
    }
    RunWalkTween = engine::Tweens::of(world())
                       .move(transform(), p, t)
                       .setEase(engine::Ease::Linear)
                       .onUpdate([this, p] {
                           if (moveType != ClassEnum::MoveType::Walk || animPlaying() || !animation.get() ||
                               !animation->enabled())
                               return;
                           // The sign of the vertical part tells the side: facing +Z with the
                           // point towards +X gives +1 and "Walk_R".
                           const engine::Vector3 side = glm::cross(transform().forward(), p - transform().position());
                           play(side.y > 0.0f ? "Walk_R" : "Walk_L");
                       })
                       .onComplete([this] {
                           m_count += 1;
                           if (m_count < static_cast<int>(FlashVecs.size())) {
                               HitDisplacement();
                               return;
                           }
                           play("Idel");
                           moveType = ClassEnum::MoveType::One;
                           m_count = 0;
                           // The first dodge ends at the point that is both first and last in the
                           // list. Without dropping the first entry, the next dodge would begin
                           // with a leg of no length.
                           if (FlashVecs.size() == 3) FlashVecs.erase(FlashVecs.begin());
                           ismove = false;
                           RunWalkTween = {};
                       });
}

// Builds the dodge points beside the current position, along the last waypoint's right axis. An
// eluderange of 2 gives 2 x 1.3 x 0.5 = 1.3 units to each side; without a waypoint all three
// points are the enemy's own position.
void Npc::GetPosList() {
    const engine::Vector3 p = transform().position();
    engine::Vector3 r(0.0f);
    if (NpcTranfrom* last = m_movePosData.get())
        r = glm::normalize(last->transform().right()) * (last->movePosData.eluderange * 1.3f * 0.5f);
    FlashVecs = {p + r, p - r, p + r};
}
