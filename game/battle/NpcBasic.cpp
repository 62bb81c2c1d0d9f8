/*
 * Takes a hit off the remaining hit points without stopping at zero (30 damage on 20 leaves -10)
 * and records it.
 */
#include "game/battle/NpcBasic.h"

#include "engine/core/Time.h"

void NpcBasic::Damge(const std::string& tag, float damage, const engine::Vector3& point) {
    m_hp -= damage;
    hits.push_back({tag, damage, point, time().time});
}
