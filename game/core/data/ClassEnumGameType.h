#pragma once
// ClassEnum::GameType: the mode of a battle. The menu sets it on the game manager before a battle;
// the battle, the results screen and the kill counter read it.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

namespace ClassEnum {

enum class GameType { Start = 0, Hero = 1, True = 2 };  // normal, Hero run, hard

}  // namespace ClassEnum

template <>
struct EnumNames<ClassEnum::GameType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 3> kNames{"Start", "Hero", "True"};
};
