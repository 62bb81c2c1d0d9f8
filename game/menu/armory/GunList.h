#pragma once
// GunList: the gun tab's list, one row per owned gun (the save's weaponDatas, in list order after
// the sort), part of ArmoryPages. A tap on a row makes its gun the carried main gun (HandA); a tap
// on its upgrade button spends gold and fragments for one level (armory::upgradeGun).
//
// Rows: element 0 is the row template itself (the first child of the list container `scrollbar`,
// taken at set-up); later rows are copies of it. Rows only grow in number: guns are never taken
// away. A saved gun id with no gun-table row gets no row (logged), so a damaged save can't
// break the list.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "game/core/data/ClassEnumEquipType.h"
#include "game/menu/armory/EquipCompnent.h"

class ArmoryPages;
namespace engine {
class Transform;
}

class GunList {
public:
    explicit GunList(ArmoryPages& pages) : pages_(pages) {}
    GunList(const GunList&) = delete;
    GunList& operator=(const GunList&) = delete;

    // Takes the first child of `scrollbar` as the row template and builds row 0 on it.
    void takeTemplate(ClassEnum::EquipType type);
    // Sorts the owned guns (armory::sortGuns, written back to the save) and fills a row for each.
    void ResetGun();
    // The row for list position `index`, filled for gun `id` (made from the template when new).
    ClassEnum::EquipCompnent* GetEquipCompnent(int id, int index, ClassEnum::EquipType type, const std::string& name);
    // A new row on `row`: its widgets found, its taps wired, appended to the rows.
    ClassEnum::EquipCompnent& GetEuipCompent(ClassEnum::EquipType type, engine::Object& row);
    // Fills the row's widget handles from the row object's named children.
    static void GetEquiCompnent(engine::Object& row, ClassEnum::EquipCompnent& item);
    void SetDefaultGunObj(ClassEnum::EquipCompnent& row);
    void SelectWeapon(ClassEnum::EquipCompnent& row);
    // A tap on a row (after the click sound): the carried gun changes to the row's gun.
    void CutWeaponShow(ClassEnum::EquipCompnent& row);
    // A tap on a row's upgrade button.
    void UpgradeWeapon(ClassEnum::EquipCompnent& row);
    // A grant changed the owned guns: the tab shine, then the list again.
    void ResetWeapon();
    // Puts the list container back at its rest place across (x = minus half the view's width,
    // -540 in a 1080-wide view), keeping its scroll position along the list, which is the
    // player's (the wheel, a drag).
    void SetScrollPos();
    // The size and damage buttons of the gun tab: they act on a selection that is never made.
    void UpgradeAndShow(int kind);
    // Slides the list's view to x = 240 in 0.3 s, then switches its grid layout off.
    void SetNovWeaponItemShowPOS();

    const std::vector<std::unique_ptr<ClassEnum::EquipCompnent>>& rows() const { return equipGameobjs; }
    ClassEnum::EquipCompnent* CurrEquipCompnent = nullptr;  // row of the carried gun, or null
    int WhitchWeaponPage = 1;  // 1 gun tab, 2 talent tab; read only by UpgradeAndShow
    std::array<ClassEnum::EquipCompnent*, 2> SaveEquip{};  // never filled

private:
    // Where rows live: `scrollbar2` up to player level 30, else `scrollbar`.
    engine::Transform* rowParent() const;

    ArmoryPages& pages_;
    engine::Handle<engine::Object> template_;
    std::vector<std::unique_ptr<ClassEnum::EquipCompnent>> equipGameobjs;
};
