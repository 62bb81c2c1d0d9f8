#pragma once
// AdManager: the ad front. One instance, on a persistent object of the first scene, published
// when created (AdManager::Instance) and kept across scene changes. It makes the IronSourceManager
// on its own object the active network (AdPlayer) and runs the revenue estimate: a country lookup
// on the event server whose answer prices the watched videos for the social SDK.
//
// The revenue estimate (synchronousIp) starts once when the front is created and again whenever
// the game manager counts a tenth video. On a 200 reply naming a country it lowers
// PlayerInfo::_adcount by 10 (kept within 0 to 100) and logs a purchase of CPM0 / 100 US dollars,
// CPM0 being the first IPData row of that upper-case code (0.01 when none matches). Any other
// reply (an error status, no connection, a body that is not JSON or has no "country") changes
// nothing, so the next counted video tries again.

#include <string>

#include "engine/scene/Component.h"
#include "game/services/IpAndCountry.h"

class IAdManager;

namespace engine {
class Platform;
}

class AdManager final : public engine::Component {
    ENGINE_COMPONENT(AdManager)
public:
    static AdManager* Instance() { return instance; }

    // Address of a second country-lookup service; only the unused network selection read it.
    std::string url;
    // The active network: the IronSourceManager of this object, set once when created.
    IAdManager* AdPlayer = nullptr;

    template <class F>
    static void describe(F& f) {
        f.field("url", &AdManager::url);
    }

    // Starts one run of the revenue estimate.
    void synchronousIp();
    // The amount of a country code, in US dollars: CPM0 / 100 of its row, or 0.01.
    static double RevenueOf(const std::string& country);

protected:
    void onCreated() override;
    void onDestroyed() override;

private:
    engine::Routine synchronousIpTor();

    static AdManager* instance;
    engine::Platform* attachedPlatform_ = nullptr;
};
