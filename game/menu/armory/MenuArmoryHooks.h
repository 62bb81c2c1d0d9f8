#pragma once
// MenuArmoryHooks: the armory's answer to the menu hub's ArmoryHooks. The hub calls them at its
// start-up, its tabs and its bus keys; each finds the scene's ArmoryPages (the component beside
// the armory's effects, anywhere under the hub's canvas) and forwards. A scene without armory
// pages answers nothing, with one log line at the set-up.
//
// At the set-up the hub's object gets an ArmoryHubLink: the pages' ArmoryHost, which reaches the
// hub's tab state, header and guide through UiMainPanel and its HubPanelHooks.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "game/menu/armory/ArmoryHost.h"
#include "game/menu/hub/ArmoryHooks.h"

class ArmoryPages;
class UiMainPanel;

class MenuArmoryHooks final : public ArmoryHooks {
public:
    void GetEquipUIItem(UiMainPanel& hub) override;
    void GetEuipCompent(UiMainPanel& hub, ClassEnum::EquipType type) override;
    void SetScrollPos(UiMainPanel& hub, int saveEquip) override;
    void LoadEquipData(UiMainPanel& hub, ClassEnum::EquipType type) override;
    void OpenTalentPanel(UiMainPanel& hub) override;
    void ShineMove(UiMainPanel& hub, engine::Object& toggle) override;
    void PlayGetPar(UiMainPanel& hub) override;
    void PlayGetGunPar(UiMainPanel& hub) override;
    void OutOpenTalent(UiMainPanel& hub) override;
    void OutOpenEquip(UiMainPanel& hub) override;
    void ResetWeapon(UiMainPanel& hub) override;
    void SetNovWeaponItemShowPOS(UiMainPanel& hub) override;

    // The scene's armory pages for `hub`, or null.
    static ArmoryPages* pagesOf(UiMainPanel& hub);
};

// The hub as the armory pages see it; on the hub's object, made by the set-up.
class ArmoryHubLink final : public engine::Component, public ArmoryHost {
    ENGINE_COMPONENT(ArmoryHubLink)
public:
    template <class F>
    static void describe(F&) {}

    ClassEnum::EquipType equipType() const override;
    void equipType(ClassEnum::EquipType type) override;
    void FreshGold() override;
    void FreshFight() override;
    void NextNov() override;
    // The new-player guide has no panel yet: no step.
    std::optional<int> novId() const override { return std::nullopt; }
    // The talent tab's red dot has no seam in the hub yet; nothing to hide.
    void SetTalentShop(bool) override {}
    void SetEquipShop(bool shown) override;

    engine::Handle<UiMainPanel> hub;
};

// Adds the armory's hooks to `world` (the menu's install).
void installArmory(engine::World& world);
