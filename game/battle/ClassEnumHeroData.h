#pragma once
// ClassEnum::HeroData: the record of one Hero run, carried from level to level. The skill manager
// holds it; the gun controller reads and changes its magazine fields while it loads guns and
// reloads (PlayerCon::HeroRun hands it over).

namespace ClassEnum {
struct HeroData {
    float hp = 0.0f;               // base maximum hit points fixed when the run starts
    float maxhp = 0.0f;            // current maximum hit points
    float Damage = 0.0f;           // unused
    int weaponId = 0;              // the saved main gun when the run started
    int bulletcount = 0;           // spare magazines of the run
    float Dodge = 0.0f;            // dodge value of the dodge skill
    float Gold = 0.0f;             // 1 once the gold skill was taken
    bool IsResurrection = false;   // the Hero revive completed
    float CurrentHp = 0.0f;        // hit points carried into the next level
    float WeaponBulletCount = 0.0f;  // bullets left in the main gun's clip, carried over
};
}  // namespace ClassEnum
