#pragma once
// NpcBasic: the base of every enemy; the battle reaches enemies only through it. The gun kit needs
// its hit points (for the sniper's health bar) and Damge, through which each shot's damage
// arrives. The enemy classes override Damge with the head-shot factor, hit reactions and death;
// this base only takes the damage off its hit points, which is what a firing-range dummy needs.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

class NpcBasic : public engine::Component {
    ENGINE_COMPONENT(NpcBasic)
public:
    template <class F>
    static void describe(F& f) {
        f.field("hp", &NpcBasic::hp);
        f.field("m_hp", &NpcBasic::m_hp);
    }

    // One hit: `tag` is the tag of the collider that was hit ("Head" for a head shot), `damage`
    // the shot's damage after critical hits, `point` the world point of the hit.
    virtual void Damge(const std::string& tag, float damage, const engine::Vector3& point);

    float hp = 100.0f;    // full hit points
    float m_hp = 100.0f;  // hit points left

    // What the last hits were (a dummy's record, read by tests and the firing range).
    struct Hit {
        std::string tag;
        float damage = 0.0f;
        engine::Vector3 point{0.0f};
        double time = 0.0;  // scaled world time of the hit
    };
    std::vector<Hit> hits;
};
