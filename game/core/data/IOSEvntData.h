#pragma once
// IOSEvntData: the analytics token of an event kind on the other platform; loaded, never read.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/AdjustEventType.h"

struct IOSEvntData {
    std::string ToKen;
    AdjustEventType EventName{};
};
