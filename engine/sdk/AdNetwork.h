#pragma once
// AdNetwork: all that the game may ask of an ad-mediation SDK (rewarded videos and
// interstitials), and AdNetworkListener, the events it answers with. The game is written against
// these two; the headless build and tests run SimulatedAdNetwork behind them.
//
// Events never arrive inside the call that caused them: the network queues them and the platform
// delivers the due ones once a frame, on the main thread (Platform::beforeUpdate), in the order
// the SDK raised them.

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"

namespace engine {

// What a rewarded video pays, as the SDK reports it with its rewarded and clicked events.
struct AdPlacement {
    std::string name;        // "DefaultRewardedVideo"
    std::string rewardName;  // "Virtual Item"
    int rewardAmount = 0;
};

// Why a load or show failed, as the SDK reports it.
struct AdError {
    int code = 0;
    std::string description;
};

// The SDK's events. Every handler defaults to doing nothing, so a listener overrides only what
// it needs. The listener is a component that also derives from this class (see setListener).
class AdNetworkListener {
public:
    virtual ~AdNetworkListener() = default;

    virtual void onRewardedVideoAvailabilityChanged(bool /*available*/) {}
    virtual void onRewardedVideoOpened() {}
    virtual void onRewardedVideoStarted() {}
    virtual void onRewardedVideoEnded() {}
    virtual void onRewardedVideoRewarded(const AdPlacement& /*placement*/) {}
    virtual void onRewardedVideoClosed() {}
    virtual void onRewardedVideoShowFailed(const AdError& /*error*/) {}
    virtual void onRewardedVideoClicked(const AdPlacement& /*placement*/) {}

    virtual void onInterstitialReady() {}
    virtual void onInterstitialLoadFailed(const AdError& /*error*/) {}
    virtual void onInterstitialOpened() {}
    virtual void onInterstitialShowSucceeded() {}
    virtual void onInterstitialShowFailed(const AdError& /*error*/) {}
    virtual void onInterstitialClicked() {}
    virtual void onInterstitialClosed() {}
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;

    virtual void init(const std::string& appKey) = 0;
    // The component that hears the events; it must also derive from AdNetworkListener (a
    // component that doesn't is logged and ignored). Kept as a handle: once the component is
    // destroyed its events are dropped. One listener at a time; a new one replaces the old.
    virtual void setListener(Handle<Component> listener) = 0;

    // True when a rewarded video can be shown now.
    virtual bool isRewardedVideoAvailable() const = 0;
    virtual void showRewardedVideo(const std::string& placement = {}) = 0;

    virtual void loadInterstitial() = 0;
    virtual bool isInterstitialReady() const = 0;
    virtual void showInterstitial() = 0;

    // The SDK's integration self-check: writes its report to the log.
    virtual void validateIntegration() = 0;
    // Forwarded from the application's pause and resume.
    virtual void onApplicationPause(bool paused) = 0;

    // Delivers the events due by `realSeconds` (the world's unscaled time: ads run while the
    // time scale is 0). The platform calls it once a frame.
    virtual void dispatch(double realSeconds) = 0;
};

}  // namespace engine
