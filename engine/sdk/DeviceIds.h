#pragma once
// DeviceIds: the device's unique identifier and its advertising identifier, as the game may ask
// for them. StoredDeviceIds stands in for the platform's. Log lines show either id only through
// maskIdentifier (engine/sdk/IdMask.h).

#include <memory>
#include <string>

#include "engine/sdk/AdvertisingIdRequest.h"

namespace engine {

class DeviceIds {
public:
    virtual ~DeviceIds() = default;
    // The same text for the life of the install.
    virtual const std::string& deviceUniqueIdentifier() const = 0;
    // Answered on a later frame (see dispatch).
    virtual std::shared_ptr<AdvertisingIdRequest> requestAdvertisingIdentifier() = 0;
    // Answers the requests made before this call; the platform calls it once a frame.
    virtual void dispatch() = 0;
};

}  // namespace engine
