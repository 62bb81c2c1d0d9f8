/*
 * Runs a level's waves from set-up to victory. onStarted registers the waves, which fills their
 * enemy lists, and only then can RandomSnipe draw special roles from those enemies. index names
 * the next wave to open: OpenNextWave raises it, and IsExitGame compares it with the number of
 * waves once a wave is cleared. Removals come back through ResetEnemyCountShow, which broadcasts
 * the new count. Two further lists, of targets and of those in view, decide what GetTargetObj
 * returns.
 */
#include "game/battle/waves/WaveMnanger.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/visual/ParticleSystem.h"
#include "game/battle/enemies/NpcBasic.h"
#include "game/battle/body/PlayerAuxiliary.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/waves/DefuseAndHealObjective.h"
#include "game/battle/waves/Wave.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/BattleOutcome.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/resources/Resource.h"

WaveMnanger* WaveMnanger::_instance = nullptr;

namespace {

template <class List>
bool holds(const List& list, const engine::Transform* t) {
    return std::any_of(list.begin(), list.end(), [t](const auto& h) { return h.get() == t; });
}

// Compares what each handle resolves to, so passing null removes the handles whose transform is
// gone; GetTargetObj relies on this.
template <class List>
void drop(List& list, const engine::Transform* t) {
    list.erase(std::remove_if(list.begin(), list.end(), [t](const auto& h) { return h.get() == t; }), list.end());
}

}  // namespace

void WaveMnanger::onCreated() {
    _instance = this;
    waves.clear();
    targetList.clear();
    viewtargetList.clear();
    if (AudioMananger* audio = AudioMananger::Instance()) audio->SoundPlay(DBMusic::GameStart, 1.0f, nullptr, 1.0f);
    const ::SceneData* row = Data::GetSceneData(NpcBasic::sceneIndex());
    SceneData = row ? *row : ::SceneData{};
    IsOpen = false;
    index = 1;
}

void WaveMnanger::onStarted() { registerWaves(); }

void WaveMnanger::onDestroyed() {
    if (_instance == this) _instance = nullptr;
    targetList.clear();
    waves.clear();
}

void WaveMnanger::registerWaves() {
    for (Wave* wave : object().getComponentsInChildren<Wave>(true)) {
        // Has to come first: it sets both m_Wave, the map key, and npcBasics, whose size is
        // counted below.
        wave->m_OnEnable();
        if (!waves.count(wave->m_Wave)) waves[wave->m_Wave] = wave;
        else engine::log::error("WaveMnanger: wave number " + std::to_string(wave->m_Wave) + " is used twice; \"" +
                                wave->object().name() + "\" is never opened");
        _enemyCount += static_cast<int>(wave->npcBasics.size());
    }
    _MaxenemyCount = _enemyCount;
    RandomSnipe();
    EventManager::Broadcast<UIButtonEvent::EnemyCountUiShow>(_MaxenemyCount, _enemyCount);
}

NpcBasic* WaveMnanger::GetSpecialWeapon() {
    if (list.empty()) return nullptr;
    // The upper bound has to be exclusive for the index to stay inside the list. Taking the pick
    // out of the pool keeps one enemy from being drawn twice.
    const int at = engine::random::range(0, static_cast<int>(list.size()));
    NpcBasic* npc = list[static_cast<std::size_t>(at)];
    list.erase(list.begin() + at);
    return npc;
}

// The order matters: the grenade carrier is drawn first, then the per-enemy roles, and the
// level-wide ones come last. A helicopter level therefore overwrites the weapon, bullet and rank
// just dealt out but keeps IsfragOut, while a gold level only adds its effect. The pool holds raw
// pointers, so it is emptied on every way out.
void WaveMnanger::RandomSnipe() {
    const ::SceneData* row = Data::GetSceneData(NpcBasic::sceneIndex());
    list.clear();
    for (const auto& [number, handle] : waves)
        if (Wave* wave = handle.get())
            for (const auto& npc : wave->npcBasics)
                if (npc.get()) list.push_back(npc.get());
    if (list.empty() || !row) {
        list.clear();
        return;
    }
    const int elites = engine::random::range(0, 3);
    if (row->GrenadeProbability == 1)
        if (NpcBasic* npc = GetSpecialWeapon()) npc->IsfragOut = true;
    takeSpecialRoles(*row, elites);
    if (row->GameType == ClassEnum::GameNpcType::Helicopter) everyEnemyFliesADrone();
    if (row->GameType == ClassEnum::GameNpcType::Gold) everyEnemyCarriesGold();
    list.clear();
}

// The per-enemy takes stop at the first empty take; the level-wide roles after them still apply,
// so a small level in helicopter or gold mode keeps its mode.
void WaveMnanger::takeSpecialRoles(const ::SceneData& row, int elites) {
    // Elites, rockets, shields and drones draw in this order, so a short pool starves the later
    // ones. With 5 enemies in the pool, 2 elites, HuoJianPao 2, DunPai 2 and UAV 1, one shield is
    // dealt, the next draw finds the pool empty and no drone follows.
    for (int i = 0; i < elites; ++i) {
        NpcBasic* npc = GetSpecialWeapon();
        if (!npc) return;
        npc->NpcType = ClassEnum::NpcType::Elite;
    }
    for (int i = 0; i < row.HuoJianPao; ++i) {
        NpcBasic* npc = GetSpecialWeapon();
        if (!npc) return;
        npc->NpcType = ClassEnum::NpcType::Elite;
        npc->weaponType = ClassEnum::WeaponType::Huojian;
        npc->BulletType = ClassEnum::BulletType::HuoJian;
    }
    for (int i = 0; i < row.DunPai; ++i) {
        NpcBasic* npc = GetSpecialWeapon();
        if (!npc) return;
        npc->weaponType = ClassEnum::WeaponType::DunPai;
    }
    for (int i = 0; i < row.UAV; ++i) {
        NpcBasic* npc = GetSpecialWeapon();
        if (!npc) return;
        npc->weaponType = ClassEnum::WeaponType::UAV;
    }
}

