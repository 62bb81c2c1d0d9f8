/*
 * Fills the battle's gun list from the guns in the save and reacts to clicks on it. At start, one
 * row is instantiated per owned gun that the gun table knows, and its click handlers are attached.
 * A click on the row or its icon only moves the selection mark; the switch button passes the gun
 * to PlayerCon and hides the panel. The handlers keep raw pointers to the items held in items_, so
 * those items must outlive any click that can still arrive.
 */
#include "game/battle/screen/CutGunPanel.h"

#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/data/Data.h"
#include "game/core/audio/DBMusic.h"
#include "game/core/data/EnumNames.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/resources/Resource.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/panels/UIEventListener.h"

namespace {

// A path that is not found and an object without the component both end in a handle whose get() is
// null, which the users of the row's parts test for.
template <class T>
engine::Handle<T> childComponent(engine::Object& row, std::string_view path) {
    engine::Transform* t = row.transform().find(path);
    return t ? engine::Handle<T>(t->object().getComponent<T>()) : engine::Handle<T>();
}

engine::Object* childObject(engine::Object& row, std::string_view path) {
    engine::Transform* t = row.transform().find(path);
    return t ? &t->object() : nullptr;
}

// The resource holder's gun icon whose name (the last part of its path) is `name`; null when
// there is none.
std::shared_ptr<const engine::Sprite> weaponSprite(const std::string& name) {
    const Resource* holder = Resource::Get();
    if (!holder) return nullptr;
    for (const auto& sprite : holder->WeaponSprites) {
        if (!sprite) continue;
        const std::string& path = sprite->name();
        const auto slash = path.rfind('/');
        // A path such as "a/b/gun1" is compared as "gun1"; one without a slash is compared whole.
        if ((slash == std::string::npos ? path : path.substr(slash + 1)) == name) return sprite;
    }
    return nullptr;
}

}  // namespace

// ---- CutWeaponItem -----------------------------------------------------------------------------

CutWeaponItem::CutWeaponItem(engine::Object& rowObject)
    : row(&rowObject),
      Icon(childComponent<engine::Image>(rowObject, "Icon")),
      Select(childObject(rowObject, "Select")),
      CutBtn(childObject(rowObject, "Select/CutBtn")),
      Name(childComponent<engine::Text>(rowObject, "Name")),
      Lv(childComponent<engine::Text>(rowObject, "Lv")) {
    // Missing parts only cause a warning, because the code that uses each part checks its handle
    // first and skips it.
    if (!Icon.get() || !Select.get() || !CutBtn.get() || !Name.get() || !Lv.get())
        engine::log::warning(engine::log::concat("CutGunPanel: row \"", rowObject.name(),
                                                 "\" lacks Icon, Select/CutBtn, Name or Lv; those parts stay blank"));
}

// The first table row with the ID is used. False means the gun is unknown and tells build to
// discard the row; a missing icon is merely logged and the row stays.
bool CutWeaponItem::SetShow(int gunId, int level) {
    id = gunId;
    const GunData* gun = nullptr;
    for (const GunData& r : Data::SetGunData())
        if (r.ID == gunId) {
            gun = &r;
            break;
        }
    if (!gun) {
        engine::log::error(engine::log::concat("CutGunPanel: the save owns gun ", gunId,
                                               ", which the gun table lacks; it is not listed"));
        return false;
    }
    if (engine::Image* icon = Icon.get()) {
        auto sprite = weaponSprite(gun->HeroesName);
        if (!sprite) engine::log::warning("CutGunPanel: no icon named " + gun->HeroesName + "; the row shows none");
        // Set even when null, so a row without an icon of its own does not keep the template's
        // picture.
        icon->setSprite(std::move(sprite));
    }
    if (engine::Text* name = Name.get()) name->setText(std::string(enumName(gun->gunType)));
    if (engine::Text* lv = Lv.get()) lv->setText(std::to_string(level));
    return true;
}

// CutBtn lies under Select in the row, so showing or hiding the mark also shows or hides the
// switch button: only a marked row offers the switch.
void CutWeaponItem::CutSelect(bool isopen) {
    if (engine::Object* mark = Select.get()) mark->setActive(isopen);
}

// The mark's own active flag is the single record of the selection state, so there is no second
// value to keep in step with it.
bool CutWeaponItem::selected() const {
    const engine::Object* mark = Select.get();
    return mark && mark->activeSelf();
}

