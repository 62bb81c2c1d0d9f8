/*
 * Builds, fills and drives the rows of owned guns. takeTemplate must come first, since it supplies
 * the object later rows are copied from; ResetGun then sorts the save's guns and binds them to
 * rows by position, making rows as needed. Taps arrive through click handlers: one path changes
 * the carried gun, the other upgrades. CurrEquipCompnent points into the rows owned here and tells
 * a tap which row has to lose its marks. The save record, host, sounds and events are reached
 * through the owning pages.
 */
#include "game/menu/armory/GunList.h"

#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/ClassEnum.h"
#include "game/core/data/Data.h"
#include "game/core/data/EnumNames.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"
#include "game/menu/armory/ArmoryPages.h"
#include "game/menu/armory/ArmoryRules.h"

namespace {

template <class T>
engine::Handle<T> part(engine::Object& row, std::string_view path, bool& missing) {
    engine::Transform* t = row.transform().find(path);
    T* found = t ? t->object().template getComponent<T>() : nullptr;
    if (!found) missing = true;
    return engine::Handle<T>(found);
}

// Without a host the result is empty, and an empty optional never equals 2, so the guide branches
// are skipped.
std::optional<int> guideStep(ArmoryPages& pages) {
    const ArmoryHost* host = pages.host();
    return host ? host->novId() : std::nullopt;
}

}  // namespace

void GunList::takeTemplate(ClassEnum::EquipType type) {
    engine::Transform* list = pages_.scrollbar.get();
    if (!list || list->childCount() == 0) {
        engine::log::error("gun list: the list container has no row template (its first child); the list stays empty");
        return;
    }
    engine::Object& row = list->child(0)->object();
    // The template object doubles as row 0, so a later copy starts with whatever that row shows at
    // the time and has to be filled before it is used.
    template_ = &row;
    GetEuipCompent(type, row);
}

void GunList::GetEquiCompnent(engine::Object& row, ClassEnum::EquipCompnent& item) {
    bool missing = false;
    item.icon = part<engine::Image>(row, "Icon", missing);
    item.zhuanbei = part<engine::CanvasGroup>(row, "zhuabbei", missing);
    item.seleimage = part<engine::CanvasGroup>(row, "seleimage", missing);
    item.upgradeGroup = part<engine::CanvasGroup>(row, "Upgrade", missing);
    // The upgrade object is derived from its canvas group, so a button lacking that group counts
    // as missing and gets no click handler.
    item.upgrade = item.upgradeGroup.get() ? &item.upgradeGroup->object() : nullptr;
    item.lvslider = part<engine::Slider>(row, "LockInfo/LevelSlider", missing);
    item.lvsliderText = part<engine::Text>(row, "LockInfo/SliderText", missing);
    item.lv = part<engine::Text>(row, "LockInfo/Lv", missing);
    item.GoldText = part<engine::Text>(row, "Upgrade/Gold", missing);
    item.effects = part<engine::ParticleSystem>(row, "effects", missing);
    engine::Transform* mask = row.transform().find("LockInfo/Mask");
    if (!mask) missing = true;
    item.mask = mask;
    item.fullLv = part<engine::Image>(row, "LockInfo/LevelSlider/Fill Area/Sum", missing);
    item.UpgradeIcon = part<engine::Image>(row, "UpgradeIcon", missing);
    item.name = part<engine::Text>(row, "Name", missing);
    item._BulletSlider = part<GunSlider>(row, "Damage", missing);
    if (missing)
        engine::log::warning(engine::log::concat("gun list: row \"", row.name(),
                                                 "\" lacks some of its named parts; those stay blank"));
}

// The handlers capture handles instead of pointers, so a click after the pages or the row are gone
// does nothing. The rows are held by unique_ptr, which keeps each row's address stable while the
// vector grows; CurrEquipCompnent and the returned reference depend on that.
ClassEnum::EquipCompnent& GunList::GetEuipCompent(ClassEnum::EquipType type, engine::Object& row) {
    auto item = std::make_unique<ClassEnum::EquipCompnent>();
    ClassEnum::EquipCompnent* raw = item.get();
    raw->obj = &row;
    GetEquiCompnent(row, *raw);
    raw->equipType = type;
    const engine::Handle<ArmoryPages> pages(&pages_);
    const engine::Handle<ClassEnum::EquipCompnent> handle(raw);
    if (engine::Object* up = raw->upgrade.get())
        UIEventListener::Get(*up).OnClick.add(
            [pages, handle](engine::Object*) {
                ArmoryPages* p = pages.get();
                ClassEnum::EquipCompnent* r = handle.get();
                if (p && r) p->guns().UpgradeWeapon(*r);
            },
            &pages_);
    UIEventListener::Get(row).OnClick.add(
        [pages, handle](engine::Object*) {
            ArmoryPages* p = pages.get();
            ClassEnum::EquipCompnent* r = handle.get();
            if (!p || !r) return;
            p->PlayClik();
            p->guns().CutWeaponShow(*r);
        },
        &pages_);
    equipGameobjs.push_back(std::move(item));
    return *raw;
}

