#pragma once
// ClassEnum: the game's small shared enumerations and the plain records saved inside PlayerInfo.
// Enumeration numbers are part of the data asset and the save format; record fields are in
// declaration order, which is their key order in the save.

#include <array>
#include <string>
#include <string_view>

#include "game/core/data/EnumNames.h"

namespace ClassEnum {

// A level's special wave (SceneData::Type).
enum class Type { ChaiDan = 0, ZhiLiao = 1, One = 2 };  // defuse, heal, none
// A level's enemy mode (SceneData::GameType): kills pay gold, all enemies are drones, plain.
enum class GameNpcType { Gold = 0, Helicopter = 1, One = 2 };
// Shape of a tutorial step's highlight.
enum class NoviceRectType { Rect = 0, Circle = 1 };
// What an in-app product sells.
enum class PurchasinType { Box = 0, Dia = 1 };
// An enemy's move kind (AniData::Name).
enum class MoveType { Walk = 0, Run = 1, Jump = 2, Idel = 3, squat = 4, One = 5 };

// An owned gun.
struct WeaponData {
    int id = 0;     // gun id (GunData::ID)
    int lv = 0;     // level
    int count = 0;  // fragments collected
    int grade = 0;  // copied from GunData::Grade

    WeaponData() = default;
    WeaponData(int gunId, int level, int gunGrade) : id(gunId), lv(level), count(0), grade(gunGrade) {}
};

// A box slot of the main menu.
struct Box {
    int Id = 0;                // box level, 0 for an empty slot
    float Min = 0.0f;          // whole minutes left
    float SecondsTime = 0.0f;  // seconds left on top of Min
    std::string nowTime;       // date text of the last copy into the record; empty for an empty slot
    int index = 0;             // slot number 1..4, 0 when empty
};

// A free-reward entry of the main menu.
struct MianBoxDate {
    std::string exitTime;  // date text
};

// A tutorial step's done flag.
struct NovData {
    int ID = 0;          // NoviceGuideData::ID
    bool IsNov = false;  // done
};

// A new-player level reward's taken flag.
struct NewWaveAwared {
    int ID = 0;          // NewPlayerWaveAward::ID
    bool IsGet = false;  // taken
};

// The lottery wheel's counters.
struct FrizeData {
    int FrizeCount = 3;
    int cdcount = 0;
    int CdClickCount = 0;
    bool _priizeGunfire = false;
    std::string _CdTimeDateTime;
    int Mincdtime = 60;
    int Seccdtime = 0;
};

}  // namespace ClassEnum

template <>
struct EnumNames<ClassEnum::Type> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 3> kNames{"ChaiDan", "ZhiLiao", "One"};
};
template <>
struct EnumNames<ClassEnum::GameNpcType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 3> kNames{"Gold", "Helicopter", "One"};
};
template <>
struct EnumNames<ClassEnum::NoviceRectType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 2> kNames{"Rect", "Circle"};
};
template <>
struct EnumNames<ClassEnum::PurchasinType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 2> kNames{"Box", "Dia"};
};
template <>
struct EnumNames<ClassEnum::MoveType> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 6> kNames{"Walk", "Run", "Jump", "Idel", "squat", "One"};
};
