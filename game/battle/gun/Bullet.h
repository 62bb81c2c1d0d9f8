#pragma once
// Bullet: the component on every pooled projectile. The player's tracers fly to their target in a
// fixed time and deal the shot's damage on arrival (the callback); enemy bullets and rockets fly
// at a speed and, for a rocket, shake the player's camera at the impact. Either way the projectile
// goes back to the pool a second after it arrives, hidden.

#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/visual/ParticleSystem.h"
#include "engine/visual/Renderer.h"
#include "game/core/data/ClassEnumBulletType.h"


class Bullet final : public engine::Component {
    ENGINE_COMPONENT(Bullet)
public:
    template <class F>
    static void describe(F& f) {
        f.field("HitPar", &Bullet::HitPar);
        f.field("MovePar", &Bullet::MovePar);
        f.field("Renderer", &Bullet::Renderer);
    }

    // A player tracer: moves to `exitpos` (world) in `bulletSpeedTime` seconds, ease-in
    // exponential; on arrival hides its renderer, calls `callback` (may be empty) and returns to
    // the pool 1 s later.
    void Move(const engine::Vector3& exitpos, float bulletSpeedTime, std::function<void()> callback);
    // An enemy projectile: moves at distance / 30 x `bulletSpeedTime` seconds, linear.
    void Move(const engine::Vector3& exitpos, float bulletSpeedTime, ClassEnum::BulletType bulletType);

    engine::Handle<engine::ParticleSystem> HitPar;
    engine::Handle<engine::ParticleSystem> MovePar;
    float Waittime = 0.0f;
    engine::Handle<engine::Renderer> Renderer;

    // Seconds a projectile stays after its arrival before it goes back to the pool.
    static constexpr float kLingerSeconds = 1.0f;

private:
    engine::Renderer* renderer();
    void showRenderer(bool shown);
    void backToPool(ClassEnum::BulletType type);
    engine::Tween flight_;
};
