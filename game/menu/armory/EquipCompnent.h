#pragma once
// ClassEnum::EquipCompnent: one row of the armory's gun list, bound to a row object made from the
// list's row template. Its widgets are the row's named children (GetEquiCompnent finds them; a
// missing child leaves that part blank with one log line):
//   "Icon"                         gun icon                "zhuabbei"          carried mark (canvas group)
//   "seleimage"                    selection frame         "Upgrade"           upgrade button (canvas group)
//   "Upgrade/Gold"                 price text              "LockInfo/Lv"       "Lv:" + level
//   "LockInfo/LevelSlider"         fragment bar            "LockInfo/SliderText"  fragments "/" requirement
//   "LockInfo/Mask"                shown once the fragments reach the requirement
//   "LockInfo/LevelSlider/Fill Area/Sum", "UpgradeIcon"    found, not read
//   "effects"                      particles of a successful upgrade
//   "Name"                         the gun's GunType name  "Damage"            its GunSlider (damage bar)
//
// Owned by the gun list (GunList); taps reach it through handlers the list adds, which hold a
// handle to the row, so a row whose list is gone is never reached.

#include <optional>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/visual/ParticleSystem.h"
#include "game/core/data/ClassEnumEquipType.h"
#include "game/menu/armory/GunSlider.h"

struct PlayerInfo;

namespace ClassEnum {

class EquipCompnent final : public engine::Tracked {
public:
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::CanvasGroup> zhuanbei;
    engine::Handle<engine::CanvasGroup> seleimage;
    engine::Handle<engine::Object> obj;
    int id = 0;  // gun shown; 0 until the row is first filled
    ClassEnum::EquipType equipType = ClassEnum::EquipType::WeaponA;  // set when built; not read
    engine::Handle<engine::Object> upgrade;
    engine::Handle<engine::CanvasGroup> upgradeGroup;
    engine::Handle<engine::Slider> lvslider;
    engine::Handle<engine::Text> lvsliderText;
    engine::Handle<engine::Text> lv;
    engine::Handle<engine::Text> GoldText;
    engine::Handle<engine::ParticleSystem> effects;
    engine::Handle<engine::Transform> mask;
    engine::Handle<engine::Image> fullLv;
    engine::Handle<engine::Image> UpgradeIcon;
    engine::Handle<engine::Text> name;
    engine::Handle<GunSlider> _BulletSlider;
    float Movex = 0.0f;  // not read

    // Fills the row for gun `gunId` from `playerInfo`: level, fragments and their bar, icon,
    // price, the fragment mask, the carried mark and the damage bar. `guideStep` is the new-player
    // guide's current step (none without a guide): at player level 2 on step 2 the upgrade
    // button is hidden for the rest of the visit. With `row` given the upgrade button dims while
    // the fragments are short. A gun the save does not own shows level 0 (logged).
    void SetInfo(const ::PlayerInfo& playerInfo, int gunId, const EquipCompnent* row, std::optional<int> guideStep);
    // The selection frame shown (alpha 1) or not (alpha 0).
    void Setseleimage(bool selected);
    // The carried mark's object shown or hidden.
    void showCarried(bool carried);
    // The upgrade button dimmed (alpha 0.5) while `fragmentsShort`, else full (1).
    void dimUpgrade(bool fragmentsShort);
    // Fragments needed to reach level n (see armory::GetUpDebris).
    static int GetUpDebris(int n);
};

}  // namespace ClassEnum
