#pragma once
// Reachability: how the device reaches the network right now. SettingReachability stands in.

namespace engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual NetworkReachability current() const = 0;
};

}  // namespace engine
