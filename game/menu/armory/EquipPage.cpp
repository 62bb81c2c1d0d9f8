/*
 * Shows and upgrades the helmet and the armor. GetEquipUIItem has to run first to bind the
 * widgets; ShowEquipInfo then computes level, health and price from the save and the ArmorData
 * rows. EquipLevelUp reads the price back from the button text, lets the armory rules decide the
 * outcome, and on success plays the effects, refreshes the widgets, marks the mission and lowers
 * the difficulty factor. The save record comes from the owning pages on each call, and without it
 * nothing happens.
 */
#include "game/menu/armory/EquipPage.h"

#include <charconv>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/core/data/ArmorData.h"
#include "game/core/data/Data.h"
#include "game/core/data/DiffData.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/armory/ArmoryPages.h"
#include "game/menu/armory/ArmoryRules.h"

namespace {

// Finds a component on a child by path, accepting a null root. The flag is raised on a miss and
// never cleared, so one variable can collect the result of many lookups and give a single warning.
template <class T>
engine::Handle<T> part(const engine::Object* root, std::string_view path, bool& missing) {
    engine::Transform* t = root ? root->transform().find(path) : nullptr;
    T* found = t ? t->object().template getComponent<T>() : nullptr;
    if (!found) missing = true;
    return engine::Handle<T>(found);
}

// Items count from 1 and rows from 0, so item 1 reads row 0. Item 0 would wrap round to a huge
// unsigned index and be caught by the same bounds check as a table that is too short.
const ArmorData* armorRow(int item) {
    const auto& rows = Data::ArmorData();
    const auto index = static_cast<std::size_t>(item - 1);
    if (index >= rows.size()) {
        engine::log::error(engine::log::concat("armor page: no ArmorData row ", index, "; it shows nothing"));
        return nullptr;
    }
    return &rows[index];
}

}  // namespace

void EquipPage::GetEquipUIItem() {
    bool missing = false;
    const engine::Object* helmet = pages_.HelmetDataObj.get();
    const engine::Object* armor = pages_.ArmorDataObj.get();
    engine::Transform* helmetButton = helmet ? helmet->transform().find("StrongButton") : nullptr;
    engine::Transform* armorButton = armor ? armor->transform().find("StrongButton") : nullptr;
    btn_Helmet = helmetButton ? &helmetButton->object() : nullptr;
    btn_Armor = armorButton ? &armorButton->object() : nullptr;
    if (!helmetButton || !armorButton) missing = true;
    slider_Helmet = part<engine::Slider>(helmet, "Slider", missing);
    slider_Armor = part<engine::Slider>(armor, "Slider", missing);
    level_Helmet = part<engine::Text>(helmet, "Text", missing);
    level_Armor = part<engine::Text>(armor, "Text", missing);
    health_Helmet = part<engine::Text>(helmet, "Health", missing);
    health_Armor = part<engine::Text>(armor, "Health", missing);
    // The price text sits under the button, not directly under the item, where the same name
    // "Text" is the level. A missing button passes a null root and leaves the price blank.
    text_HelmetGold = part<engine::Text>(helmetButton ? &helmetButton->object() : nullptr, "Text", missing);
    text_ArmorGold = part<engine::Text>(armorButton ? &armorButton->object() : nullptr, "Text", missing);
    if (missing) engine::log::warning("armor page: the helmet or armor lacks some of its widgets; those stay blank");
}

void EquipPage::ShowEquipInfo(int item) {
    const ::PlayerInfo* p = pages_.record();
    if (!p) return;
    const auto show = [](int level, const ArmorData& row, engine::Slider* slider, engine::Text* levelText,
                         engine::Text* price, engine::Text* health) {
        if (levelText) levelText->setText("Lv" + std::to_string(level));
        // The bar is full at 200 health. With Hp 10 per level, level 5 gives 50 health, a slider
        // value of 0.25 and the text "HP+50".
        if (slider) slider->setValue(static_cast<float>(level * row.Hp) / 200.0f);
        if (price) price->setText(std::to_string(armory::equipPrice(row.Upgrade, row.PriceAdd, level)));
        if (health) health->setText("HP+" + std::to_string(level * row.Hp));
    };
    if (item == 0 || item == 1)
        if (const ArmorData* row = armorRow(1))
            show(p->HelmetLevel, *row, slider_Helmet.get(), level_Helmet.get(), text_HelmetGold.get(), health_Helmet.get());
    if (item == 0 || item == 2)
        if (const ArmorData* row = armorRow(2))
            show(p->ArmorLevel, *row, slider_Armor.get(), level_Armor.get(), text_ArmorGold.get(), health_Armor.get());
}

// Items other than 1 and 2 are refused first, because the choices below treat whatever isn't 1 as
// the armor. An item at the maximum level is turned away before any price is read.
void EquipPage::EquipLevelUp(int item) {
    if (item != 1 && item != 2) return;
    ::PlayerInfo* p = pages_.record();
    if (!p || armory::equipLevel(*p, item) >= armory::kEquipMaxLevel) return;
    // The price is the one the button shows; a text that isn't a number falls back to the row's.
    const engine::Text* priceText = (item == 1 ? text_HelmetGold : text_ArmorGold).get();
    int price = 0;
    const std::string shown = priceText ? priceText->text() : std::string();
    const auto [end, error] = std::from_chars(shown.data(), shown.data() + shown.size(), price);
    // The whole text must parse: "120" gives 120, while "120 G" stops at the space and an empty
    // text fails outright. Both of those take the price from the table row and the current level
    // instead.
    if (error != std::errc() || end != shown.data() + shown.size()) {
        const ArmorData* row = armorRow(item);
        if (!row) return;
        price = armory::equipPrice(row->Upgrade, row->PriceAdd, armory::equipLevel(*p, item));
        engine::log::warning("armor page: the price text \"" + shown + "\" is not a number; the row's price is asked");
    }
    // Just the Upgraded outcome goes on to the effects, the gold and mission steps and the
    // difficulty change; the others return here, and a shortage of gold also tells the player.
    switch (armory::equipLevelUp(*p, item, price)) {
        case armory::EquipOutcome::ShortOfGold:
            pages_.showTip(STR::Tip_MoneyNotEnough);
            pages_.PlayClik();
            return;
        case armory::EquipOutcome::AtMax:
        case armory::EquipOutcome::NoItem:
            return;
        case armory::EquipOutcome::Upgraded:
            break;
    }
    engine::ParticleSystem* effect = (item == 1 ? HelmetDataObjPar : ArmorDataObjPar).get();
    // An effect still running from a quick earlier tap is left to finish.
    if (effect && !effect->isPlaying()) effect->play();
    pages_.playSound(DBMusic::Upgrade);
    pages_.spendGold(price);
    // The level has risen, so the next price must be on the button before another tap, which would
    // read it from there.
    ShowEquipInfo(item);
    if (GameMananger* game = GameMananger::Instance) {
        // Missions are recomputed only when markUpgradeMission reports true.
        if (armory::markUpgradeMission(game->miss, p->UpgradeTime, Data::MissionData())) game->ComputeMiss();
    }
    ReduceDiff();
}

void EquipPage::ReduceDiff() {
    GameMananger* game = GameMananger::Instance;
    const ::DiffData* diff = Data::GetDiffData(1);
    if (!game || !diff) return;
    // The new factor is calculated from the current one, so successive upgrades build on each
    // other.
    game->InitDiff = armory::ReduceDiff(game->InitDiff, *diff);
}
