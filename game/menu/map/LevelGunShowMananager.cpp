/*
 * Picks the next gift gun from the saved wave when the widget starts and fills the widget from
 * three sources: the gift's own picture and milestone, the gun table for the numbers, and the
 * shared weapon sprites for the icon. With no save or no gift left, the whole object is hidden.
 */
#include "game/menu/map/LevelGunShowMananager.h"

#include <string>

#include "engine/core/TextFormat.h"
#include "engine/scene/Object.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/data/Data.h"
#include "game/core/data/EnumNames.h"
#include "game/core/resources/Resource.h"
#include "game/core/save/SaveManangr.h"

std::optional<LevelGunShowMananager::Gift> LevelGunShowMananager::giftFor(int wave) {
    if (wave > 30) return std::nullopt;
    // Each bound includes its milestone: wave 10 still previews gun 4 for level 10, and wave 11
    // moves on to gun 16 for level 20.
    if (wave <= 10) return Gift{4, 0, 10};
    if (wave <= 20) return Gift{16, 1, 20};
    return Gift{8, 2, 30};
}

void LevelGunShowMananager::onStarted() {
    const ::SaveManangr* store = ::SaveManangr::Get();
    const std::optional<Gift> gift = store ? giftFor(store->PlayerInfo().wave) : std::nullopt;
    if (!gift) {
        object().setActive(false);
        return;
    }
    const std::shared_ptr<const engine::Sprite>* pictures[] = {&_AK47, &_AWM, &_MG34};
    if (engine::Image* name = _name.get()) name->setSprite(*pictures[gift->picture]);
    if (engine::Text* des = _des.get())
        des->setText(engine::formatText(MyGame::GetStrLanguage(STR::LevelGun_Uplock), std::to_string(gift->milestone)));
    const std::optional<::GunData> gun = Data::GetGunData(gift->gunId);
    // Without a table row the name and milestone text set above stay, and only the icon and
    // numbers are left unfilled.
    if (!gun) return;
    if (const Resource* resource = Resource::Get(); resource && _icon.get()) {
        const std::string typeName(enumName(gun->gunType));
        for (const auto& sprite : resource->WeaponSprites) {
            if (!sprite) continue;
            const std::string& path = sprite->name();  // "Sprites/AK47": the name after the folder
            // A name with no slash also works, since npos + 1 wraps to 0 and the whole name is
            // compared.
            if (path.substr(path.find_last_of('/') + 1) != typeName) continue;
            _icon.get()->setSprite(sprite);
            break;
        }
    }
    // The damage of level 1 in the gun list's formula Dps - 20 + 20 x level.
    if (engine::Text* t = _damage.get())
        t->setText("<color=#FFFFFF>" + std::to_string(static_cast<int>(gun->Dps - 20.0f + 20.0f)) + "</color>");
    if (engine::Text* t = _bullet.get()) t->setText("<color=#FFFFFF>" + std::to_string(gun->BulletCount) + "</color>");
}
