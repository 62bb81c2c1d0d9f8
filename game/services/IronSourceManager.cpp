/*
 * Drives rewarded videos and interstitials through the platform's ad SDK and pays out the reward
 * of a finished video. Each SDK call goes through network(), which gives null when the component
 * is inactive or there is no platform, and then the request is dropped. ShowVideo stops game time
 * and arms the three flags; the SDK's later events clear them and either run the dispatch or give
 * the time scale back. The dispatch finds the row for the game manager's current purpose and sends
 * its broadcast and reports. Interstitials are loaded at start and again five seconds after a
 * close or a failed load.
 */
#include "game/services/IronSourceManager.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/services/AdRewardTable.h"
#include "game/services/AdjustEventManager.h"
#include "game/services/LogServerManager.h"

IronSourceManager* IronSourceManager::instance = nullptr;

namespace {

constexpr double kInterstitialRetrySeconds = 5.0;

// The row's argument kind picks the Broadcast overload, which must fit what the listeners of that
// key expect. A Bool row stores its flag in value: 0 is sent as false, 1 or any other number as
// true.
void broadcast(const AdRewardRow& row) {
    switch (row.argument) {
        case AdRewardRow::Argument::None: EventManager::Broadcast(row.key); break;
        case AdRewardRow::Argument::Int: EventManager::Broadcast(row.key, row.value); break;
        case AdRewardRow::Argument::Bool: EventManager::Broadcast(row.key, row.value != 0); break;
    }
}

void sendServerEvent(const AdRewardRow& row) {
    LogServerManager* server = LogServerManager::Instance();
    if (!server) {
        engine::log::warning(engine::log::concat("IS: no event server client; \"", row.label, "\" not sent"));
        return;
    }
    server->LogStringEvent(std::string(row.label), "video");
}

}  // namespace

void IronSourceManager::onCreated() { instance = this; }

void IronSourceManager::onDestroyed() {
    // Clears the pointer only if it still names this object, so destroying an older manager does
    // not unpublish a newer one.
    if (instance == this) instance = nullptr;
}

void IronSourceManager::onStarted() {
    engine::log::chatter("IS====》SDK");
    engine::AdNetwork* sdk = network();
    if (!sdk) {
        engine::log::error("IS: no ad network on this platform; videos and interstitials are off");
        return;
    }
    sdk->init(appKey);
    sdk->setListener(engine::Handle<engine::Component>(this));
    engine::log::chatter("初始化");
    sdk->loadInterstitial();
    sdk->validateIntegration();
}

void IronSourceManager::onApplicationPause(bool paused) {
    if (engine::AdNetwork* sdk = network()) sdk->onApplicationPause(paused);
}

engine::AdNetwork* IronSourceManager::network() const {
    // An inactive or disabled component counts as having no network: getVideo then answers false,
    // and the show and load calls do nothing.
    if (!isActiveAndEnabled()) return nullptr;
    auto* platform = world().findService<engine::Platform>();
    return platform ? &platform->ads() : nullptr;
}

// ---- IAdManager ------------------------------------------------------------------------------

void IronSourceManager::LoadInterstitial() {
    if (engine::AdNetwork* sdk = network()) sdk->loadInterstitial();
}

void IronSourceManager::ShowInterstitial() {
    engine::AdNetwork* sdk = network();
    // When none is ready the request is simply lost; it is neither queued nor does it start a
    // load.
    if (sdk && sdk->isInterstitialReady()) sdk->showInterstitial();
}

bool IronSourceManager::getVideo() const {
    engine::AdNetwork* sdk = network();
    return sdk && sdk->isRewardedVideoAvailable();
}

