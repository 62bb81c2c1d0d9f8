#pragma once
// ClassEnum::EquipType: the tab the menu hub shows (its bottom bar): the gun list, the talents, the
// armor page, the store, the home page, or none right after the hub was set up.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

namespace ClassEnum {

enum class EquipType { WeaponA = 0, WeaponB = 1, Armor = 2, Talent = 3, Store = 4, Home = 5, None = 6 };

}  // namespace ClassEnum

template <>
struct EnumNames<ClassEnum::EquipType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 7> kNames{"WeaponA", "WeaponB", "Armor", "Talent",
                                                            "Store",   "Home",    "None"};
};
