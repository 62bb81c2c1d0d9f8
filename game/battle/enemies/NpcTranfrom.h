#pragma once
// NpcTranfrom: one waypoint of an enemy's route, an object of the wave template that the enemy's
// movePosList names. Its local position is in the same space as the enemy's (both are children of
// the wave object), which is how routes are walked.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "game/battle/enemies/ClassEnumNpc.h"

class NpcTranfrom final : public engine::Component {
    ENGINE_COMPONENT(NpcTranfrom)
public:
    template <class F>
    static void describe(F& f) {
        f.field("movePosData", &NpcTranfrom::movePosData);
    }
    engine::Handle<engine::Transform> player;  // not used
    ClassEnum::NpcMoveData movePosData;
    engine::Handle<engine::Transform> cube;    // not used
};
