#pragma once
// PathRedact: one point of the player's path, a child of the level's path template ("Player" +
// level). Its object's position and rotation are where the body walks to and faces; a wave point
// (ActiveWave) opens the next wave half-way through the walk towards it and the body stops there
// to fight. The body's walk reads these points; this is the template's data.

#include "engine/scene/Component.h"

namespace ClassEnum {
enum class PlayerRunType { Walk = 0, squat = 1, Jump = 2, One = 3 };
}

class PathRedact final : public engine::Component {
    ENGINE_COMPONENT(PathRedact)
public:
    template <class F>
    static void describe(F& f) {
        f.field("PlayerRunType", &PathRedact::PlayerRunType);
        f.field("ActiveWave", &PathRedact::ActiveWave);
        f.field("IsNov", &PathRedact::IsNov);
    }
    ClassEnum::PlayerRunType PlayerRunType = ClassEnum::PlayerRunType::Walk;  // only Jump changes the walk
    bool ActiveWave = false;  // a wave point
    bool IsNov = false;
};
