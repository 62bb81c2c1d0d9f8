#pragma once
// SimulatedDeepLinkPlugin: the deep-link plug-in of the headless build and of tests. The link is
// the setting `device.deeplink`; when it is empty (the default) the app was opened without one
// and start() gets no answer. Otherwise each start() delivers the link on the next frame to the
// receivers on the named object. An object that is missing by then, or has no receiver, is
// logged and the link dropped.

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/sdk/DeepLinkPlugin.h"

namespace engine {

class SimulatedDeepLinkPlugin final : public DeepLinkPlugin {
public:
    SimulatedDeepLinkPlugin() = default;
    explicit SimulatedDeepLinkPlugin(const Settings& settings) : link_(settings.getString("device.deeplink")) {}

    void start(const std::string& receiverObjectName) override;
    void dispatch(World& world) override;

    void setLink(std::string link) { link_ = std::move(link); }
    const std::string& link() const { return link_; }

    std::vector<std::string> starts;     // the receiver names, one per start()
    std::vector<std::string> delivered;  // the links handed to a receiver

private:
    struct Pending {
        std::string receiver;
        std::string link;
    };
    std::string link_;
    std::vector<Pending> pending_;
};

}  // namespace engine