void IronSourceManager::ShowVideo() {
    engine::AdNetwork* sdk = network();
    if (!sdk || !sdk->isRewardedVideoAvailable()) return;
    if (videoOnScreen_) {
        // A second show would fail in the SDK and take the first show's bookkeeping with it.
        engine::log::warning("IS: a rewarded video is already showing; the new request is ignored");
        return;
    }
    // The scale must be read before it is set to 0 below. Read afterwards, the noted value would
    // be 0 and a video closed without a reward would leave a running game frozen.
    timeScaleBeforeShow_ = world().time().timeScale;
    videoOnScreen_ = true;
    // Both reward flags are set afresh for each show, so the outcome of the previous video cannot
    // decide this one.
    rewardPending_ = true;
    rewardPaid_ = false;
    world().setTimeScale(0.0);
    sdk->showRewardedVideo();
}

// ---- Reward dispatch -------------------------------------------------------------------------

void IronSourceManager::OnRewardedVideoReceivedRewardEvent() {
    GameMananger* game = GameMananger::Instance;
    // The count goes up before the row lookup, so a purpose without a row is counted too.
    if (game) game->AddADCount();
    if (game) game->RewardVideoEnded(true);
    // Time runs again before the broadcast, so listeners pay out at scale 1. This is a fixed 1,
    // not the noted scale: a video shown over a battle paused at 0 leaves it running once the
    // reward is paid.
    world().setTimeScale(1.0);
    engine::log::chatter("视频奖励一次");
    if (!game) {
        engine::log::error("IS: no game manager, so no pending purpose; the reward pays nothing");
        return;
    }
    // The purpose is read now, not when the video was asked for, so WhitchAds must keep its value
    // from the request until the reward arrives.
    const AdRewardRow* row = findAdRewardRow(game->WhitchAds);
    if (!row) return;
    if (row->payOnlineGoldFirst) game->GetAwared(2);
    // Synchronous: the requesting panel pays out before the reports below go out.
    broadcast(*row);
    // The hook is an empty std::function until the panel framework sets it, and calling an empty
    // one throws, hence the second test.
    if (row->closeStaminaOffer && closeStaminaOffer) closeStaminaOffer();
    if (row->serverBeforeAnalytics) {
        sendServerEvent(*row);
        sendAnalytics(*row);
    } else {
        sendAnalytics(*row);
        sendServerEvent(*row);
    }
}

void IronSourceManager::sendAnalytics(const AdRewardRow& row) {
    // A row without a lookup kind has no analytics event, which is normal and not logged. With
    // one, the first EventData row of that kind supplies the id, and a missing row is logged as an
    // error.
    if (!row.lookup) return;
    for (const EventData& e : Data::GetEventDatas()) {
        if (e.EventName == *row.lookup) {
            AdjustEventManager::AdjustEvent(AdjustEventType::ad, {{"id", e.Des}, {"type", "1"}});
            return;
        }
    }
    engine::log::error(engine::log::concat("IS: no EventData row for kind ", static_cast<int>(*row.lookup),
                                           "; the analytics event of purpose ", row.purpose, " is not sent"));
}

void IronSourceManager::restoreTimeScaleUnlessPaid(const char* why) {
    // In the usual order the reward comes first and the close second. The dispatch has then set
    // the scale to 1, and restoring a noted 0 here would freeze the game again.
    if (rewardPaid_) return;
    world().setTimeScale(timeScaleBeforeShow_);
    engine::log::info(engine::log::concat("IS: rewarded video ", why, " without a reward; time scale back to ",
                                          timeScaleBeforeShow_));
    // The requester may end what it offered (a revive offer ends the battle).
    if (GameMananger* game = GameMananger::Instance) game->RewardVideoEnded(false);
}

// ---- SDK events ------------------------------------------------------------------------------

void IronSourceManager::onRewardedVideoAvailabilityChanged(bool available) {
    engine::log::info(engine::log::concat("IS: RewardedVideoAvailabilityChangedEvent ", available ? "True" : "False"));
}

