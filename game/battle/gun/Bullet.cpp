/*
 * Flies a pooled projectile to a point with a tween, then hides it and hands it back to the pool
 * after a delay. Both Move overloads show the renderer, kill an earlier flight, start a new one
 * and schedule backToPool on completion; they differ in how the duration is set and what arrival
 * triggers. The delayed steps hold a Handle, so a projectile destroyed meanwhile ends its chain
 * quietly.
 */
#include "game/battle/gun/Bullet.h"

#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Renderer.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/resources/ResourcesPool.h"

// Uses the assigned renderer, or searches the children and caches the result. The result may be
// null, which showRenderer tolerates.
engine::Renderer* Bullet::renderer() {
    if (engine::Renderer* r = Renderer.get()) return r;
    engine::Renderer* found = object().getComponentInChildren<engine::Renderer>(true);
    Renderer = found;
    return found;
}

void Bullet::showRenderer(bool shown) {
    if (engine::Renderer* r = renderer()) r->setEnabled(shown);
}

void Bullet::backToPool(ClassEnum::BulletType type) {
    object().setActive(false);
    ResourcesPool::Get(world()).AddBulletObj(&object(), type);
}

void Bullet::Move(const engine::Vector3& exitpos, float bulletSpeedTime, std::function<void()> callback) {
    showRenderer(true);
    // A flight still running from earlier use would pull the same transform towards another point.
    flight_.kill();
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Handle<Bullet> self(this);
    flight_ = tweens.move(transform(), exitpos, bulletSpeedTime).setEase(engine::Ease::InExpo);
    flight_.onComplete([self, callback = std::move(callback)] {
        Bullet* b = self.get();
        // When the projectile is gone the callback is dropped too, so a tracer destroyed in flight
        // deals no damage.
        if (!b) return;
        b->showRenderer(false);
        b->invoke("backToPool", kLingerSeconds, [self] {
            if (Bullet* live = self.get()) live->backToPool(ClassEnum::BulletType::Bullet);
        });
        if (callback) callback();
    });
}

void Bullet::Move(const engine::Vector3& exitpos, float bulletSpeedTime, ClassEnum::BulletType bulletType) {
    showRenderer(true);
    Waittime = 0.0f;
    const float d = glm::distance(transform().localPosition(), exitpos);
    if (auto* hit = HitPar.get()) hit->stop();
    if (auto* move = MovePar.get()) {
        move->stop();
        move->play();
    }
    flight_.kill();
    engine::Handle<Bullet> self(this);
    // bulletSpeedTime is the seconds needed for 30 units: with d at 15 and a value of 2, the
    // flight lasts 15 / 30 * 2 = 1 second. A larger value means a slower projectile.
    flight_ = engine::Tweens::of(world()).move(transform(), exitpos, d / 30.0f * bulletSpeedTime).setEase(engine::Ease::Linear);
    flight_.onComplete([self, bulletType] {
        Bullet* b = self.get();
        if (!b) return;
        if (bulletType == ClassEnum::BulletType::HuoJian) {
            if (PlayerCon* con = PlayerCon::_instance) con->CamearShakePos();
            if (AudioMananger* audio = AudioMananger::Instance())
                audio->SoundPlay(DBMusic::HuoJianBaoZa, 1.0f, &b->transform(), 1.0f);
        }
        if (auto* move = b->MovePar.get()) move->stop();
        b->showRenderer(false);
        if (auto* hit = b->HitPar.get()) hit->play();
        // Stays at 1 while the projectile lingers and returns to 0 just before it is pooled.
        b->Waittime = kLingerSeconds;
        b->invoke("backToPool", kLingerSeconds, [self, bulletType] {
            if (Bullet* live = self.get()) {
                live->Waittime = 0.0f;
                live->backToPool(bulletType);
            }
        });
    });
}
