#pragma once
// GameServices: what the game manager asks of the ad networks and the servers, as a world service.
// This library knows neither; the services library adds the real one to the world at set-up
// (installServices), tests add a recording one. A world without one answers as if no ad network
// or server were there: no video is ready and nothing is sent (GameServices::of then hands out
// this do-nothing base).
//
// Called on the main thread by GameMananger at each use, so a service added later is the one used.

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/WorldService.h"
#include "game/core/data/AdjustEventType.h"

namespace engine {
class World;
}

class GameServices : public engine::WorldService {
public:
    using Pairs = std::vector<std::pair<std::string, std::string>>;

    // The world's service, or a shared do-nothing one (it holds no state).
    static GameServices& of(const engine::World& world);

    // A rewarded video is ready on the active ad network.
    virtual bool videoReady() { return false; }
    // Shows the rewarded video; the network zeroes the time scale itself.
    virtual void showVideo() {}
    virtual void showInterstitial() {}
    // Asks the active network to load the next rewarded video.
    virtual void loadVideo() {}
    // Starts the report of the ad revenue (after ten counted videos).
    virtual void startAdValueReport() {}
    // Sends the power rating to the ranking server.
    virtual void sendPowerScore() {}
    // Hands a deep link the platform received to the server client.
    virtual void sendDeepLink(const std::string& uri) { (void)uri; }
    // Reports a named event to the event server with its type ("video", or empty); no answer.
    virtual void logStringEvent(const std::string& name, const std::string& type) {
        (void)name;
        (void)type;
    }
    // Reports the end of a battle to the event server: the stage name and the result code.
    virtual void logMissionPassEvent(const std::string& stage, int value) {
        (void)stage;
        (void)value;
    }
    // Reports a click on the store page (cross-promotion) to the push server.
    virtual void promote() {}
    // Reports an analytics event with its key/value pairs.
    virtual void adjustEvent(AdjustEventType id, const Pairs& list) {
        (void)id;
        (void)list;
    }
};
