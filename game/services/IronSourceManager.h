#pragma once
// IronSourceManager: the active ad network, over the platform's ad-mediation SDK
// (engine::Platform::ads()). It sits on the ad front's object beside AdManager, which enables it
// and publishes it as AdManager::AdPlayer. It shows rewarded videos and interstitials, and when a
// video pays it runs the reward dispatch (OnRewardedVideoReceivedRewardEvent) for the purpose the
// game manager holds in WhitchAds.
//
// The time scale around a rewarded video: ShowVideo notes the scale in force and sets it to 0;
// the dispatch sets it to 1. A video closed without its reward, or that fails to show, gives the
// noted scale back (a revive offer shown over a paused battle stays paused) and tells the game
// manager (RewardVideoEnded(false)), whose requester may then end its offer. One reward per
// show: a second rewarded event for the same show is logged and ignored; a reward that arrives
// after the close still pays, once.

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sdk/AdNetwork.h"
#include "game/services/IAdManager.h"

struct AdRewardRow;

class IronSourceManager final : public engine::Component, public engine::AdNetworkListener, public IAdManager {
    ENGINE_COMPONENT(IronSourceManager)
public:
    static IronSourceManager* Instance() { return instance; }

    std::string appKey;  // the ad-mediation application key (8 lower-case hexadecimal digits)

    template <class F>
    static void describe(F& f) {
        f.field("appKey", &IronSourceManager::appKey);
    }

    // Both read the SDK's rewarded-video availability; writing does nothing.
    bool IsVideoReady() const { return getVideo(); }
    void IsVideoReady(bool) {}

    // --- IAdManager ---------------------------------------------------------------------------
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void LoadVideo() override {}  // the SDK loads rewarded videos by itself
    void ShowVideo() override;
    bool getVideo() const override;
    void getVideo(bool) override {}

    // The reward dispatch: counts the video, sets the time scale to 1 and pays the pending
    // purpose (AdRewardTable): its broadcast, its analytics event and its server event. A purpose
    // without a row gets the count and the time scale only.
    void OnRewardedVideoReceivedRewardEvent();

    // Hides the stamina offer panel (UIAddTiLiPanel) after purpose 3's broadcast; set by the panel
    // framework, nothing until then.
    std::function<void()> closeStaminaOffer;

    // --- engine::AdNetworkListener ----------------------------------------------------------
    void onRewardedVideoAvailabilityChanged(bool available) override;
    void onRewardedVideoOpened() override;
    void onRewardedVideoStarted() override;
    void onRewardedVideoEnded() override;
    void onRewardedVideoRewarded(const engine::AdPlacement& placement) override;
    void onRewardedVideoClosed() override;
    void onRewardedVideoShowFailed(const engine::AdError& error) override;
    void onRewardedVideoClicked(const engine::AdPlacement& placement) override;
    void onInterstitialReady() override;
    void onInterstitialLoadFailed(const engine::AdError& error) override;
    void onInterstitialOpened() override;
    void onInterstitialShowSucceeded() override;
    void onInterstitialShowFailed(const engine::AdError& error) override;
    void onInterstitialClicked() override;
    void onInterstitialClosed() override;

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;
    void onApplicationPause(bool paused) override;

private:
    engine::AdNetwork* network() const;
    // Waits 5 s of game time (held while the time scale is 0), then loads unless one is ready.
    engine::Routine DelayLoadInterstitial();
    // A video that ends without paying gives back the time scale noted by ShowVideo.
    void restoreTimeScaleUnlessPaid(const char* why);
    void sendAnalytics(const AdRewardRow& row);

    static IronSourceManager* instance;

    bool videoOnScreen_ = false;   // from ShowVideo to the close or the failure
    bool rewardPending_ = false;   // the current show may still pay
    bool rewardPaid_ = false;      // the current show has paid
    double timeScaleBeforeShow_ = 1.0;
};
