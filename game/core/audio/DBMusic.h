#pragma once
// DBMusic: the sound ids, 100000 and up. A member's name is the name of its clip, so the clip of
// DBMusic::Clik is the sound "Clik".

#include <array>
#include <string>
#include <string_view>

#include "game/core/data/EnumNames.h"

enum class DBMusic {
    Upgrade = 100000,
    Failure,
    BulletFly,
    HitDie,
    Clik,  // every button's click
    Headshot,
    Victory,
    Run,  // the loop under the running player
    A3,
    A5,
    A7,
    A9,
    A11,
    A13,
    A15,
    A17,
    GameStart,
    CutGun,
    Hp,  // the low-health loop
    XQBg,
    Die2,
    Die3,
    XQUiCon,
    UIBg,  // the menu music loop; the only id that counts as music
    GetMoney,
    Win,
    Unlock,
    Spnie,
    FlashBomb,
    HitFe,
    HuoJianBaoZa,
    HuoJianHit,
    Blue,
    ColorCompose,
    Green,
    TakeUp,
    Yellow,
    CompuseEquip,
    FlyDing,
    FeiJIFeixing,  // a flying attachment's engine loop
    HitFeiJi,
    BoxOpen,
    OpenCard,
    level2card,
    level3card,
    obtaiBox,
    Buy,
    LevelUp,
    ChooseGun,
};

template <>
struct EnumNames<DBMusic> {
    static constexpr int kFirst = 100000;
    static constexpr std::array<std::string_view, 49> kNames{
        "Upgrade",   "Failure",      "BulletFly",  "HitDie",       "Clik",       "Headshot",   "Victory",
        "Run",       "A3",           "A5",         "A7",           "A9",         "A11",        "A13",
        "A15",       "A17",          "GameStart",  "CutGun",       "Hp",         "XQBg",       "Die2",
        "Die3",      "XQUiCon",      "UIBg",       "GetMoney",     "Win",        "Unlock",     "Spnie",
        "FlashBomb", "HitFe",        "HuoJianBaoZa", "HuoJianHit", "Blue",       "ColorCompose", "Green",
        "TakeUp",    "Yellow",       "CompuseEquip", "FlyDing",    "FeiJIFeixing", "HitFeiJi", "BoxOpen",
        "OpenCard",  "level2card",   "level3card", "obtaiBox",     "Buy",        "LevelUp",    "ChooseGun"};
};

// The member's name, or the number in decimal digits for one that names no member.
inline std::string DBMusicName(DBMusic id) {
    const std::string_view name = enumName(id);
    return name.empty() ? std::to_string(static_cast<int>(id)) : std::string(name);
}
static_assert(EnumNames<DBMusic>::kNames.back() == "ChooseGun", "one name per DBMusic member, in number order");
