#include "engine/sdk/Platform.h"

#include "engine/scene/World.h"
#include "engine/sdk/RecordingAnalyticsSdk.h"
#include "engine/sdk/RecordingLinkOpener.h"
#include "engine/sdk/RecordingNotificationScheduler.h"
#include "engine/sdk/RecordingSocialSdk.h"
#include "engine/sdk/RecordingVibrator.h"
#include "engine/sdk/SettingReachability.h"
#include "engine/sdk/SimulatedAdNetwork.h"
#include "engine/sdk/SimulatedDeepLinkPlugin.h"
#include "engine/sdk/StoredDeviceIds.h"

namespace engine {

namespace {

// <dataDir>/<name>, or empty (nothing on disk) without a data folder.
std::filesystem::path inDataDir(const std::filesystem::path& dataDir, const char* name) {
    // Without this test an empty folder joined with the name would give a relative path, and the
    // file would land in the working directory.
    return dataDir.empty() ? std::filesystem::path() : dataDir / name;
}

}  // namespace

Platform::Platform(const Settings& settings, const std::filesystem::path& dataDir)
    : ads_(std::make_unique<SimulatedAdNetwork>(settings)),
      analytics_(std::make_unique<RecordingAnalyticsSdk>(inDataDir(dataDir, kAnalyticsLogName))),
      social_(std::make_unique<RecordingSocialSdk>(inDataDir(dataDir, kSocialLogName))),
      deviceIds_(std::make_unique<StoredDeviceIds>(inDataDir(dataDir, StoredDeviceIds::kFileName))),
      reachability_(std::make_unique<SettingReachability>(settings)),
      vibrator_(std::make_unique<RecordingVibrator>()),
      deepLinks_(std::make_unique<SimulatedDeepLinkPlugin>(settings)),
      links_(std::make_unique<RecordingLinkOpener>()),
      notifications_(std::make_unique<RecordingNotificationScheduler>()) {}

void Platform::beforeUpdate(World& world) {
    ads_->dispatch(world.time().unscaledTime);
    deviceIds_->dispatch();
    // Deep links alone get the world itself; ads need just its clock.
    deepLinks_->dispatch(world);
}

}  // namespace engine
