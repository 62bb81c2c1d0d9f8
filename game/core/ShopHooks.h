#pragma once
// ShopHooks: what the menu asks of the shop, as a world service. The menu may include nothing of
// the shop (tools/layering): it opens most shop panels by their ClassEnum::UIType key through the
// panel manager (UiMananger::OpenUi), which builds any panel from its template. Some panels are
// handed values by their opener right after they open (the card show's box draw takes the box
// level and the rate, the new-item pop-up the gun id and the award kind); the opener cannot name
// those panels' classes, so it opens them here instead.
//
// The shop's install adds a subclass that opens the panel and hands it the values; tests add a
// recording one. A world without a shop keeps this base: the call is logged and ignored.
//
// Called on the main thread by the menu at each use (looked up each time, so a service added
// later is the one used).

#include <vector>

#include "engine/scene/WorldService.h"
#include "game/core/data/ClassEnumUIType.h"

namespace engine {
class World;
}

class ShopHooks : public engine::WorldService {
public:
    // The world's hooks, or a shared do-nothing one (it holds no state).
    static ShopHooks& of(const engine::World& world);

    // Opens the shop panel of `key` (as UiMananger::OpenUi does) and hands it `values`, in the
    // order that panel's own operation takes them. Empty `values` for a panel that only opens.
    virtual void openPanel(ClassEnum::UIType key, std::vector<int> values);

    // The menu hub's calls into the shop's parts of the hub. Until the shop fills them they do
    // nothing and say nothing: the hub works without a shop.
    //
    // CardPanel::CardInfo on a freshly opened card show (ClassEnum::UIType::CardShowPanel): a box
    // of `boxLevel` drawn at `rate`. True once the show is open and dealing; false when it could
    // not open (no shop yet, or no template), and the caller keeps the box.
    virtual bool openCardShow(int boxLevel, int rate) {
        (void)boxLevel;
        (void)rate;
        return false;
    }
    // MainBoxMananger::MStart: the hub's three free-reward boxes start their timers.
    virtual void startMenuBoxes() {}
    // UiParachute::Info: the airdrop, 5 s after the hub came up.
    virtual void startAirdrop() {}
    // UIStorePanel on the hub's store tab: shown while the tab is on, hidden when it goes off.
    virtual void showStorePage(bool shown) { (void)shown; }
};