// ---- CutGunPanel --------------------------------------------------------------------------------

void CutGunPanel::onStarted() {
    if (engine::Button* close = btn_Close.get()) {
        const engine::Handle<CutGunPanel> self(this);
        close->onClick().add(
            [self] {
                // The handle is resolved at click time, so a click that comes after the panel is
                // gone does nothing.
                if (CutGunPanel* panel = self.get()) {
                    panel->playClick();
                    panel->Hide();
                }
            },
            this);
    }
    build();
}

void CutGunPanel::build() {
    if (!ItemPrefab) {
        engine::log::error("CutGunPanel: no row template (ItemPrefab); the list stays empty");
        return;
    }
    SaveManangr* store = SaveManangr::Get();
    if (!store) {
        engine::log::error("CutGunPanel: no save store; the list stays empty");
        return;
    }
    const ::PlayerInfo& p = store->PlayerInfo();
    // Without a container in Con, the rows go directly under the panel's own transform.
    engine::Transform* parent = Con.get() ? Con.get() : &transform();
    const engine::Handle<CutGunPanel> self(this);
    for (const ClassEnum::WeaponData& owned : p.weaponDatas) {
        engine::Object* rowObject = world().instantiate(ItemPrefab->root(), parent);
        rowObject->setActive(true);
        auto item = std::make_unique<CutWeaponItem>(*rowObject);
        // An unknown gun's row is dropped before any handler is attached, so no callback can hold
        // a pointer to the item that is freed here.
        if (!item->SetShow(owned.id, owned.lv)) {
            world().destroy(rowObject);
            continue;
        }
        // The pointer stays valid after the move into items_ below, since moving a unique_ptr does
        // not move the object it owns. Removing an element from items_ while its row can still be
        // clicked would leave the handlers with a dangling pointer.
        CutWeaponItem* raw = item.get();
        if (engine::Object* button = raw->CutBtn.get())
            UIEventListener::Get(*button).OnClick.add(
                [self, raw](engine::Object*) {
                    if (CutGunPanel* panel = self.get()) {
                        panel->playClick();
                        panel->Cut(*raw);
                    }
                },
                this);
        // The icon selects the row, and so does a click anywhere else on it (a mouse user aims
        // at the name as often as at the picture); the switch button keeps its own click.
        for (engine::Object* target : {raw->Icon.get() ? &raw->Icon->object() : nullptr, rowObject})
            if (target)
                UIEventListener::Get(*target).OnClick.add(
                    [self, raw](engine::Object*) {
                        if (CutGunPanel* panel = self.get()) {
                            panel->playClick();
                            panel->CutWeapon(*raw);
                        }
                    },
                    this);
        const bool main = owned.id == p.HandA;
        // Called for the other rows too, so each starts with a definite state whatever the
        // template's mark was set to.
        raw->CutSelect(main);
        // The main gun's row starts marked and so counts as the selection: picking another row
        // takes its mark away, rather than leaving two rows marked.
        if (main && !curritem) curritem = raw;
        items_.push_back(std::move(item));
    }
}

void CutGunPanel::CutWeapon(CutWeaponItem& item) {
    // The comparison skips a needless off and on when the marked row is clicked again.
    if (curritem && curritem != &item) curritem->CutSelect(false);
    item.CutSelect(true);
    curritem = &item;
}

void CutGunPanel::Cut(CutWeaponItem& item) {
    const SaveManangr* store = SaveManangr::Get();
    // Without a save store this test is skipped and the switch still goes ahead.
    if (store && item.id == store->PlayerInfo().HandA) return;  // the main gun: the list stays open
    PlayerCon* con = PlayerCon::_instance;
    // With no gun controller the list also stays open, as Hide is reached only after the request
    // was passed on.
    if (!con) {
        engine::log::error("CutGunPanel: no gun controller in this scene; the gun is not changed");
        return;
    }
    con->TryOutNewWeapons(item.id);
    Hide();
}

// The panel is deactivated, not destroyed, so its rows and the current selection are still there
// when it is shown again.
void CutGunPanel::Hide() { object().setActive(false); }

void CutGunPanel::playClick() {
    AudioMananger::GetAudioMananger(world()).SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
}
