/*
 * Fills one gun row from the save and switches its visual states. SetInfo looks up the owned gun,
 * derives the fragment requirement from its level and writes whichever widgets exist. The
 * selection frame, carried mark and button dimming also have their own methods, so the gun list
 * can change them without refilling the row.
 */
#include "game/menu/armory/EquipCompnent.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/data/ClassEnum.h"
#include "game/core/data/Data.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/armory/ArmoryRules.h"

namespace ClassEnum {

int EquipCompnent::GetUpDebris(int n) { return armory::GetUpDebris(n); }

void EquipCompnent::SetInfo(const ::PlayerInfo& playerInfo, int gunId, const EquipCompnent* row,
                            std::optional<int> guideStep) {
    // Stored before the ownership check, so the row is bound to this gun even when the save lacks
    // it.
    id = gunId;
    const ClassEnum::WeaponData* owned = armory::ownedGun(playerInfo, gunId);
    if (!owned)
        engine::log::error(engine::log::concat("gun list: the save does not own gun ", gunId, "; its row shows level 0"));
    const int level = owned ? owned->lv : 0;
    const int fragments = owned ? owned->count : 0;
    // The requirement is for the next level: a level 3 gun is measured against GetUpDebris(4). The
    // counter, the bar and the mask all use this one number.
    const int need = GetUpDebris(level + 1);

    if (engine::Text* t = lv.get()) t->setText("Lv:" + std::to_string(level));
    if (engine::Text* t = lvsliderText.get()) t->setText(std::to_string(fragments) + "/" + std::to_string(need));
    if (engine::Slider* s = lvslider.get()) s->setValue(static_cast<float>(fragments) / static_cast<float>(need));
    if (engine::Image* i = icon.get()) {
        if (const std::optional<GunData> gun = Data::GetGunData(gunId))
            i->setSprite(ResourceMananger::GetWeaponIconSprite(gun->gunType));
    }
    if (engine::Text* t = GoldText.get()) t->setText(std::to_string(armory::gunUpgradePrice(level)));
    if (engine::Transform* m = mask.get()) m->object().setActive(fragments >= need);
    showCarried(gunId == playerInfo.HandA);
    // The guide's second step teaches the row tap, so the upgrade stays out of reach until the
    // menu is entered again.
    if (playerInfo.wave == 2 && guideStep == 2)
        if (engine::Object* u = upgrade.get()) u->setActive(false);
    // The bar gets its gun id before Show is called on it.
    if (GunSlider* bar = _BulletSlider.get()) {
        bar->_id = gunId;
        bar->Show(playerInfo);
    }
    // A caller that passes no row leaves the button's alpha untouched and is expected to set it
    // itself, as GunList::UpgradeWeapon does.
    if (row) dimUpgrade(fragments < need);
}

void EquipCompnent::Setseleimage(bool selected) {
    if (engine::CanvasGroup* g = seleimage.get()) g->setAlpha(selected ? 1.0f : 0.0f);
}

void EquipCompnent::showCarried(bool carried) {
    if (engine::CanvasGroup* g = zhuanbei.get()) g->object().setActive(carried);
}

void EquipCompnent::dimUpgrade(bool fragmentsShort) {
    if (engine::CanvasGroup* g = upgradeGroup.get()) g->setAlpha(fragmentsShort ? 0.5f : 1.0f);
}

}  // namespace ClassEnum
