#pragma once
// GunProp: weapon classes, which decide firing, aiming, reload and shake behaviour.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

enum class GunProp {
    pistol = 100000,
    rifle,
    submachine,
    shotgun,
    sniper,
};

template <>
struct EnumNames<GunProp> {
    static constexpr int kFirst = 100000;
    static constexpr std::array<std::string_view, 5> kNames{
        "pistol", "rifle", "submachine", "shotgun", "sniper"};
};
