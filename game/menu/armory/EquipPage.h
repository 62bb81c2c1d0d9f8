#pragma once
// EquipPage: the helmet and the armor of the armor tab, part of ArmoryPages. Each has its widgets
// under HelmetDataObj / ArmorDataObj: "StrongButton" (the upgrade button, with the price "Text"
// and the effect "卖金币" under it), "Slider", "Text" (the level) and "Health". An upgrade costs
// gold, counts toward the daily upgrade mission and lowers the battle difficulty factor.

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/visual/ParticleSystem.h"

class ArmoryPages;

class EquipPage {
public:
    explicit EquipPage(ArmoryPages& pages) : pages_(pages) {}
    EquipPage(const EquipPage&) = delete;
    EquipPage& operator=(const EquipPage&) = delete;

    // Finds the widgets; a missing one is logged and left blank.
    void GetEquipUIItem();
    // Writes the widgets from the save: 0 both, 1 the helmet, 2 the armor; other values nothing.
    void ShowEquipInfo(int item);
    // One upgrade: 1 the helmet, 2 the armor; other values nothing.
    void EquipLevelUp(int item);
    // The game manager's difficulty factor after an upgrade (armory::ReduceDiff with DiffData 1).
    void ReduceDiff();

    engine::Handle<engine::Object> btn_Helmet, btn_Armor;
    engine::Handle<engine::Slider> slider_Helmet, slider_Armor;
    engine::Handle<engine::Text> level_Helmet, level_Armor;
    engine::Handle<engine::Text> health_Helmet, health_Armor;
    engine::Handle<engine::Text> text_HelmetGold, text_ArmorGold;
    engine::Handle<engine::ParticleSystem> HelmetDataObjPar, ArmorDataObjPar;

private:
    ArmoryPages& pages_;
};
