#pragma once
// SettingReachability: reachability as the setting `device.reachability` gives it, 0 (not
// reachable), 1 (carrier data) or 2 (local area network, the default). Any other value is logged
// and read as 2. Tests and scripts change it with set().

#include "engine/core/Settings.h"
#include "engine/sdk/Reachability.h"

namespace engine {

class SettingReachability final : public Reachability {
public:
    SettingReachability() = default;
    explicit SettingReachability(const Settings& settings);

    NetworkReachability current() const override { return current_; }
    void set(NetworkReachability reachability) { current_ = reachability; }

private:
    NetworkReachability current_ = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
