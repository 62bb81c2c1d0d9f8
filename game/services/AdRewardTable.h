#pragma once
// AdRewardTable: what each rewarded-video purpose pays out on. A panel asks for a video with its
// purpose number (GameMananger::ShowRewardAd); when the network reports the reward,
// IronSourceManager's dispatch finds the purpose's row here and broadcasts its key, which the
// requesting panel hears, then reports the video to analytics and to the event server.
//
// Purposes 1 to 23 (13 excepted) and 100, 200, 300 have a row; any other number has none.

#include <optional>
#include <span>
#include <string_view>

#include "game/core/data/AdjustEventType.h"
#include "game/core/events/UIButtonEvent.h"

struct AdRewardRow {
    enum class Argument { None, Int, Bool };

    int purpose = 0;
    UIButtonEvent key{};
    Argument argument = Argument::None;
    int value = 0;  // the int argument, or the bool one as 0 / 1
    // The kind whose EventData description is the analytics "id"; none: no analytics event.
    std::optional<AdjustEventType> lookup;
    std::string_view label;               // the event server's name, sent with the type "video"
    bool payOnlineGoldFirst = false;      // GameMananger::GetAwared(2) before the broadcast
    bool closeStaminaOffer = false;       // hide the stamina offer panel after the broadcast
    bool serverBeforeAnalytics = false;   // the server event goes before the analytics event
};

// Every row, in purpose order.
std::span<const AdRewardRow> adRewardRows();
// The row of `purpose`, or null.
const AdRewardRow* findAdRewardRow(int purpose);
