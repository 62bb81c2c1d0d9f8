/*
 * Computes a gun's clip size and damage per shot from its row and the player's save. M_GetGunData
 * first has GetEquipInfo refill the four shared bonus fields, then works out the clip and from it
 * the damage, so that order matters. The bonuses are fractions applied as factors of 1 plus the
 * bonus, and the save record is fetched anew on each request because the stored pointer can go
 * stale.
 */
#include "game/core/guns/WeaponDataMnanger.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"
#include "game/core/save/SaveManangr.h"

engine::Handle<WeaponDataMnanger> WeaponDataMnanger::_instance;

namespace {

constexpr float kDefaultLevel = 50.0f;  // level of a gun not owned, or asked for as a try-out

int at(const std::vector<int>& list, std::size_t index) { return index < list.size() ? list[index] : 0; }

}  // namespace

WeaponDataMnanger& WeaponDataMnanger::Get(engine::World& world) {
    if (WeaponDataMnanger* live = Get()) return *live;
    engine::Object* holder = world.createObject("WeaponDataMnanger");
    WeaponDataMnanger* service = holder->addComponent<WeaponDataMnanger>();
    _instance = service;
    return *service;
}

WeaponDataMnanger* WeaponDataMnanger::Get() {
    WeaponDataMnanger* live = _instance.get();
    // An instance queued for destruction counts as gone, so Get(world) makes a new one instead of
    // returning one about to vanish.
    if (!live || live->destroyQueued() || live->object().destroyQueued()) return nullptr;
    return live;
}

void WeaponDataMnanger::onCreated() { world().keepAcrossLoads(&object()); }

void WeaponDataMnanger::onStarted() {
    player();
    _addUpWave = 0;
    // A day back is well past the two-minute gap, so the clock does not hold up the first offer.
    _trialWeaponTime = engine::wallclock::nowLocal().addDays(-1).toText();
}

::PlayerInfo* WeaponDataMnanger::player() {
    _PlayerInfo = saveRecord(world());
    return _PlayerInfo;
}

float WeaponDataMnanger::EquipSum(const ::PlayerInfo& p, int kind) {
    float sum = 0.0f;
    for (std::size_t i = 0; i < p.EquipList.size(); ++i) {
        const int id = p.EquipList[i];
        // Four ids make a kind: 1 to 4 are kind 0, 5 to 8 kind 1. Empty slots need their own test,
        // since (0 - 1) / 4 truncates to 0 and would pass as kind 0.
        if (id == 0 || (id - 1) / 4 != kind) continue;
        const ::EquipData* row = Data::GetEquipData(id);
        if (!row) continue;  // logged by the lookup's caller below
        const float product = row->Add * static_cast<float>(at(p.EquipLevelList, i));
        sum += product / 100.0f;
    }
    return sum;
}

void WeaponDataMnanger::GetEquipInfo() {
    if (GameMananger::Instance) GameMananger::Instance->GetEquipInfo();
    // Cleared before the save is checked, so without a save no bonus of an earlier request
    // remains.
    bulletEquipAdd = 0.0f;
    damageEquipAdd = 0.0f;
    critEquipAdd = 0.0f;
    ParAddPower = 0.0f;
    ::PlayerInfo* p = player();
    if (!p) return;
    if (p->ParticleIndex != 0) {
        if (const ::ParticleData* effect = Data::GetParticleData(p->ParticleIndex))
            ParAddPower = static_cast<float>(effect->Power) * 0.01f;
        else
            engine::log::error(engine::log::concat("WeaponDataMnanger: no gun-fire effect row ", p->ParticleIndex,
                                                   "; no effect bonus"));
    }
    // One pass over the worn slots, in slot order, as the sums are built piece by piece.
    for (std::size_t i = 0; i < p->EquipList.size(); ++i) {
        const int id = p->EquipList[i];
        if (id < 5 || id > 16) continue;
        const ::EquipData* row = Data::GetEquipData(id);
        if (!row) {
            engine::log::error(engine::log::concat("WeaponDataMnanger: no equipment row ", id, "; piece skipped"));
            continue;
        }
        const float add = row->Add * static_cast<float>(at(p->EquipLevelList, i)) / 100.0f;
        if (id >= 13) {
            bulletEquipAdd += add;
            engine::log::chatter(engine::log::concat("子弹增加", bulletEquipAdd));
        } else if (id >= 9) {
            critEquipAdd += add;
            engine::log::chatter(engine::log::concat("暴击增加", critEquipAdd));
        } else {
            damageEquipAdd += add;
            engine::log::chatter(engine::log::concat("伤害增加", damageEquipAdd));
        }
    }
}

WeaponDataMnanger::GetGunData WeaponDataMnanger::M_GetGunData(int id, bool IsTryOut) {
    GetEquipInfo();
    GetGunData result;
    const ::GunData* g = nullptr;
    for (const ::GunData& row : Data::SetGunData())
        if (row.ID == id) {
            g = &row;
            break;
        }
    ::PlayerInfo* p = player();
    // A BulletCount below 1 is refused because the clip size is a divisor further down.
    if (!g || !p || g->BulletCount < 1) {
        engine::log::error(engine::log::concat("WeaponDataMnanger: no usable gun row ", id,
                                               " or no save; a one-bullet clip without damage"));
        result.bulletcount = 1;
        return result;
    }
    const std::size_t slot = static_cast<std::size_t>(id - 1);
    // Truncation happens twice: 30 bullets with BulletAdd 1.5 at level 3 give 30 + 4 = 34. A
    // talent level of 10 and a clip bonus of 0.2 then make 1.2 * 1.1 * 34 = 44.88, stored as 44.
    const int n = g->BulletCount + static_cast<int>(g->BulletAdd * static_cast<float>(at(p->WeaponLevelBulletList, slot)));
    const float talentClip = static_cast<float>(at(p->TalentLevelList, 2)) * 0.01f + 1.0f;
    result.bulletcount = static_cast<int>((bulletEquipAdd + 1.0f) * (talentClip * static_cast<float>(n)));

    float lv = kDefaultLevel;
    if (!IsTryOut)
        for (const ClassEnum::WeaponData& owned : p->weaponDatas)
            if (owned.id == id) {
                lv = static_cast<float>(owned.lv);
                break;
            }

    const float b = static_cast<float>(result.bulletcount);
    // The shot damage that makes a full clip plus its reload average Dps: with Interval 0.1, 30
    // bullets, ReloadTime 2 and Dps 100 it is (3 + 2) * 100 / 30, about 16.7. The clip here
    // includes its bonuses, so a bigger clip lowers this base.
    const float base = ((g->Interval * b + g->ReloadTime) * g->Dps) / b;
    const float talentDamage = static_cast<float>(at(p->TalentLevelList, 3)) * 0.01f + 1.0f;
    result.damage = (damageEquipAdd + 1.0f) * ((ParAddPower + 1.0f) * ((base + lv * g->DamageAdd) * talentDamage));
    return result;
}
