#pragma once
// AndroidEvntData: the analytics token of an event kind on this platform; read only at start-up.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/AdjustEventType.h"

struct AndroidEvntData {
    std::string ToKen;
    AdjustEventType EventName{};
};
