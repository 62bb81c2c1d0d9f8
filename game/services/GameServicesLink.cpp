/*
 * Forwards the game manager's service calls to the ad network, the ad front, the log server client
 * or the analytics sender. The link holds no pointers of its own: the target is looked up on each
 * call, so it may appear or vanish between calls. When a target is missing, the call does nothing.
 */
#include "game/services/GameServicesLink.h"

#include "game/services/AdManager.h"
#include "game/services/AdjustEventManager.h"
#include "game/services/IAdManager.h"
#include "game/services/LogServerManager.h"

namespace {

// Null in two cases: no ad front exists, or the front found no network on its object. Callers must
// test the result.
IAdManager* activeNetwork() {
    AdManager* front = AdManager::Instance();
    return front ? front->AdPlayer : nullptr;
}

}  // namespace

// A missing network counts as no video ready, so callers need no separate check for it.
bool GameServicesLink::videoReady() {
    IAdManager* network = activeNetwork();
    return network && network->getVideo();
}

void GameServicesLink::showVideo() {
    if (IAdManager* network = activeNetwork()) network->ShowVideo();
}

void GameServicesLink::showInterstitial() {
    if (IAdManager* network = activeNetwork()) network->ShowInterstitial();
}

void GameServicesLink::loadVideo() {
    if (IAdManager* network = activeNetwork()) network->LoadVideo();
}

// Goes to the ad front itself, not the network, so the report can run even when AdPlayer is null.
void GameServicesLink::startAdValueReport() {
    if (AdManager* front = AdManager::Instance()) front->synchronousIp();
}

void GameServicesLink::sendPowerScore() {
    if (LogServerManager* server = LogServerManager::Instance()) server->ModeifiScore();
}

void GameServicesLink::sendDeepLink(const std::string& uri) {
    if (LogServerManager* server = LogServerManager::Instance()) server->SendDeepLink(uri);
}

void GameServicesLink::logStringEvent(const std::string& name, const std::string& type) {
    if (LogServerManager* server = LogServerManager::Instance()) server->LogStringEvent(name, type);
}

void GameServicesLink::logMissionPassEvent(const std::string& stage, int value) {
    if (LogServerManager* server = LogServerManager::Instance()) server->LogMissionPassEvent(stage, value);
}

void GameServicesLink::promote() {
    if (LogServerManager* server = LogServerManager::Instance()) server->Promote();
}

// Needs no instance check here: the sender is static and itself drops the event with a log line
// when no SDK is attached.
void GameServicesLink::adjustEvent(AdjustEventType id, const Pairs& list) { AdjustEventManager::AdjustEvent(id, list); }
