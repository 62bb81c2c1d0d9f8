/*
 * Holds one wave's enemies from registration until the last has left. m_OnEnable must run first,
 * since it fills npcBasics; ActiveWave then opens those enemies and RemoveBasic strikes them off
 * one by one. The emptied list starts a delayed OnAcWave, which either lets the manager finish the
 * battle or tells the player's body to go on.
 */
#include "game/battle/waves/Wave.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/ParticleSystem.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/GameMananger.h"

void Wave::onCreated() {
    ActiveType = ::ActiveType::Wave;
    npcBasics.clear();
    InstanceShotEffects();
}

void Wave::InstanceShotEffects() {
    engine::ParticleSystem* effect = GameMananger::Instance ? GameMananger::Instance->GetShotEffects() : nullptr;
    if (effect) effect->transform().setParent(&transform(), false);
    ByhItPar = effect;
}

void Wave::PlayShotEffects(const engine::Vector3& pos) {
    engine::ParticleSystem* effect = ByhItPar.get();
    if (!effect) return;
    effect->transform().setPosition(pos);
    effect->play();
}

void Wave::m_OnEnable() {
    // "Wave12" split at every "e" leaves "12" as the second piece.
    const std::string& name = object().name();
    std::vector<std::string> pieces{""};
    for (char c : name) {
        if (c == 'e') pieces.emplace_back();
        else pieces.back() += c;
    }
    int number = 0;
    // Parsing stops at the first character that is not a digit, so "Wave3 (1)" gives 3. On failure
    // from_chars leaves number untouched, which is what makes it 0; a bare "Wave" fails this way,
    // its second piece being empty.
    if (pieces.size() < 2 ||
        std::from_chars(pieces[1].data(), pieces[1].data() + pieces[1].size(), number).ec != std::errc{})
        engine::log::error("Wave: the object name \"" + name + "\" holds no wave number; taking 0");
    m_Wave = number;
    GetAddNpcBasic();
}

void Wave::GetAddNpcBasic() {
    for (NpcBasic* npc : object().getComponentsInChildren<NpcBasic>(true)) {
        // Skips enemies already listed, so a repeated call does not run m_Start on them again.
        const bool known = std::any_of(npcBasics.begin(), npcBasics.end(), [npc](const auto& h) { return h.get() == npc; });
        if (known) continue;
        npc->m_Start();
        npcBasics.emplace_back(npc);
    }
}

void Wave::ActiveWave() {
    // Copy: an enemy opened here may leave the list at once (never in practice, but cheap).
    const auto enemies = npcBasics;
    for (const auto& h : enemies) {
        NpcBasic* npc = h.get();
        if (!npc) continue;
        npc->object().setActive(true);
        npc->Open();
    }
}

void Wave::Stop() {
    for (const auto& h : npcBasics)
        if (NpcBasic* npc = h.get(); npc && npc->object().activeInHierarchy()) npc->Stop();
}

void Wave::RemoveBasic(NpcBasic* enemy) {
    auto it = std::find_if(npcBasics.begin(), npcBasics.end(), [enemy](const auto& h) { return h.get() == enemy; });
    // An enemy that is not listed changes nothing, so removing one twice neither lowers the enemy
    // count again nor schedules another walk-on.
    if (it == npcBasics.end()) return;
    npcBasics.erase(it);
    if (WaveMnanger::_instance) WaveMnanger::_instance->ResetEnemyCountShow(1);
    if (npcBasics.empty()) invoke("OnAcWave", kWalkOnDelaySeconds, [this] { OnAcWave(); });
}

void Wave::OnAcWave() {
    WaveMnanger* manager = WaveMnanger::_instance;
    // IsExitGame is more than a query: with no wave left it ends the battle itself, so the body
    // must not be sent on once it returns true.
    if (manager && manager->IsExitGame()) return;
    if (PlayerMove::playerMove) PlayerMove::playerMove->OnActive();
}
