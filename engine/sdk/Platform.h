#pragma once
// Platform: the device and SDK services the game reaches through their interfaces: the ad
// network, the analytics and social SDKs, device ids, reachability, the vibrator, the deep-link
// plug-in, the link opener and local notifications. A world service, found with
// world.findService<engine::Platform>().
//
// Made from settings and the data folder it holds the headless stand-ins: SimulatedAdNetwork
// (ads.*), RecordingAnalyticsSdk (<dataDir>/sdk-analytics.log), RecordingSocialSdk
// (<dataDir>/sdk-social.log), StoredDeviceIds (<dataDir>/device-ids.json), SettingReachability
// (device.reachability), RecordingVibrator, SimulatedDeepLinkPlugin (device.deeplink),
// RecordingLinkOpener and RecordingNotificationScheduler. Any part can be replaced (a real SDK
// back end, or a test's own instance to inspect); tests reach a stand-in with
// platform.get<engine::SimulatedAdNetwork>().
//
// Once a frame, before the updates, it delivers what the SDKs have due: ad events (timed on the
// world's unscaled clock), advertising-id answers and deep links.

#include <filesystem>
#include <memory>

#include "engine/core/Settings.h"
#include "engine/scene/WorldService.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/AnalyticsSdk.h"
#include "engine/sdk/DeepLinkPlugin.h"
#include "engine/sdk/DeviceIds.h"
#include "engine/sdk/LinkOpener.h"
#include "engine/sdk/NotificationScheduler.h"
#include "engine/sdk/Reachability.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/sdk/Vibrator.h"

namespace engine {

class Platform final : public WorldService {
public:
    static constexpr const char* kAnalyticsLogName = "sdk-analytics.log";
    static constexpr const char* kSocialLogName = "sdk-social.log";

    // With an empty `dataDir` nothing is kept on disk: the SDK logs stay in memory and the device
    // ids are new for each platform (tests that don't look at files).
    Platform(const Settings& settings, const std::filesystem::path& dataDir);

    AdNetwork& ads() { return *ads_; }
    AnalyticsSdk& analytics() { return *analytics_; }
    SocialSdk& social() { return *social_; }
    DeviceIds& deviceIds() { return *deviceIds_; }
    Reachability& reachability() { return *reachability_; }
    Vibrator& vibrator() { return *vibrator_; }
    DeepLinkPlugin& deepLinks() { return *deepLinks_; }
    LinkOpener& links() { return *links_; }
    NotificationScheduler& notifications() { return *notifications_; }

    // Replacements; a null one is ignored.
    void setAds(std::unique_ptr<AdNetwork> part) { replace(ads_, std::move(part)); }
    void setAnalytics(std::unique_ptr<AnalyticsSdk> part) { replace(analytics_, std::move(part)); }
    void setSocial(std::unique_ptr<SocialSdk> part) { replace(social_, std::move(part)); }
    void setDeviceIds(std::unique_ptr<DeviceIds> part) { replace(deviceIds_, std::move(part)); }
    void setReachability(std::unique_ptr<Reachability> part) { replace(reachability_, std::move(part)); }
    void setVibrator(std::unique_ptr<Vibrator> part) { replace(vibrator_, std::move(part)); }
    void setDeepLinks(std::unique_ptr<DeepLinkPlugin> part) { replace(deepLinks_, std::move(part)); }
    void setLinks(std::unique_ptr<LinkOpener> part) { replace(links_, std::move(part)); }
    void setNotifications(std::unique_ptr<NotificationScheduler> part) { replace(notifications_, std::move(part)); }

    // The part of that concrete type, or null when another implementation is in its place:
    // platform.get<SimulatedAdNetwork>(), platform.get<RecordingAnalyticsSdk>().
    template <class T>
    T* get() {
        if (auto* p = dynamic_cast<T*>(ads_.get())) return p;
        if (auto* p = dynamic_cast<T*>(analytics_.get())) return p;
        if (auto* p = dynamic_cast<T*>(social_.get())) return p;
        if (auto* p = dynamic_cast<T*>(deviceIds_.get())) return p;
        if (auto* p = dynamic_cast<T*>(reachability_.get())) return p;
        if (auto* p = dynamic_cast<T*>(vibrator_.get())) return p;
        if (auto* p = dynamic_cast<T*>(deepLinks_.get())) return p;
        if (auto* p = dynamic_cast<T*>(links_.get())) return p;
        return dynamic_cast<T*>(notifications_.get());
    }

    void beforeUpdate(World& world) override;

private:
    template <class T>
    static void replace(std::unique_ptr<T>& slot, std::unique_ptr<T> part) {
        if (part) slot = std::move(part);
    }

    std::unique_ptr<AdNetwork> ads_;
    std::unique_ptr<AnalyticsSdk> analytics_;
    std::unique_ptr<SocialSdk> social_;
    std::unique_ptr<DeviceIds> deviceIds_;
    std::unique_ptr<Reachability> reachability_;
    std::unique_ptr<Vibrator> vibrator_;
    std::unique_ptr<DeepLinkPlugin> deepLinks_;
    std::unique_ptr<LinkOpener> links_;
    std::unique_ptr<NotificationScheduler> notifications_;
};

}  // namespace engine
