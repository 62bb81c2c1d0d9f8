/*
 * Fills a gun row's damage and clip widgets from the gun table and the player's save. A widget
 * whose handle is empty is skipped and the others are still written.
 */
#include "game/menu/armory/GunSlider.h"

#include <optional>

#include "game/core/data/Data.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/armory/ArmoryRules.h"

void GunSlider::Show(const ::PlayerInfo& player) {
    const std::optional<GunData> gun = Data::GetGunData(_id);
    if (!gun) return;
    const ClassEnum::WeaponData* owned = armory::ownedGun(player, _id);
    // A gun the player does not own is shown at level 0.
    const int level = owned ? owned->lv : 0;
    if (engine::Slider* s = _Slider.get()) s->setValue(armory::gunDamageBar(gun->Dps, level));
    if (engine::Slider* s = _Slider2.get()) s->setValue(armory::gunNextDamageBar(gun->Dps, level));
    if (engine::Slider* s = _BulletSlider.get()) s->setValue(0.5f);
    if (engine::Slider* s = _BulletSlider2.get()) s->setValue(0.5f);
    if (engine::Text* t = _text.get()) t->setText(armory::gunDamageText(gun->Dps, level));
    if (engine::Text* t = _BulletText.get()) t->setText(armory::gunClipText(gun->BulletCount));
}
