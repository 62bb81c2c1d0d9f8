#pragma once
// ClassEnum::AwaredType: what a reward record grants; also picks a reward card's background.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

namespace ClassEnum {

enum class AwaredType { Weapon = 0, Equip = 1, Diamond = 2, Gold = 3 };

}  // namespace ClassEnum

template <>
struct EnumNames<ClassEnum::AwaredType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 4> kNames{"Weapon", "Equip", "Diamond", "Gold"};
};