void IronSourceManager::onRewardedVideoOpened() { engine::log::info("IS: RewardedVideoAdOpenedEvent"); }
void IronSourceManager::onRewardedVideoStarted() { engine::log::info("IS: RewardedVideoAdStartedEvent"); }
void IronSourceManager::onRewardedVideoEnded() { engine::log::info("IS: RewardedVideoAdEndedEvent"); }

void IronSourceManager::onRewardedVideoRewarded(const engine::AdPlacement& placement) {
    engine::log::info(engine::log::concat("IS: RewardedVideoAdRewardedEvent ", placement.rewardAmount, " ",
                                          placement.rewardName));
    if (!rewardPending_) {
        engine::log::warning("IS: a rewarded event for a show that already paid (or none was asked for); ignored");
        return;
    }
    // Both flags change before the dispatch, because its listeners run synchronously: a repeated
    // rewarded event arriving meanwhile finds nothing pending.
    rewardPending_ = false;
    rewardPaid_ = true;
    OnRewardedVideoReceivedRewardEvent();
}

void IronSourceManager::onRewardedVideoClosed() {
    engine::log::info("IS: RewardedVideoAdClosedEvent");
    // Only the on-screen flag is cleared; rewardPending_ stays set, which is what lets a late
    // reward through. In that case the game manager hears RewardVideoEnded(false) first and
    // RewardVideoEnded(true) afterwards.
    videoOnScreen_ = false;
    // The reward may still follow the close; it pays then and sets the time scale to 1.
    restoreTimeScaleUnlessPaid("closed");
}

void IronSourceManager::onRewardedVideoShowFailed(const engine::AdError& error) {
    engine::log::info(engine::log::concat("IS: RewardedVideoAdShowFailedEvent ", error.code, " ", error.description));
    videoOnScreen_ = false;
    const bool wasPending = rewardPending_;
    rewardPending_ = false;
    // A failure event with nothing pending belongs to no open request, so it must not touch the
    // time scale or end an offer.
    if (wasPending) restoreTimeScaleUnlessPaid("failed to show");
}

void IronSourceManager::onRewardedVideoClicked(const engine::AdPlacement& placement) {
    engine::log::info(engine::log::concat("IS: RewardedVideoAdClickedEvent ", placement.rewardName));
}

void IronSourceManager::onInterstitialReady() { engine::log::info("IS: InterstitialAdReadyEvent"); }

void IronSourceManager::onInterstitialLoadFailed(const engine::AdError& error) {
    engine::log::info(engine::log::concat("IS: InterstitialAdLoadFailedEvent ", error.code, " ", error.description));
    // A load that fails again comes back here, so while the network is unreachable the attempts go
    // on, each at least five seconds of game time after the last failure.
    startRoutine(DelayLoadInterstitial());
}

void IronSourceManager::onInterstitialOpened() { engine::log::info("IS: InterstitialAdOpenedEvent"); }
void IronSourceManager::onInterstitialShowSucceeded() { engine::log::info("IS: InterstitialAdShowSucceededEvent"); }

void IronSourceManager::onInterstitialShowFailed(const engine::AdError& error) {
    engine::log::info(engine::log::concat("IS: InterstitialAdShowFailedEvent ", error.code, " ", error.description));
}

void IronSourceManager::onInterstitialClicked() { engine::log::info("IS: InterstitialAdClickedEvent"); }

void IronSourceManager::onInterstitialClosed() {
    engine::log::info("IS: InterstitialAdClosedEvent");
    startRoutine(DelayLoadInterstitial());
}

engine::Routine IronSourceManager::DelayLoadInterstitial() {
    co_await engine::waitSeconds(kInterstitialRetrySeconds);
    // The network is looked up after the wait, so the component's state at load time counts. The
    // readiness test keeps overlapping waits, one from a close and one from a failed load, from
    // loading over an interstitial that is already there.
    engine::AdNetwork* sdk = network();
    if (sdk && !sdk->isInterstitialReady()) LoadInterstitial();
}
