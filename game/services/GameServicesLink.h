#pragma once
// GameServicesLink: the game manager's GameServices as this library provides them. Videos and
// interstitials go to the ad front's active network, the ad-value report to the ad front, the
// power score, named events and deep links to the server client, analytics events to AdjustEventManager. Each
// call finds the front or the client of the moment (AdManager::Instance,
// LogServerManager::Instance); without one it does nothing and no video is ready.
//
// Added to the world by installServices at set-up.

#include "game/core/GameServices.h"

class GameServicesLink final : public GameServices {
public:
    bool videoReady() override;
    void showVideo() override;
    void showInterstitial() override;
    void loadVideo() override;
    void startAdValueReport() override;
    void sendPowerScore() override;
    void sendDeepLink(const std::string& uri) override;
    void logStringEvent(const std::string& name, const std::string& type) override;
    void logMissionPassEvent(const std::string& stage, int value) override;
    void promote() override;
    void adjustEvent(AdjustEventType id, const Pairs& list) override;
};
