#pragma once
// GunData: one gun of the gun table (the table holds the 20 guns, ids 1 to 20). Data::GetGunData hands
// out copies, so callers may change what they get.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/GunProp.h"
#include "game/core/data/GunType.h"

struct GunData {
    int ID = 0;               // gun id 1..20; saved per-gun lists hold this gun at ID - 1
    GunType gunType{};        // the gun model; icons and weapon templates carry the member's name
    GunProp gunProp{};        // weapon class: firing, aiming, reload and shake behaviour
    std::string HeroesName;   // weapon template and gun switch list entry name
    float Damage = 0.0f;      // damage shown in the armory and unlock panel
    float Interval = 0.0f;    // seconds between shots
    int BulletCount = 0;      // base magazine size
    int remineBullet = 0;     // bullets left; 0 or less switches firing to reloading
    int FirePointNum = 0;     // fire points of the weapon template
    int Hand = 0;             // not read
    float Dps = 0.0f;         // damage-per-second base of the damage formula
    int Number = 0;           // not read
    float DamageAdd = 0.0f;   // damage added per gun level
    float BulletAdd = 0.0f;   // magazine bullets added per bullet-upgrade level
    int MoneyAdd = 0;         // price step of the level upgrade
    int Money = 0;            // base price of the level upgrade
    int Unlock = 0;           // price of unlocking the gun
    int DamageMoney = 0;      // base price of the damage upgrade
    int DamageMoneyAdd = 0;   // price step of the damage upgrade
    float ReloadTime = 0.0f;  // seconds to reload
    int Grade = 0;            // grade 1..4, copied into each owned gun record
};