// Level 30 still uses scrollbar2 and level 31 uses scrollbar. A scene without scrollbar2 falls
// back to scrollbar, and without a save store the level counts as 1.
engine::Transform* GunList::rowParent() const {
    const SaveManangr* store = SaveManangr::Get();
    const int level = store ? store->PlayerInfo().wave : 1;
    if (level <= 30 && pages_.scrollbar2.get()) return pages_.scrollbar2.get();
    return pages_.scrollbar.get();
}

void GunList::ResetGun() {
    // Cleared before refilling, because sorting can bind the rows to different guns. It is set
    // again by the row whose gun is the carried one, and stays null if no row matches.
    CurrEquipCompnent = nullptr;
    ::PlayerInfo* p = pages_.record();
    if (!p) return;
    armory::sortGuns(p->weaponDatas);
    // Row positions are counted apart from save positions so that a skipped gun leaves no gap:
    // with the second of three guns unknown, the first and third take rows 0 and 1.
    int index = 0;
    for (std::size_t i = 0; i < p->weaponDatas.size(); ++i) {
        const int id = p->weaponDatas[i].id;
        if (!Data::GetGunData(id)) {  // logs the miss itself
            engine::log::error(engine::log::concat("gun list: saved gun ", id, " has no gun row; it gets no row"));
            continue;
        }
        if (GetEquipCompnent(id, index, ClassEnum::EquipType::WeaponB, {})) ++index;
    }
}

ClassEnum::EquipCompnent* GunList::GetEquipCompnent(int id, int index, ClassEnum::EquipType type, const std::string&) {
    ClassEnum::EquipCompnent* row = nullptr;
    // An existing row is rebound to the new gun. Otherwise exactly one row is appended, whatever
    // the index, so callers must ask for positions in order without gaps.
    if (index < static_cast<int>(equipGameobjs.size())) {
        row = equipGameobjs[static_cast<std::size_t>(index)].get();
    } else {
        engine::Object* source = template_.get();
        engine::Transform* list = pages_.scrollbar.get();
        if (!source || !list) return nullptr;
        engine::Object* copy = pages_.world().instantiate(*source, list);
        row = &GetEuipCompent(type, *copy);
    }
    engine::Object* rowObject = row->obj.get();
    if (!rowObject) return nullptr;
    // Checked on each fill, so existing rows move to the other container once the player's level
    // passes the limit. New copies start under scrollbar and may be moved here as well.
    if (engine::Transform* parent = rowParent(); parent && rowObject->transform().parent() != parent)
        rowObject->transform().setParent(parent, false);
    ::PlayerInfo* p = pages_.record();
    if (!p) return nullptr;
    // Passing the row itself asks SetInfo to set the button's dimming too.
    row->SetInfo(*p, id, row, guideStep(pages_));
    SetDefaultGunObj(*row);
    rowObject->setActive(true);
    if (engine::Text* name = row->name.get())
        if (const std::optional<GunData> gun = Data::GetGunData(id)) name->setText(std::string(enumName(gun->gunType)));
    return row;
}

// The selection marks are refreshed for every row filled, so a reused row loses marks left by its
// previous gun.
void GunList::SetDefaultGunObj(ClassEnum::EquipCompnent& row) {
    const ::PlayerInfo* p = pages_.record();
    if (p && row.id == p->HandA) CurrEquipCompnent = &row;
    SelectWeapon(row);
}

void GunList::SelectWeapon(ClassEnum::EquipCompnent& row) {
    const ::PlayerInfo* p = pages_.record();
    const bool selected = p && row.id == p->HandA;
    row.Setseleimage(selected);
    row.showCarried(selected);
}

