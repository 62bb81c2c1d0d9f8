#pragma once
// WaveMnanger: the wave machinery of one level, on the root of the level's wave template. When the
// scene starts it registers the "Wave" + n children, sets up and hides every enemy, hands out the
// special roles at random from the level's row and reports the enemy count. The player's walk
// opens one wave per wave point; the last wave's clearing ends the battle as won. It also keeps
// the lists the battle screen's off-screen pointer reads.
//
// One per level scene, reached through _instance (set when created, cleared when destroyed).

#include <map>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/core/data/SceneData.h"

namespace engine {
class Transform;
}
class NpcBasic;
class Wave;

class WaveMnanger final : public engine::Component {
    ENGINE_COMPONENT(WaveMnanger)
public:
    template <class F>
    static void describe(F&) {}

    static WaveMnanger* _instance;

    void RandomSnipe();
    NpcBasic* GetSpecialWeapon();
    void OpenNextWave();
    bool IsExitGame();
    void GameOver();
    void StopWave();
    void ResetEnemyCountShow(int count);
    void AddTrgetObj(engine::Transform* t);
    void RemoveTrgetObj(engine::Transform* t);
    void AddTrgetObjviewtargetList(engine::Transform* t);
    void RemoveViewList(engine::Transform* t);
    // The nearest opened enemy while none is on screen, for the off-screen pointer; else null.
    engine::Transform* GetTargetObj();

    std::map<int, engine::Handle<Wave>> waves;
    std::vector<engine::Handle<engine::Transform>> targetList;
    std::vector<engine::Handle<engine::Transform>> viewtargetList;
    int index = 1;
    ::SceneData SceneData;
    bool IsOpen = false;
    int _MaxenemyCount = 0;
    int _enemyCount = 0;
    std::vector<NpcBasic*> list;  // the role pool, only while RandomSnipe runs

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    // Registration of the waves below this object, in hierarchy order.
    void registerWaves();
    // RandomSnipe's cases: the per-enemy roles taken from the pool (`elites` elites, then the
    // level's rocket launchers, shields and drones), and the level-wide roles of a helicopter
    // level (a drone for everyone, common rank) and a gold level (the gold effect on everyone).
    void takeSpecialRoles(const ::SceneData& row, int elites);
    void everyEnemyFliesADrone();
    void everyEnemyCarriesGold();
    // Calls `fn` with every registered enemy, wave by wave.
    template <class F>
    void everyEnemy(F fn);
};
