#pragma once
// ArmoryPreview: a stand-in menu hub for the armory's preview scene ("ArmoryPreview") and its
// tests: it carries the armory pages (an ArmoryHost), owns the three armory tab toggles and the
// header's gold and power texts, and opens on the tab `firstTab` (0 guns, 1 talents, 2 armor).
// It has no guide (no guide step) and no red dots.

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/menu/armory/ArmoryHost.h"
#include "game/menu/armory/ArmoryPages.h"

class ArmoryPreview final : public engine::Component, public ArmoryHost {
    ENGINE_COMPONENT(ArmoryPreview)
public:
    template <class F>
    static void describe(F& f) {
        f.field("pages", &ArmoryPreview::pages);
        f.field("ToggleweaponA", &ArmoryPreview::ToggleweaponA);
        f.field("ToggleweaponB", &ArmoryPreview::ToggleweaponB);
        f.field("ToggleArmor", &ArmoryPreview::ToggleArmor);
        f.field("gold", &ArmoryPreview::gold);
        f.field("_zhanli", &ArmoryPreview::_zhanli);
        f.field("firstTab", &ArmoryPreview::firstTab);
    }

    ClassEnum::EquipType equipType() const override { return equipType_; }
    void equipType(ClassEnum::EquipType type) override { equipType_ = type; }
    void FreshGold() override;
    void FreshFight() override;
    void NextNov() override { ++nextNovCalls; }
    std::optional<int> novId() const override { return std::nullopt; }
    void SetTalentShop(bool) override {}
    void SetEquipShop(bool) override {}

    engine::Handle<ArmoryPages> pages;
    engine::Handle<engine::Toggle> ToggleweaponA, ToggleweaponB, ToggleArmor;
    engine::Handle<engine::Text> gold, _zhanli;
    int firstTab = 0;
    int nextNovCalls = 0;

protected:
    void onStarted() override;

private:
    ClassEnum::EquipType equipType_ = ClassEnum::EquipType::None;
};
