#include "game/services/Components.h"

#include "engine/scene/Reflection.h"
#include "game/core/GameMananger.h"
#include "game/services/AdManager.h"
#include "game/services/AdjustEventManager.h"
#include "game/services/IAdManager.h"
#include "game/services/IOSPush.h"
#include "game/services/IronSourceManager.h"
#include "game/services/LogServerManager.h"

namespace {

IAdManager* activeNetwork() {
    AdManager* front = AdManager::Instance();
    return front ? front->AdPlayer : nullptr;
}

void connectGameMananger() {
    GameMananger::ServiceCalls& calls = GameMananger::Services;
    calls.videoReady = [] {
        IAdManager* network = activeNetwork();
        return network && network->getVideo();
    };
    calls.showVideo = [] {
        if (IAdManager* network = activeNetwork()) network->ShowVideo();
    };
    calls.showInterstitial = [] {
        if (IAdManager* network = activeNetwork()) network->ShowInterstitial();
    };
    calls.loadVideo = [] {
        if (IAdManager* network = activeNetwork()) network->LoadVideo();
    };
    calls.startAdValueReport = [] {
        if (AdManager* front = AdManager::Instance()) front->synchronousIp();
    };
    calls.sendPowerScore = [] {
        if (LogServerManager* server = LogServerManager::Instance()) server->ModeifiScore();
    };
    calls.sendDeepLink = [](const std::string& uri) {
        if (LogServerManager* server = LogServerManager::Instance()) server->SendDeepLink(uri);
    };
    calls.adjustEvent = [](AdjustEventType id, const AdjustEventManager::Pairs& list) {
        AdjustEventManager::AdjustEvent(id, list);
    };
}

}  // namespace

void registerServicesComponents() {
    engine::ComponentRegistry::add<AdManager>();
    engine::ComponentRegistry::add<IronSourceManager>();
    engine::ComponentRegistry::add<LogServerManager>();
    engine::ComponentRegistry::add<IOSPush>();
    connectGameMananger();
}
