#pragma once
// WeaponDataMnanger: the gun statistics service. It turns a gun row, the saved gun levels, the
// talents, the worn equipment and the chosen gun-fire effect into the two numbers a carried gun
// fights with: bullets in a full clip and damage per shot. One per process on its own object
// "WeaponDataMnanger", kept across scene changes; the game manager makes it when it is created, so
// it has started before any battle scene loads. The gun controller asks it for both carried guns
// when a battle starts and at every gun change; the try-out panel for the gun it lends. It needs
// nothing of the battle: the try-out offer's panel is reached by its key and WeaponTryOutPanel.
//
// The equipment sums are recomputed on every request (GetEquipInfo) and hold the values of the
// last one. All arithmetic is single precision, float-to-int conversions truncate toward zero.

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {
class World;
}
struct PlayerInfo;

class WeaponDataMnanger final : public engine::Component {
    ENGINE_COMPONENT(WeaponDataMnanger)
public:
    template <class F>
    static void describe(F&) {}

    // The result of a statistics request.
    struct GetGunData {
        int bulletcount = 0;  // bullets in a full clip
        float damage = 0.0f;  // damage of one shot before critical hits and skills
    };

    // The live service, made in `world` on first use (never made, or its object destroyed).
    static WeaponDataMnanger& Get(engine::World& world);
    // The live service, or null before the first Get(world).
    static WeaponDataMnanger* Get();

    // Statistics of gun row `id` (GunData::ID, 1-based). `IsTryOut` computes the gun at level 50
    // whatever its owned level (the try-out panel and the gun switch). An unknown id logs a line
    // and gives a one-bullet clip without damage, so no caller divides by zero.
    GetGunData M_GetGunData(int id, bool IsTryOut);
    // Recomputes the clip, damage and critical sums of the worn pieces and the gun-fire effect
    // bonus, after asking the game manager to recompute its own sums.
    void GetEquipInfo();

    float GetbulletEquipAdd() const { return bulletEquipAdd; }
    float GetdamageEquipAdd() const { return damageEquipAdd; }
    float GetcritEquipAdd() const { return critEquipAdd; }
    float GetParAddPower() const { return ParAddPower; }
    // ---- The gun try-out offer (WeaponDataMnangerTrial.cpp) ------------------------------------
    // The results screen of a normal battle (saved level above 3) counts the battle, won or lost,
    // unless the last offer was 2 minutes ago or less; the count stops at 5.
    void AddUpWave();
    // The gun controller at the start of a normal battle (saved level above 3), with whether the
    // last normal battle was won: after a loss the offer comes when more than 2 minutes have
    // passed since the last one; after a win it also needs 5 counted battles. An offer pauses
    // the game, restarts the clock and the count and opens UiWeaponTryOut for GetWepaonId().
    // True when it offered.
    bool TrialWeapon(bool Isvictory);
    // The offered gun: a random gun row of the grade paired with the main gun's (1 -> 2, 2 -> 1,
    // 3 -> 2, 4 -> 3), never row 13. 0, logged, when there is none.
    int GetWepaonId();
    // Minutes (fractional) from the date-time text `stcurr` to `stnow`. A text that does not
    // read as a date counts as long ago (infinity), so the offer is never blocked by it.
    static float GetDateTime(const std::string& stnow, const std::string& stcurr);
    static constexpr float kTrialGapMinutes = 2.0f;
    static constexpr int kTrialWins = 5;

    int GetTrialWeaponId() const { return _trialWeaponId; }
    void GetTrialWeaponId(int id) { _trialWeaponId = id; }

    float bulletEquipAdd = 0.0f;  // clip bonus of the worn clip pieces, a fraction
    float damageEquipAdd = 0.0f;  // damage bonus of the worn damage pieces, a fraction
    float critEquipAdd = 0.0f;    // critical-damage bonus of the worn critical pieces, a fraction
    float ParAddPower = 0.0f;     // damage bonus of the chosen gun-fire effect, a fraction
    // The save store's live record, taken when started and looked up again at each request
    // (player()); null without a store. Valid for that call only: the store may be made again
    // while this service lives on.
    ::PlayerInfo* _PlayerInfo = nullptr;
    std::string _trialWeaponTime;         // try-out offer clock (local date-time text)
    int _addUpWave = 0;                   // finished normal battles counted for the try-out offer
    int _trialWeaponId = 0;               // gun id of the current try-out

    // The equipment sum of one kind (0 hp ... 5 dodge) over the worn slots of `player`: each worn
    // piece of that kind adds EquipData::Add x level / 100.
    static float EquipSum(const ::PlayerInfo& player, int kind);

protected:
    void onCreated() override;
    void onStarted() override;

private:
    // Looks the save record up again (saveRecord) into _PlayerInfo and returns it; every use of
    // the record in this class goes through it.
    ::PlayerInfo* player();
    static engine::Handle<WeaponDataMnanger> _instance;
};
