#pragma once
// The menu hub's tab state: which page of the bottom tab bar is shown. The gun tab is WeaponA and
// the talent tab Talent (WeaponB is asked for by nothing but kept for its number); the hub starts
// in None each time the menu scene loads.

namespace ClassEnum {

enum class EquipType { WeaponA = 0, WeaponB = 1, Armor = 2, Talent = 3, Store = 4, Home = 5, None = 6 };

}  // namespace ClassEnum
