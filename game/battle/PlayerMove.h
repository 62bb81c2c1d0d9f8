#pragma once
// PlayerMove: the player's body, the scene's single PlayerMove::playerMove. Every enemy hit
// arrives through its damage operation; the gun kit reads and restores its hit points (the revive)
// and the death check. The walk along the path and the damage rules are built on this class.

#include <vector>

#include "engine/scene/Component.h"

class PlayerMove : public engine::Component {
    ENGINE_COMPONENT(PlayerMove)
public:
    template <class F>
    static void describe(F& f) {
        f.field("m_hp", &PlayerMove::m_hp);
        f.field("hp", &PlayerMove::hp);
    }
    static PlayerMove* playerMove;

    float m_hp = 100.0f;  // full hit points
    float hp = 100.0f;    // hit points left
    // Fraction of hit points left, for the battle screen's bar.
    float GetHpRo() const { return m_hp > 0.0f ? hp / m_hp : 0.0f; }

    // One enemy hit: every enemy shot that lands arrives here. The body's block and dodge rules
    // override it; this takes the damage off the hit points and counts it.
    virtual void damage(float amount) {
        hp -= amount;
        damageTaken.push_back(amount);
    }
    // The body walks on to its next path point (a wave was cleared and more remain).
    virtual void OnActive() { ++walksOn; }

    std::vector<float> damageTaken;  // every hit's damage, in order
    int walksOn = 0;

protected:
    void onCreated() override { playerMove = this; }
    void onDestroyed() override {
        if (playerMove == this) playerMove = nullptr;
    }
};
