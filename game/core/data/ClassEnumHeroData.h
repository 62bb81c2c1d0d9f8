#pragma once
// ClassEnum::HeroData: the record of one Hero run, carried from level to level. The Hero skills
// own it (they make it when a run starts); the game manager writes what a won level carries into
// the next one (hit points, the main gun's clip, one more spare magazine) before it chains on.

namespace ClassEnum {

struct HeroData {
    float hp = 0.0f;               // base maximum hit points, fixed when the run starts
    float maxhp = 0.0f;            // current maximum hit points (raised by the max-hp skill)
    float Damage = 0.0f;           // not read
    int weaponId = 0;              // the main gun when the run started; not read
    int bulletcount = 3;           // spare magazines of the run
    float Dodge = 0.0f;            // a hit misses when this exceeds a random 0..9
    float Gold = 0.0f;             // 1 once the gold skill was taken
    bool IsResurrection = false;   // the Hero revive completed; not read
    float CurrentHp = 0.0f;        // hit points carried into the next level
    float WeaponBulletCount = 0.0f;  // bullets left in the main gun's clip, carried on
};

}  // namespace ClassEnum
