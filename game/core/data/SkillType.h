/*
 * Numbers the skills upward from 100000 and pairs them with their names.
 */
#pragma once
// SkillType: the hero-mode skills; key of Data::GetSkillData.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

enum class SkillType {
    Hp = 100000,
    AddHp,
    AddDamage,
    Gold,
    Bullet,
    Dodge,
    Seckill,
};

template <>
struct EnumNames<SkillType> {
    // The names follow the enumerators' order: Gold is 100003, so its name is entry 3.
    static constexpr int kFirst = 100000;
    static constexpr std::array<std::string_view, 7> kNames{
        "Hp", "AddHp", "AddDamage", "Gold", "Bullet", "Dodge", "Seckill"};
};
