#pragma once
// ColliderBasic: sits on an enemy's extra colliders (its "Head", the sniper's "Cube") and names the
// enemy they belong to, so a hit on them reaches that enemy's NpcBasic.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/battle/enemies/NpcBasic.h"

class ColliderBasic final : public engine::Component {
    ENGINE_COMPONENT(ColliderBasic)
public:
    template <class F>
    static void describe(F& f) {
        f.field("npc", &ColliderBasic::npc);
    }
    // The enemy this collider belongs to: the one set in the scene, else the nearest NpcBasic
    // among the object's parents; null when there is none.
    NpcBasic* GetBasic() const {
        if (NpcBasic* set = npc.get()) return set;
        return object().getComponentInParent<NpcBasic>();
    }
    engine::Handle<NpcBasic> npc;
};
