/*
 * Builds the talent rows and handles their upgrade taps. build() pairs the pool's children with
 * the talent table and the saved levels by index and binds the buttons. A tap then runs
 * TalentLevelUp, which leaves the decision to the armory rules and afterwards spends the gold and
 * rewrites the row. ShowTalentInfo writes only rows that build() has stored.
 */
#include "game/menu/armory/TalentPage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "game/core/data/Data.h"
#include "game/core/data/TalentData.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/armory/ArmoryPages.h"
#include "game/menu/armory/ArmoryRules.h"

void TalentPage::build() {
    // The row list itself is the built mark: a call that fails before adding a row leaves it
    // empty, so the next call tries again.
    if (!talentItems_.empty()) return;
    engine::Transform* pool = pages_.TalentPool.get();
    const ::PlayerInfo* p = pages_.record();
    if (!pool || !p) {
        engine::log::error("talent page: no talent pool or save; the page stays empty");
        return;
    }
    const auto& rows = Data::TalentData();
    // The buttons capture a handle, not a reference, so a tap after the pages are gone does
    // nothing.
    const engine::Handle<ArmoryPages> pages(&pages_);
    for (int i = 0; i < pool->childCount(); ++i) {
        // Child, table row and saved level share one index. The first child past the shorter list
        // ends the loop, since later ones would fail too: six children with five saved levels give
        // five rows.
        if (i >= static_cast<int>(rows.size()) || i >= static_cast<int>(p->TalentLevelList.size())) {
            engine::log::error(engine::log::concat("talent page: row ", i + 1, " has no talent row or saved level; it is left out"));
            break;
        }
        engine::Object& rowObject = pool->child(i)->object();
        const auto find = [&rowObject](const char* name) -> engine::Object* {
            engine::Transform* t = rowObject.transform().find(name);
            return t ? &t->object() : nullptr;
        };
        ClassEnum::TalentItem item;
        item.obj = &rowObject;
        item.Id = i + 1;
        if (engine::Object* o = find("Name")) item.text_Level = o->getComponent<engine::Text>();
        if (engine::Object* o = find("Money")) item.text_Money = o->getComponent<engine::Text>();
        if (engine::Object* o = find("Add")) item._lv = o->getComponent<engine::Text>();
        if (engine::Object* o = find("LevelUpButton")) item.btn_LevelUp = o->getComponent<engine::Button>();
        // An incomplete row is logged but still stored, which keeps the positions in talentItems_
        // equal to the child indices.
        if (!item.text_Level.get() || !item.text_Money.get() || !item._lv.get() || !item.btn_LevelUp.get())
            engine::log::warning("talent page: row \"" + rowObject.name() + "\" lacks Name, Money, Add or LevelUpButton");
        const TalentData& row = rows[static_cast<std::size_t>(i)];
        if (engine::Text* money = item.text_Money.get())
            money->setText(std::to_string(armory::talentPrice(row.Money, row.AddMoney, p->TalentLevelList[static_cast<std::size_t>(i)])));
        // The row's index travels with its button: nothing else says which row was tapped.
        if (engine::Button* button = item.btn_LevelUp.get())
            button->onClick().add(
                [pages, i] {
                    if (ArmoryPages* owner = pages.get()) owner->talents().TalentLevelUp(i);
                },
                &pages_);
        // Stored before ShowTalentInfo, which ignores an index outside talentItems_.
        talentItems_.push_back(item);
        ShowTalentInfo(i);
    }
}

void TalentPage::ShowTalentInfo(int index) {
    const ::PlayerInfo* p = pages_.record();
    const auto& rows = Data::TalentData();
    if (!p || index < 0 || index >= static_cast<int>(talentItems_.size()) || index >= static_cast<int>(rows.size()) ||
        index >= static_cast<int>(p->TalentLevelList.size()))
        return;
    const ClassEnum::TalentItem& item = talentItems_[static_cast<std::size_t>(index)];
    const TalentData& row = rows[static_cast<std::size_t>(index)];
    const int level = p->TalentLevelList[static_cast<std::size_t>(index)];
    // The label's present text is passed in because the talent's name is taken from it.
    if (engine::Text* t = item.text_Level.get()) t->setText(armory::talentNameText(t->text(), index, level, row.Add));
    if (engine::Text* t = item.text_Money.get()) t->setText(std::to_string(armory::talentPrice(row.Money, row.AddMoney, level)));
    if (engine::Text* t = item._lv.get()) t->setText("Lv:" + std::to_string(level));
}

void TalentPage::TalentLevelUp(int index) {
    ::PlayerInfo* p = pages_.record();
    if (!p) return;
    const armory::TalentStep step = armory::talentLevelUp(*p, index, Data::TalentData());
    switch (step.outcome) {
        case armory::TalentOutcome::AtLimit:
            pages_.showTip(STR::Tip_TalentMax);
            pages_.PlayClik();
            return;
        case armory::TalentOutcome::ShortOfGold:
            pages_.openPanel(ClassEnum::UIType::UIGetGoldPanel);
            pages_.PlayClik();
            return;
        // Unlike the two refusals above, a missing row gives no tip, panel or click sound.
        case armory::TalentOutcome::NoRow:
            return;
        case armory::TalentOutcome::Upgraded:
            break;
    }
    // The other outcomes have returned by now, so gold is spent only for an upgrade, at the price
    // the step reports.
    pages_.spendGold(step.price);
    // Reads the level from the save again, so it has to follow the level-up.
    ShowTalentInfo(index);
    pages_.playSound(DBMusic::Upgrade);
    if (engine::ParticleSystem* effect = pages_.LevelUpPar.get()) {
        // Without a stored row or button the effect still plays, at the place it last had.
        if (index < static_cast<int>(talentItems_.size()))
            if (const engine::Button* button = talentItems_[static_cast<std::size_t>(index)].btn_LevelUp.get())
                effect->transform().setPosition(button->transform().position());
        effect->play();
    }
}
