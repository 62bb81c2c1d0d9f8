#pragma once
// StoredDeviceIds: device ids that are random, never taken from the hardware. Both ids (UUID v4)
// are made the first time and kept in a small JSON file in the data folder
// ({"device_id": "...", "advertising_id": "..."}), so they stay the same across runs until the
// data folder is wiped, as an app's ids do across launches until it is reinstalled.
//
// A file that can't be read as such (not JSON, an id missing or not a UUID) is logged, and the
// ids that are unusable are made anew and the file rewritten. A file that can't be written is
// logged by the writer; the ids then last for this run only.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/sdk/DeviceIds.h"

namespace engine {

class StoredDeviceIds final : public DeviceIds {
public:
    static constexpr const char* kFileName = "device-ids.json";

    // `file` is usually <dataDir>/device-ids.json; an empty path keeps the ids in memory only.
    // With a seed, new ids come from a generator
    // seeded with it (repeatable tests); without, from the system's entropy source.
    explicit StoredDeviceIds(std::filesystem::path file, std::optional<std::uint64_t> seed = std::nullopt);

    const std::string& deviceUniqueIdentifier() const override { return deviceId_; }
    std::shared_ptr<AdvertisingIdRequest> requestAdvertisingIdentifier() override;
    void dispatch() override;

    const std::string& advertisingIdentifier() const { return advertisingId_; }
    // Ad tracking limited by the user: requests then answer with no id, tracking false and an
    // error text, as the platform does.
    void setAdTrackingLimited(bool limited) { trackingLimited_ = limited; }

private:
    std::string makeId();

    std::filesystem::path file_;
    std::optional<std::mt19937_64> generator_;
    std::string deviceId_;
    std::string advertisingId_;
    bool trackingLimited_ = false;
    std::vector<std::shared_ptr<AdvertisingIdRequest>> pending_;
};

}  // namespace engine
