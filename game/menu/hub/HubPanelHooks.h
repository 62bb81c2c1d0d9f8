#pragma once
// HubPanelHooks: what the menu hub asks of its stamina timer, red dots, arrival pop-ups and
// new-player guide, as a world service. The hub calls these at their places in its start-up and
// from its bus keys; until a subclass is added each does nothing and says nothing.
//
// Called on the main thread by UiMainPanel at each use (looked up each time). The hub passed in
// lives for the call.

#include "engine/scene/WorldService.h"

namespace engine {
class World;
}
class UiMainPanel;

class HubPanelHooks : public engine::WorldService {
public:
    // The world's hooks, or a shared do-nothing one (it holds no state).
    static HubPanelHooks& of(const engine::World& world);

    // Start-up, in the hub's order.
    virtual void ComputeRecoverTime(UiMainPanel& hub) { (void)hub; }  // the stamina routine starts
    virtual void ComputeRedPoint(UiMainPanel& hub) { (void)hub; }     // every red dot once
    virtual void LevelPopGunPanel(UiMainPanel& hub) { (void)hub; }    // the gift gun of levels 11, 21, 31
    virtual void NextNov(UiMainPanel& hub) { (void)hub; }             // the guide's next step (also key NextNov)
    virtual void ResetStoreBoxShow(UiMainPanel& hub) { (void)hub; }   // the bought-box button (also its key)
    // 5 s after start-up, after the airdrop: the offline earnings and the daily pop-up chain.
    virtual void AddPopWin(UiMainPanel& hub) { (void)hub; }
    // The stamina plus button.
    virtual void AddTiLi(UiMainPanel& hub) { (void)hub; }

    // Bus keys: TiLiCallBack, PrizeRed, SignInRed, MissionRed, SetEquipShop, FreshStoreRed,
    // XuSetStoreRed.
    virtual void TiLiADCallBack(UiMainPanel& hub) { (void)hub; }
    virtual void SetZhuanPanRed(UiMainPanel& hub, bool shown) {
        (void)hub;
        (void)shown;
    }
    virtual void SetSignInRed(UiMainPanel& hub, bool shown) {
        (void)hub;
        (void)shown;
    }
    virtual void SetMissionRed(UiMainPanel& hub, int count) {
        (void)hub;
        (void)count;
    }
    virtual void SetEquipShop(UiMainPanel& hub, bool shown) {
        (void)hub;
        (void)shown;
    }
    virtual void SetStoreRed(UiMainPanel& hub) { (void)hub; }
    virtual void XuSetStoreRed(UiMainPanel& hub) { (void)hub; }
};