void GunList::CutWeaponShow(ClassEnum::EquipCompnent& row) {
    // A tap on the row already carried ends here, with no event, sound or guide step.
    if (CurrEquipCompnent == &row) return;
    if (CurrEquipCompnent) {
        CurrEquipCompnent->Setseleimage(false);
        CurrEquipCompnent->showCarried(false);
    }
    ::PlayerInfo* p = pages_.record();
    if (!p) return;
    // The save has to change before SelectWeapon runs below, since that method compares the row's
    // gun with HandA to decide whether to show the marks.
    if (armory::chooseCarriedGun(*p, row.id)) {
        pages_.logEvent("武器_切换武器");
        pages_.adjustEvent(AdjustEventType::CutWeapon);
        pages_.playSound(DBMusic::ChooseGun);
    }
    // The step is read before NextNov is called. The animation plays only if the save's first
    // entry for step 2 is not yet marked IsNov.
    if (guideStep(pages_) == 2) {
        for (const ClassEnum::NovData& step : p->_novDatas)
            if (step.ID == 2) {
                if (!step.IsNov) ArmoryPages::play(pages_._novCutGun);
                break;
            }
    }
    if (ArmoryHost* host = pages_.host()) host->NextNov();
    SelectWeapon(row);
    CurrEquipCompnent = &row;
}

void GunList::UpgradeWeapon(ClassEnum::EquipCompnent& row) {
    pages_.PlayClik();
    ::PlayerInfo* p = pages_.record();
    if (!p) return;
    // The rules do the spending and report the outcome. A gun the save doesn't own stops here,
    // after the click sound.
    const armory::GunUpgrade result = armory::upgradeGun(*p, row.id);
    if (!result.owned) return;
    const std::string gunName = row.name.get() ? row.name->text() : std::string();
    if (result.upgraded) {
        pages_.logEvent("武器_升级武器成功");
        pages_.logEvent("武器_升级武器" + std::to_string(row.id));
        pages_.adjustEvent(AdjustEventType::WeaponUpgradeSuccessfully, {{"id", gunName}});
        pages_.playSound(DBMusic::LevelUp);
        ArmoryPages::play(row.effects);
        // No row is passed, so SetInfo leaves the dimming alone; the last line of this method sets
        // it from the upgrade result.
        row.SetInfo(*p, row.id, nullptr, guideStep(pages_));
        if (ArmoryHost* host = pages_.host()) {
            host->FreshGold();
            host->FreshFight();
        }
    } else {
        // The gold panel is offered from player level 5 on; lower levels get just the tip.
        if (p->wave > 4) pages_.openPanel(ClassEnum::UIType::UIGetGoldPanel);
        if (ArmoryHost* host = pages_.host()) host->NextNov();
        pages_.logEvent("武器_升级武器失败");
        pages_.adjustEvent(AdjustEventType::WeaponUpgradeFailed, {{"id", gunName}});
        pages_.showTip(result.tip);
    }
    // Runs after success and failure alike, because a successful upgrade spends fragments and
    // raises the level, which can leave the next upgrade short.
    row.dimUpgrade(result.fragmentsShortAfter);
}

void GunList::ResetWeapon() {
    pages_.ShineMove();
    ResetGun();
}

void GunList::SetScrollPos() {
    engine::Transform* list = pages_.scrollbar.get();
    if (!list) return;
    const engine::RectTransform* rect = engine::RectTransform::of(list->object());
    const engine::RectTransform* view = rect ? rect->parentRect() : nullptr;
    // Half the view's width to the left: a 720-wide view gives -360. If the view can't be found,
    // the value for a 1080-wide one is used.
    const float rest = view ? -view->size().x * 0.5f : -540.0f;
    const engine::Vector3 at = list->localPosition();
    list->setLocalPosition({rest, at.y, 0.0f});
}

void GunList::UpgradeAndShow(int) {
    // The two buttons work on the row kept in SaveEquip, which nothing ever keeps.
    if (!SaveEquip[0]) return;
}

// What slides is the grid's parent, not the grid. The completion callback holds a handle, so a
// grid destroyed during the 0.3 seconds is simply skipped.
void GunList::SetNovWeaponItemShowPOS() {
    engine::GridLayoutGroup* grid = pages_._weaponMaskGridLayoutGroup.get();
    engine::Transform* view = grid ? grid->transform().parent() : nullptr;
    if (!view) return;
    const engine::Handle<engine::GridLayoutGroup> layout(grid);
    engine::Tweens::of(pages_.world()).localMoveX(*view, 240.0f, 0.3f).onComplete([layout] {
        if (engine::GridLayoutGroup* g = layout.get()) g->setEnabled(false);
    });
}
