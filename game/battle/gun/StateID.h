#pragma once
// StateID and Transition: the states of the player's state machine and the requests that move it.

#include <array>
#include <string_view>

#include "game/core/data/EnumNames.h"

enum class StateID {
    NullStateID = 0,
    DaijiState = 1,           // idle
    KaiqiangdanfaState = 2,   // firing
    HuandanState = 3,         // reloading
    SwappedGunsState = 4,     // swapping guns
    DeadState = 5,
    RunState = 6,
};

enum class Transition {
    NullTransition = 0,
    ToKaiqiangdanfa = 1,
    ToDaiji = 2,
    ToHuandan = 3,
    ToSwappedGuns = 4,
    ToDead = 5,
    ToRun = 6,
};

template <>
struct EnumNames<StateID> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 7> kNames{
        "NullStateID", "DaijiState", "KaiqiangdanfaState", "HuandanState", "SwappedGunsState", "DeadState", "RunState"};
};

template <>
struct EnumNames<Transition> {
    static constexpr int kFirst = 0;
    static constexpr std::array<std::string_view, 7> kNames{
        "NullTransition", "ToKaiqiangdanfa", "ToDaiji", "ToHuandan", "ToSwappedGuns", "ToDead", "ToRun"};
};
