#pragma once
// AdjustEventManager: sends one attribution-analytics event for a kind of AdjustEventType, with
// text parameters. Menus, the guide, the battle results, the ad layer and purchases call it.
//
// The SDK is the world's engine::Platform analytics; the ad front (AdManager) attaches its
// platform when it is created and detaches it when destroyed. Without one, events are dropped
// with a log line.

#include <string>
#include <utility>
#include <vector>

#include "game/core/data/AdjustEventType.h"

namespace engine {
class AnalyticsSdk;
}

class AdjustEventManager {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    AdjustEventManager() = delete;

    // Takes the token of the first EventData row of kind `id`, logs each pair (key, three blanks,
    // value) as chatter (engine::log::chatter) and adds it as a callback parameter in list
    // order, then tracks the event. A kind without a row is logged and nothing is sent. Values of
    // "order_id" are masked in the log.
    static void AdjustEvent(AdjustEventType id, const Pairs& list);
    // The same without parameters.
    static void EventNoPram(AdjustEventType eventName) { AdjustEvent(eventName, {}); }
    // The same on a given SDK.
    static void AdjustEvent(engine::AnalyticsSdk& sdk, AdjustEventType id, const Pairs& list);

    // The SDK the static calls use; not owned. Detach only clears it when it is still `sdk`.
    static void Attach(engine::AnalyticsSdk* sdk) { sdk_ = sdk; }
    static void Detach(const engine::AnalyticsSdk* sdk) {
        if (sdk_ == sdk) sdk_ = nullptr;
    }

private:
    static engine::AnalyticsSdk* sdk_;
};
