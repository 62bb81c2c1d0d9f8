/*
 * Turns start() calls into queued answers that dispatch() hands out later, so no receiver is
 * called from inside start(). Names are looked up only at dispatch.
 */
#include "engine/sdk/SimulatedDeepLinkPlugin.h"

#include "engine/core/Log.h"
#include "engine/net/UrlEncoding.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"

namespace engine {

void SimulatedDeepLinkPlugin::start(const std::string& receiverObjectName) {
    starts.push_back(receiverObjectName);
    // Keeps its own copy of the link, so a later setLink() doesn't change an answer already
    // queued.
    if (!link_.empty()) pending_.push_back({receiverObjectName, link_});
}

void SimulatedDeepLinkPlugin::dispatch(World& world) {
    // Emptied before the loop: a start() made by a receiver waits for the next dispatch().
    auto answers = std::move(pending_);
    pending_.clear();
    for (const auto& answer : answers) {
        Object* receiver = world.find(answer.receiver);
        const auto receivers = receiver ? receiver->getComponents<DeepLinkReceiver>() : std::vector<DeepLinkReceiver*>{};
        if (receivers.empty()) {
            log::warning(log::concat("deep link ", url::withoutQuery(answer.link), ": no active object \"",
                                     answer.receiver, "\" with a receiver; the link is dropped"));
            continue;
        }
        delivered.push_back(answer.link);
        for (DeepLinkReceiver* r : receivers) r->receiveUri(answer.link);
    }
}

}  // namespace engine
