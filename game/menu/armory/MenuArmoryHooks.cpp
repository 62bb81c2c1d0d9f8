/*
 * Carries calls both ways between the menu hub and the armory pages. Hub calls look the pages up
 * anew under the hub's root transform and do nothing when there are none, so no pointer to them is
 * kept here. Calls from the pages come back through ArmoryHubLink, whose handle to the hub may be
 * empty. GetEquipUIItem has to come first: it is the call that attaches the link and wires the
 * buttons.
 */
#include "game/menu/armory/MenuArmoryHooks.h"

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/armory/ArmoryPages.h"
#include "game/menu/hub/HubPanelHooks.h"
#include "game/menu/hub/UiMainPanel.h"

ArmoryPages* MenuArmoryHooks::pagesOf(UiMainPanel& hub) {
    engine::Transform* root = hub.transform().root();
    return root ? root->object().getComponentInChildren<ArmoryPages>(true) : nullptr;
}

void MenuArmoryHooks::GetEquipUIItem(UiMainPanel& hub) {
    ArmoryPages* pages = pagesOf(hub);
    if (!pages) {
        engine::log::warning("armory: the menu scene has no armory pages; the armory tabs stay empty");
        return;
    }
    // An existing link is reused, so a repeated set-up does not put a second one on the hub's
    // object.
    ArmoryHubLink* link = hub.object().getComponent<ArmoryHubLink>();
    if (!link) link = hub.object().addComponent<ArmoryHubLink>();
    // Set before attach, because with an empty handle the link's calls do nothing and its tab type
    // reads None.
    link->hub = &hub;
    pages->attach(*link, *link);
    pages->GetEquipUIItem();
    pages->wireButtons();
}

void MenuArmoryHooks::GetEuipCompent(UiMainPanel& hub, ClassEnum::EquipType type) {
    ArmoryPages* pages = pagesOf(hub);
    if (!pages) return;
    pages->guns().takeTemplate(type);
    // Without a save record the list is chosen as for wave 1.
    const ::PlayerInfo* p = pages->record();
    pages->ChooseListContent(p ? p->wave : 1);
}

// The saved position the hub passes is not used.
void MenuArmoryHooks::SetScrollPos(UiMainPanel& hub, int) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->SetScrollPos();
}

void MenuArmoryHooks::LoadEquipData(UiMainPanel& hub, ClassEnum::EquipType type) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->LoadEquipData(type);
}

void MenuArmoryHooks::OpenTalentPanel(UiMainPanel& hub) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->OpenTalentPanel();
}

void MenuArmoryHooks::ShineMove(UiMainPanel& hub, engine::Object&) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->ShineMove();
}

void MenuArmoryHooks::PlayGetPar(UiMainPanel& hub) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->PlayGetPar();
}

void MenuArmoryHooks::PlayGetGunPar(UiMainPanel& hub) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->PlayGetGunPar();
}

void MenuArmoryHooks::OutOpenTalent(UiMainPanel& hub) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->OutOpenTalent();
}

void MenuArmoryHooks::OutOpenEquip(UiMainPanel& hub) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->OutOpenEquip();
}

void MenuArmoryHooks::ResetWeapon(UiMainPanel& hub) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->ResetWeapon();
}

void MenuArmoryHooks::SetNovWeaponItemShowPOS(UiMainPanel& hub) {
    if (ArmoryPages* pages = pagesOf(hub)) pages->guns().SetNovWeaponItemShowPOS();
}

// ---- ArmoryHubLink -----------------------------------------------------------------------------

ClassEnum::EquipType ArmoryHubLink::equipType() const {
    const UiMainPanel* h = hub.get();
    return h ? h->equipType : ClassEnum::EquipType::None;
}

void ArmoryHubLink::equipType(ClassEnum::EquipType type) {
    if (UiMainPanel* h = hub.get()) h->equipType = type;
}

void ArmoryHubLink::FreshGold() {
    if (UiMainPanel* h = hub.get()) h->FreshGold();
}

void ArmoryHubLink::FreshFight() {
    if (UiMainPanel* h = hub.get()) h->FreshFight();
}

void ArmoryHubLink::NextNov() {
    // The guide step and the red dot go through the world's HubPanelHooks, unlike the gold and
    // fight refreshes, which call the panel itself.
    if (UiMainPanel* h = hub.get()) HubPanelHooks::of(world()).NextNov(*h);
}

void ArmoryHubLink::SetEquipShop(bool shown) {
    if (UiMainPanel* h = hub.get()) HubPanelHooks::of(world()).SetEquipShop(*h, shown);
}

void installArmory(engine::World& world) {
    // Hooks already registered in the world stay in place, so a second call adds nothing.
    if (!world.findService<ArmoryHooks>()) world.addServiceAs<ArmoryHooks, MenuArmoryHooks>();
}
