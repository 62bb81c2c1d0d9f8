#pragma once
// EventData: one analytics event kind. MyGame::CutEventPlatform rewrites ToKen at start-up.
// A plain row of the static data asset: fields in the asset's order, named as its keys.

#include <string>

#include "game/core/data/AdjustEventType.h"

struct EventData {
    std::string ToKen;            // the analytics token
    AdjustEventType EventName{};  // the kind
    std::string Des;              // label sent with rewarded-video events
};
