/*
 * Gives an enemy attachment its own hit points, motion and destruction. onStarted finds the
 * carrier, places the effects and starts a bobbing chain that each finished tween re-arms through
 * Move, while onUpdate turns the rotors of a flying attachment. WeaponHitDamage spends hp, and its
 * lethal branch hides the object but leaves it active. Two NpcBasic handles are in play: npcBasic
 * is the carrier, and ThisNpcBasic is a separate record that mirrors hp for the battle screen.
 */
#include "game/battle/enemies/Weapon.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Renderer.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/GameMananger.h"

void Weapon::onStarted() {
    index = 0;
    // The search starts at the parent and falls back to the object itself. It has to come before
    // the record is added below, or the fallback could find that record instead of the carrier.
    NpcBasic* owner = object().parent() ? object().parent()->getComponentInParent<NpcBasic>() : nullptr;
    if (!owner) owner = object().getComponentInParent<NpcBasic>();
    npcBasic = owner;
    // A carrier with hp 100 gives 200 here. With no carrier the field keeps its value, 0 by
    // default, and at 0 WeaponHitDamage ignores hits.
    hp = owner ? owner->hp * 2.0f : hp;
    if (IsFily) {
        NpcBasic* record = object().addComponent<NpcBasic>();
        // Both values start equal, so m_hp / hp later reads as the share of health left: 150 of
        // 200 is 0.75.
        record->m_hp = record->hp = hp;
        ThisNpcBasic = record;
        if (AudioMananger* audio = AudioMananger::Instance()) {
            engine::AudioSource* loop = audio->PlayLoopAudio(DBMusic::FeiJIFeixing, &transform(), "FeiJIFeixing", 1.0f);
            AudioSource = loop;
            if (loop) loop->play();
        }
    }
    engine::Transform* parent = transform().parent();
    engine::ParticleSystem* hit = GameMananger::Instance ? GameMananger::Instance->GetShotEffects() : nullptr;
    if (hit) hit->transform().setParent(parent, false);
    hiteffects = hit;
    if (engine::ParticleSystem* boom = explode.get()) {
        // Hung on the parent, the explosion lies outside this object's subtree, whose renderers
        // the lethal hit switches off.
        boom->transform().setParent(parent, true);
        boom->transform().setLocalScale(engine::Vector3(0.5f));
    }
    if (engine::Transform* body = mesh.get()) {
        // Y is the centre of the bobbing and has to be read before the first Move, which computes
        // its targets from it.
        Y = body->localPosition().y;
        Move();
    }
    _StartTime = static_cast<float>(time().time);
}

void Weapon::Move() {
    if (!mesh.get()) return;
    // With Y at 1, the targets alternate between 1.04 and 0.96, one leg each 1.5 seconds.
    const float target = index == 0 ? Y + kBobHeight : Y - kBobHeight;
    if (NpcBasic* owner = npcBasic.get()) owner->ScaleShadow(index == 0, kBobSeconds);
    engine::Tweens::of(world()).localMoveY(transform(), target, kBobSeconds).onComplete([this] {
        // Flipped before Move is called again, so the next leg runs the other way.
        index = index == 0 ? 1 : 0;
        Move();
    });
}

void Weapon::onUpdate() {
    if (!IsFily) return;
    for (engine::Transform* part : {Ro1.get(), Ro2.get(), Ro3.get(), Ro4.get(), Ro5.get(), Ro6.get(), Light.get()})
        if (part) part->rotate({0.0f, 0.0f, speed});
}

void Weapon::WeaponHitDamage(float damage, const engine::Vector3& pos) {
    // Hits after destruction stop here, so the explosion and the head count run once.
    if (hp <= 0.0f) return;
    AudioMananger* audio = AudioMananger::Instance();
    if (audio) audio->SoundPlay(DBMusic::HitFe, 1.0f, &transform(), 1.0f);
    NpcBasic* owner = npcBasic.get();
    // Damage equal to hp is lethal: at 150 left, a hit of 150 leaves nothing above 0 and takes the
    // else branch.
    if (hp - damage > 0.0f) {
        hp -= damage;
        if (engine::ParticleSystem* hit = hiteffects.get()) {
            hit->transform().setPosition(pos);
            hit->play();
        }
    } else {
        hp = 0.0f;
        if (owner) owner->Weapon(0.0f);
        // Hidden by its renderers and colliders rather than by deactivating the object: the
        // bobbing, the explosion's placement and this component's own calls must go on.
        for (engine::Renderer* r : object().getComponentsInChildren<engine::Renderer>(true)) r->setEnabled(false);
        for (engine::Collider* c : object().getComponentsInChildren<engine::Collider>(true)) c->setEnabled(false);
        if (engine::ParticleSystem* boom = explode.get()) {
            boom->setEnabled(true);
            boom->transform().setPosition(pos);
            boom->play();
        }
        if (IsFily) {
            if (audio) audio->SoundPlay(DBMusic::HitFeiJi, 0.5f, nullptr, 1.0f);
            if (AudioSource.get()) AudioSource->stop();
        }
        if (owner && owner->weaponType == ClassEnum::WeaponType::UAV && GameMananger::Instance)
            GameMananger::Instance->SetHeadCount(false);
    }
    if (!IsFily) return;
    if (NpcBasic* record = ThisNpcBasic.get()) {
        // Brought up to date before HpShow receives the record, and on a lethal hit too, when it
        // becomes 0.
        record->m_hp = hp;
        if (BattleScreen* ui = BattleScreen::of(world())) {
            ui->HpMove(damage, transform().position() - engine::Vector3(0.0f, 1.5f, 0.0f), false, false);
            ui->HpShow(record, 0.0f, true, false);
        }
    }
    if (owner) owner->HitMove();
}
