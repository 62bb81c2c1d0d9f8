#pragma once
// GunType: the gun models, 100000 and up. A gun's icon sprite and weapon template are named
// after its member (enumName).

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

enum class GunType {
    AR_15 = 100000,
    AUG,
    FNF2000,
    AK47,
    M9,
    SCAR,
    M10,
    MG34,
    XM8,
    G36,
    G362,
    Kar98K,
    XDM,
    M4A1,
    UMP9,
    AWM,
    M249,
    M1216,
    M870,
    M3S90,
};

template <>
struct EnumNames<GunType> {
    static constexpr int kFirst = 100000;
    static constexpr std::array<std::string_view, 20> kNames{
        "AR_15", "AUG", "FNF2000", "AK47", "M9", "SCAR", "M10", "MG34", "XM8", "G36", "G362",
        "Kar98K", "XDM", "M4A1", "UMP9", "AWM", "M249", "M1216", "M870", "M3S90"};
};
