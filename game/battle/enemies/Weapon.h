#pragma once
// Weapon: an enemy attachment that can be shot off, on the drone's flying part "无人机" (tagged
// "Weapon"). It has twice its owner's full hit points; a flying one (the drone) bobs above its
// carrier, turns its six rotors and light every frame, hums a rotor loop and carries a health
// record of its own for the battle screen. Destroyed, it explodes and takes a drone carrier out
// of the battle with one kill counted.
//
// Set up when it starts (for a drone, when its carrier's wave opens); the player's shot calls
// WeaponHitDamage.

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/visual/ParticleSystem.h"

namespace engine {
class AudioSource;
}  // namespace engine
class NpcBasic;

class Weapon final : public engine::Component {
    ENGINE_COMPONENT(Weapon)
public:
    template <class F>
    static void describe(F& f) {
        f.field("explode", &Weapon::explode);
        f.field("Light", &Weapon::Light);
        f.field("IsFily", &Weapon::IsFily);
        f.field("Ro1", &Weapon::Ro1);
        f.field("Ro2", &Weapon::Ro2);
        f.field("Ro3", &Weapon::Ro3);
        f.field("Ro4", &Weapon::Ro4);
        f.field("Ro5", &Weapon::Ro5);
        f.field("Ro6", &Weapon::Ro6);
        f.field("mesh", &Weapon::mesh);
        f.field("speed", &Weapon::speed);
    }

    void Move();  // one half of the bobbing; runs on for as long as the attachment lives
    void WeaponHitDamage(float damage, const engine::Vector3& pos);
    NpcBasic* get() const { return ThisNpcBasic.get(); }

    float hp = 0.0f;
    engine::Handle<engine::ParticleSystem> hiteffects;
    engine::Handle<engine::ParticleSystem> explode;
    engine::Handle<engine::Transform> Light;
    bool IsFily = false;
    engine::Handle<engine::Transform> Ro1, Ro2, Ro3, Ro4, Ro5, Ro6;
    float _StartTime = 0.0f;
    engine::Handle<NpcBasic> npcBasic;
    int index = 0;
    engine::Handle<NpcBasic> ThisNpcBasic;
    float Y = 0.0f;
    engine::Handle<engine::Transform> mesh;
    engine::Handle<engine::AudioSource> AudioSource;
    float speed = 20.0f;  // degrees per frame

    static constexpr float kBobHeight = 0.04f;
    static constexpr float kBobSeconds = 1.5f;

protected:
    void onStarted() override;
    void onUpdate() override;
};
