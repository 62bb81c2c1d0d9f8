#include "game/battle/NpcBasic.h"

#include "engine/core/Time.h"

void NpcBasic::Damge(const std::string& tag, float damage, const engine::Vector3& point) {
    m_hp -= damage;
    if (hits.size() >= kHitRecord) hits.erase(hits.begin());
    hits.push_back({tag, damage, point, time().time});
}
