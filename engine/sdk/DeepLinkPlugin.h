#pragma once
// DeepLinkPlugin: the plug-in that reports the deep link the app was opened with. start() names
// the object that receives the answer; the plug-in later hands the link to every component of
// that object that derives from DeepLinkReceiver. SimulatedDeepLinkPlugin stands in.

#include <string>

namespace engine {

class World;

// Implemented by the component that hears deep links (with the component as its first base).
class DeepLinkReceiver {
public:
    virtual ~DeepLinkReceiver() = default;
    virtual void receiveUri(const std::string& uri) = 0;
};

class DeepLinkPlugin {
public:
    virtual ~DeepLinkPlugin() = default;
    // Asks for the link; the answer goes to the active object named `receiverObjectName`.
    virtual void start(const std::string& receiverObjectName) = 0;
    // Delivers the answers to the starts made before this call; the platform calls it once a
    // frame.
    virtual void dispatch(World& world) = 0;
};

}  // namespace engine
