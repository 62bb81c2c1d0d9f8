#pragma once
// ArmoryHooks: what the menu hub asks of its armory pages (the gun list, the helmet, armor and
// talent pages), as a world service. The hub calls these at the places of its start-up and of its
// tabs; until the armory adds its subclass (at the menu's install) each does nothing and says
// nothing, and the tab only shows its empty page.
//
// Called on the main thread by UiMainPanel at each use (looked up each time, so a service added
// later is the one used). The hub passed in lives for the call.

#include "engine/scene/WorldService.h"
#include "game/core/data/ClassEnumEquipType.h"

namespace engine {
class Object;
class World;
}  // namespace engine
class UiMainPanel;

class ArmoryHooks : public engine::WorldService {
public:
    // The world's hooks, or a shared do-nothing one (it holds no state).
    static ArmoryHooks& of(const engine::World& world);

    // Start-up, step "widget set-up": the helmet, armor and upgrade widgets are found.
    virtual void GetEquipUIItem(UiMainPanel& hub) { (void)hub; }
    // Start-up: the gun-row template (the first child of the gun list) is handed over with the tab.
    virtual void GetEuipCompent(UiMainPanel& hub, ClassEnum::EquipType type) {
        (void)hub;
        (void)type;
    }
    // Info: the gun list scrolls to the saved gun `saveEquip`.
    virtual void SetScrollPos(UiMainPanel& hub, int saveEquip) {
        (void)hub;
        (void)saveEquip;
    }
    // The guns tab (WeaponA) or the armor tab (Armor) turned on.
    virtual void LoadEquipData(UiMainPanel& hub, ClassEnum::EquipType type) {
        (void)hub;
        (void)type;
    }
    // The talents tab turned on.
    virtual void OpenTalentPanel(UiMainPanel& hub) { (void)hub; }
    // The tab shine under the toggle that turned on.
    virtual void ShineMove(UiMainPanel& hub, engine::Object& toggle) {
        (void)hub;
        (void)toggle;
    }
    // Bus keys the armory answers: ShowGetPar_Equip, ShowGetPar_Gun, OutOpenTalent, OutOpenEquip,
    // ResetWeapon, SetNovWeaponItemShowPOS.
    virtual void PlayGetPar(UiMainPanel& hub) { (void)hub; }
    virtual void PlayGetGunPar(UiMainPanel& hub) { (void)hub; }
    virtual void OutOpenTalent(UiMainPanel& hub) { (void)hub; }
    virtual void OutOpenEquip(UiMainPanel& hub) { (void)hub; }
    virtual void ResetWeapon(UiMainPanel& hub) { (void)hub; }
    virtual void SetNovWeaponItemShowPOS(UiMainPanel& hub) { (void)hub; }
};
