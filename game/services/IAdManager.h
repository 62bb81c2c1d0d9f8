#pragma once
// IAdManager: what the game asks of an ad network, whichever one is active (AdManager::AdPlayer).
// Panels never reach the SDK: they go through GameMananger::ShowRewardAd / ShowIntersAd, or read
// getVideo to decide whether to offer a video at all.

class IAdManager {
public:
    virtual ~IAdManager() = default;

    virtual void LoadInterstitial() = 0;
    // Shows a loaded interstitial; nothing when none is ready.
    virtual void ShowInterstitial() = 0;
    virtual void LoadVideo() = 0;
    // Shows a rewarded video when one is available; nothing otherwise.
    virtual void ShowVideo() = 0;
    // True when a rewarded video can be shown now; reading shows and loads nothing.
    virtual bool getVideo() const = 0;
    virtual void getVideo(bool value) = 0;
};
