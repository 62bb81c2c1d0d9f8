#pragma once
// The enemy's small enumerations and records: rank, weapon role, clip names, route data and the
// attack strength. Enemies, waves and the drone share them; the wave template's waypoints carry
// NpcMoveData.

#include "game/core/data/ClassEnum.h"

namespace ClassEnum {

enum class NpcType { Common = 0, Elite = 1 };
// The weapon role handed out by the wave manager: rifle, shield, rocket launcher, drone, none.
enum class WeaponType { One = 0, DunPai = 1, Huojian = 2, UAV = 3, Gold = 4 };
// The enemy's clips by name (a member's name is its clip's name).
enum class AniType {
    Run = 0, Walk, Attack, Idel, Jump, squat, Idelsquat, dunxiazhanqi, Jumpxh, Die2, Die3, Die4,
    Death_From_Stroke_2, Baotousiwang, huojianidel, huojiandie, huojianmove, dunpaiIdel, dunpaidie, dunpaiMove, One
};

// One waypoint of an enemy's route, as the template sets it.
struct NpcMoveData {
    MoveType movetype = MoveType::One;  // how the enemy moves to this waypoint
    float elude = 0.0f;                 // not read
    bool IsAttack = false;              // not read
    float eluderange = 0.0f;            // width of the dodge at the last waypoint

    template <class F>
    static void describe(F& f) {
        f.field("movetype", &NpcMoveData::movetype);
        f.field("elude", &NpcMoveData::elude);
        f.field("IsAttack", &NpcMoveData::IsAttack);
        f.field("eluderange", &NpcMoveData::eluderange);
    }
};

// A route step of the older route format; kept so the virtual slots keep their shape. Not read.
struct MovePosData {
    float angle = 0.0f;
    bool ismomentrotate = false;
    MoveType movetype = MoveType::One;
    bool IsAttack = false;
    float attackTime = 0.0f;
};

// An enemy's attack strength (damage) and a firing rate that nothing reads.
struct NPCData {
    NPCData() = default;
    NPCData(float d, float rate) : damage(d), firingrate(rate) {}
    float damage = 0.0f;
    float firingrate = 0.0f;
};

}  // namespace ClassEnum
