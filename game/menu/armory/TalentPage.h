#pragma once
// TalentPage: the six talents of the talent tab, part of ArmoryPages: one row per child of the
// talent pool, each levelled up with gold to its row's limit (armory::talentLevelUp).

#include <vector>

#include "game/menu/armory/TalentItem.h"

class ArmoryPages;

class TalentPage {
public:
    explicit TalentPage(ArmoryPages& pages) : pages_(pages) {}
    TalentPage(const TalentPage&) = delete;
    TalentPage& operator=(const TalentPage&) = delete;

    // Builds the rows from the talent pool's children, once per menu visit; later calls do
    // nothing. Each row's button is bound to the row's index here.
    void build();
    // Writes row `index`'s name value, price and level from the save.
    void ShowTalentInfo(int index);
    // The upgrade of row `index` (its button's tap).
    void TalentLevelUp(int index);

    const std::vector<ClassEnum::TalentItem>& talentItems() const { return talentItems_; }

private:
    ArmoryPages& pages_;
    std::vector<ClassEnum::TalentItem> talentItems_;
};