template <class F>
void WaveMnanger::everyEnemy(F fn) {
    for (const auto& [number, handle] : waves)
        if (Wave* wave = handle.get())
            for (const auto& npc : wave->npcBasics)
                if (npc.get()) fn(*npc.get());
}

void WaveMnanger::everyEnemyFliesADrone() {
    everyEnemy([](NpcBasic& npc) {
        npc.weaponType = ClassEnum::WeaponType::UAV;
        npc.BulletType = ClassEnum::BulletType::Bullet;
        npc.NpcType = ClassEnum::NpcType::Common;
    });
}

void WaveMnanger::everyEnemyCarriesGold() {
    Resource* resource = Resource::Get();
    everyEnemy([&](NpcBasic& npc) {
        if (!resource || !resource->goldBigGore) return;
        engine::Object* gold = world().instantiate(resource->goldBigGore->root(), &npc.transform());
        gold->transform().setLocalScale(engine::Vector3(0.03f));
        gold->transform().setLocalPosition({0.0f, 1.5f, 0.0f});
        npc._par = gold->getComponentInChildren<engine::ParticleSystem>(true);
    });
}

void WaveMnanger::OpenNextWave() {
    const int n = static_cast<int>(waves.size());
    if (index > n) {
        engine::log::chatter("游戏结束");
        GameOver();
        return;
    }
    // Waves are looked up by number, so they have to run from 1 without gaps: a missing number
    // logs an error and leaves index where it is.
    auto it = waves.find(index);
    Wave* wave = it == waves.end() ? nullptr : it->second.get();
    if (!wave) {
        engine::log::error("WaveMnanger: no wave numbered " + std::to_string(index));
        return;
    }
    if (wave->ActiveType == ::ActiveType::Wave) {
        wave->ActiveWave();
        index += 1;
    }
}

bool WaveMnanger::IsExitGame() {
    // With 3 waves, index is 4 once the third has opened, so 3 >= 4 fails and the battle is won;
    // after the second it is 3 and the walk goes on.
    if (static_cast<int>(waves.size()) >= index) return false;
    GameOver();
    return true;
}

void WaveMnanger::GameOver() {
    // The level is won: a defuse clock must not lose it afterwards.
    if (SpecificWaveMananger* objective = SpecificWaveMananger::_instance) objective->StopClock();
    // index already points past the last opened wave, so that one is index - 1; with none opened
    // yet it stays at 1.
    const int last = index == 1 ? 1 : index - 1;
    if (auto it = waves.find(last); it != waves.end())
        if (Wave* wave = it->second.get()) wave->Stop();
    BattleOutcome::of(world()).GameOver(true);
}

void WaveMnanger::StopWave() {
    for (int k = 1; k <= index; ++k)
        if (auto it = waves.find(k); it != waves.end())
            if (Wave* wave = it->second.get()) wave->Stop();
}

void WaveMnanger::ResetEnemyCountShow(int count) {
    _enemyCount -= count;
    // Tested for equality, so the figures hear of it only when a removal lands on exactly 2, not
    // at lower counts.
    if (_enemyCount == 2 && PlayerAuxiliary::_instance)  // an escort level's figures hear of it
        if (const ::SceneData* row = Data::GetSceneData(NpcBasic::sceneIndex()); row && row->SceneType == 1)
            PlayerAuxiliary::_instance->Exit();
    EventManager::Broadcast<UIButtonEvent::EnemyCountUiShow>(_MaxenemyCount, _enemyCount);
}

void WaveMnanger::AddTrgetObj(engine::Transform* t) {
    if (t && !holds(targetList, t)) targetList.emplace_back(t);
}

void WaveMnanger::RemoveTrgetObj(engine::Transform* t) {
    if (!holds(targetList, t)) return;
    drop(targetList, t);
    RemoveViewList(t);
}

void WaveMnanger::AddTrgetObjviewtargetList(engine::Transform* t) {
    if (!t || holds(viewtargetList, t)) return;
    viewtargetList.emplace_back(t);
    IsOpen = false;
}

// The one place in this class where IsOpen becomes true: when the view list is left empty. Since
// it starts false, GetTargetObj has no target to give until that has happened, and a new entry in
// the view list closes it again.
void WaveMnanger::RemoveViewList(engine::Transform* t) {
    drop(viewtargetList, t);
    if (viewtargetList.empty()) IsOpen = true;
}

engine::Transform* WaveMnanger::GetTargetObj() {
    // Must precede the sort, whose comparison dereferences each handle.
    drop(targetList, nullptr);  // enemies destroyed without their removal
    if (!IsOpen || targetList.empty()) return nullptr;
    if (targetList.size() == 1) return targetList.front().get();
    // World positions: the enemies sit in their waves' spaces and the rig in its own, so local
    // positions would compare points of different spaces.
    const engine::Vector3 from = PlayerCon::_instance ? PlayerCon::_instance->transform().position() : engine::Vector3(0.0f);
    // Reorders the list itself, nearest first; targets at equal distance keep their order, so the
    // pointer does not flip between them. Without a PlayerCon the distances count from the world
    // origin.
    std::stable_sort(targetList.begin(), targetList.end(), [&from](const auto& a, const auto& b) {
        return glm::length(a.get()->position() - from) < glm::length(b.get()->position() - from);
    });
    return targetList.front().get();
}
