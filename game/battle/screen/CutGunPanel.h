#pragma once
// CutGunPanel: the gun switch list of the battle screen, one row per owned gun (the save's
// weaponDatas, in list order) with the gun's icon, name and level. Tapping a row (its icon or
// anywhere else on it) selects it (its mark and switch button show); tapping the switch button
// of a row other than the saved main gun (HandA) changes the gun in hand to it through the gun
// controller's change (PlayerCon::TryOutNewWeapons, which loads it at try-out strength) and
// hides the list. The close button, and the desktop's Tab again, hide it without a change. The list neither pauses the game nor changes the
// saved carried guns.
//
// Placed, hidden, under the battle screen's canvas; the battle screen's swap button (and the
// desktop's key for it) shows it by activating its object. The rows are built once, at the
// start after the first showing, and kept with their marks for later showings.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class Object;
}

// One row of the list, bound to a row object made from the list's ItemPrefab: the children
// "Icon" (image), "Name" and "Lv" (texts) and "Select" (the selection mark) with its child
// "CutBtn" (the switch button, so it shows only with the mark).
class CutWeaponItem {
public:
    explicit CutWeaponItem(engine::Object& row);

    // Fills the row for gun `gunId` at owned level `level`: the icon named as the gun row's
    // HeroesName, the gun type's name, the level in digits. False (logged) when the gun table
    // has no row of that id.
    bool SetShow(int gunId, int level);
    // Shows or hides the selection mark (and with it the switch button).
    void CutSelect(bool isopen);
    bool selected() const;

    engine::Handle<engine::Object> row;
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::Object> Select;
    engine::Handle<engine::Object> CutBtn;
    engine::Handle<engine::Text> Name;
    engine::Handle<engine::Text> Lv;
    int id = 0;
};

class CutGunPanel final : public engine::Component {
    ENGINE_COMPONENT(CutGunPanel)
public:
    template <class F>
    static void describe(F& f) {
        f.field("ItemPrefab", &CutGunPanel::ItemPrefab);
        f.field("Con", &CutGunPanel::Con);
        f.field("btn_Close", &CutGunPanel::btn_Close);
    }

    // Selects a row: the last selected row's mark goes, this row's mark shows.
    void CutWeapon(CutWeaponItem& item);
    // Changes to the row's gun and hides the list; the saved main gun's row does nothing.
    void Cut(CutWeaponItem& item);
    // Hides the list without a change (the close button).
    void Hide();

    // The rows, in the save's list order; empty until the first start.
    const std::vector<std::unique_ptr<CutWeaponItem>>& items() const { return items_; }
    CutWeaponItem* current() const { return curritem; }

    std::shared_ptr<const engine::Template> ItemPrefab;  // one row
    engine::Handle<engine::Transform> Con;               // the rows' parent (a layout group)
    engine::Handle<engine::Button> btn_Close;
    CutWeaponItem* curritem = nullptr;  // the row selected last; one of items_

protected:
    // Every showing draws over the rest of the battle screen.
    void onEnabled() override { transform().setAsLastSibling(); }
    void onStarted() override;

private:
    void build();
    void playClick();

    std::vector<std::unique_ptr<CutWeaponItem>> items_;
};
