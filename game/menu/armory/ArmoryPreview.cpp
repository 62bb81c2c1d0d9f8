/*
 * Acts as a small menu hub for the armory pages: on start it hands itself to them as host, writes
 * the header texts, ties three toggles to the tab functions and switches one on to open a page.
 */
#include "game/menu/armory/ArmoryPreview.h"

#include <string>

#include "engine/core/Log.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"

void ArmoryPreview::onStarted() {
    ArmoryPages* armory = pages.get();
    if (!armory) {
        engine::log::error("ArmoryPreview: no armory pages to carry");
        return;
    }
    // Passed twice: as the host interface and as the component whose lifetime guards it.
    armory->SetUp(*this, *this);
    FreshGold();
    FreshFight();
    const engine::Handle<ArmoryPages> handle(armory);
    const auto listen = [this, handle](const engine::Handle<engine::Toggle>& toggle, void (ArmoryPages::*tab)(bool)) {
        if (engine::Toggle* t = toggle.get())
            t->onValueChanged().add(
                [handle, tab](bool on) {
                    if (ArmoryPages* p = handle.get()) (p->*tab)(on);
                },
                this);
    };
    listen(ToggleweaponA, &ArmoryPages::OnGunTab);
    listen(ToggleweaponB, &ArmoryPages::OnTalentTab);
    listen(ToggleArmor, &ArmoryPages::OnArmorTab);
    // Any value but 1 or 2 picks the guns. The toggle is turned on after listening, so its change
    // can open the page.
    const engine::Handle<engine::Toggle> first = firstTab == 1 ? ToggleweaponB : firstTab == 2 ? ToggleArmor : ToggleweaponA;
    if (engine::Toggle* t = first.get()) t->setIsOn(true);
}

void ArmoryPreview::FreshGold() {
    const SaveManangr* store = SaveManangr::Get();
    if (engine::Text* t = gold.get(); t && store) t->setText(std::to_string(store->PlayerInfo().gold));
}

void ArmoryPreview::FreshFight() {
    const SaveManangr* store = SaveManangr::Get();
    if (engine::Text* t = _zhanli.get(); t && store) t->setText(std::to_string(store->PlayerInfo().fighting));
}
