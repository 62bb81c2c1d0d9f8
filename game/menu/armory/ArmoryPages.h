#pragma once
// ArmoryPages: the armory of the menu hub, on the object that holds its pages: the gun list with
// its rows and upgrades (GunList), the helmet and armor (EquipPage), the six talents
// (TalentPage), the switching between the gun, talent and armor tabs with the tab shine, and the
// arrival effects. The hub carries it (an ArmoryHost) and drives it:
//
//   at its set-up      attach(host), GetEquipUIItem and wireButtons (the helmet and armor widgets,
//                      the upgrade effects "卖金币", the buttons), guns().takeTemplate (the first
//                      child of `scrollbar`) and ChooseListContent, then SetScrollPos; SetUp does
//                      all of it in that order and also listens to the bus keys (listenKeys) for
//                      a carrier that does not hear them itself
//   on its tab toggles OnGunTab / OnTalentTab / OnArmorTab with the toggle's new value
//   when it is gone    RemoveEeve runs by itself when this component is destroyed
//
// The bus keys heard here: ResetWeapon, ShowGetPar_Equip, ShowGetPar_Gun, OutOpenTalent,
// OutOpenEquip, SetNovWeaponItemShowPOS. Sent: OutCloseEquipPanel (the equipment panel closes
// when another armory page shows), MissionRed (through GameMananger::ComputeMiss).
//
// Panels reached by key only: UIGetGoldPanel (21) on failed upgrades, UIEquipPanel (13) with the
// armor tab. The save record is looked up at each use (record()); the rules that change it are
// the functions of ArmoryRules.

#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/visual/ParticleSystem.h"
#include "game/core/audio/DBMusic.h"
#include "game/core/data/AdjustEventType.h"
#include "game/core/data/ClassEnumUIType.h"
#include "game/core/data/STR.h"
#include "game/core/GameServices.h"
#include "game/menu/armory/ArmoryHost.h"
#include "game/core/data/ClassEnumEquipType.h"
#include "game/menu/armory/EquipPage.h"
#include "game/menu/armory/GunList.h"
#include "game/menu/armory/TalentPage.h"

struct PlayerInfo;

class ArmoryPages final : public engine::Component {
    ENGINE_COMPONENT(ArmoryPages)
public:
    template <class F>
    static void describe(F& f) {
        f.field("scrollbar", &ArmoryPages::scrollbar);
        f.field("scrollbar2", &ArmoryPages::scrollbar2);
        f.field("_weaponMaskGridLayoutGroup", &ArmoryPages::_weaponMaskGridLayoutGroup);
        f.field("_novCutGun", &ArmoryPages::_novCutGun);
        f.field("sizebutton", &ArmoryPages::sizebutton);
        f.field("damagebutton", &ArmoryPages::damagebutton);
        f.field("WeaponCon", &ArmoryPages::WeaponCon);
        f.field("TalentCon", &ArmoryPages::TalentCon);
        f.field("TalentPool", &ArmoryPages::TalentPool);
        f.field("HelmetDataObj", &ArmoryPages::HelmetDataObj);
        f.field("ArmorDataObj", &ArmoryPages::ArmorDataObj);
        f.field("ShineImage", &ArmoryPages::ShineImage);
        f.field("LevelUpPar", &ArmoryPages::LevelUpPar);
        f.field("GetPar_Equip", &ArmoryPages::GetPar_Equip);
        f.field("GetPar_Gun", &ArmoryPages::GetPar_Gun);
    }

    // ---- Driven by the hub ----------------------------------------------------------------------
    // The whole set-up, in the hub's order (see the top of this file). `host` must outlive this
    // component or be destroyed with the scene together with it; it is forgotten on destruction.
    void SetUp(ArmoryHost& host, engine::Component& hostComponent);
    // The hub the pages ask (its tab state, header and guide); forgotten once `hostComponent` is
    // destroyed. The hub's set-up calls it first.
    void attach(ArmoryHost& host, engine::Component& hostComponent);
    // The helmet and armor widgets (names under HelmetDataObj and ArmorDataObj) and the effects
    // "卖金币" under the four upgrade buttons.
    void GetEquipUIItem();
    // Up to player level 30 the rows sit in `scrollbar2`, which becomes the scrolled content;
    // above it `scrollbar2` is hidden and the rows stay in `scrollbar`.
    void ChooseListContent(int playerLevel);
    // Wires the helmet, armor, size and damage buttons (once).
    void wireButtons();
    // Listens to the armory's bus keys, for a carrier that does not hear them itself (the menu
    // hub hears them and calls the operations below); RemoveEeve drops the keys again.
    void listenKeys();
    void RemoveEeve();

    // The tab toggles' listeners: each acts only when its toggle turns on.
    void OnGunTab(bool on);
    void OnTalentTab(bool on);
    void OnArmorTab(bool on);

    // ---- Operations of the armory (the hub's, in the game's names) ------------------------------
    // Switches to the gun tab (WeaponA, or WeaponB) or the armor tab (Armor).
    void LoadEquipData(ClassEnum::EquipType type);
    // Switches to the talent tab.
    void OpenTalentPanel();
    // The tab shine across the tab bar.
    void ShineMove();
    void PlayGetPar();
    void PlayGetGunPar();
    void OutOpenTalent();
    void OutOpenEquip();
    void ResetWeapon() { guns_.ResetWeapon(); }
    void SetScrollPos() { guns_.SetScrollPos(); }

    GunList& guns() { return guns_; }
    EquipPage& equip() { return equip_; }
    TalentPage& talents() { return talents_; }
    // The hub's tab state; None without a hub.
    ClassEnum::EquipType equipType() const;

    // ---- Scene references -----------------------------------------------------------------------
    engine::Handle<engine::Transform> scrollbar;   // list container; its first child is the row template
    engine::Handle<engine::Transform> scrollbar2;  // list container up to player level 30
    engine::Handle<engine::GridLayoutGroup> _weaponMaskGridLayoutGroup;  // on `scrollbar`
    engine::Handle<engine::ParticleSystem> _novCutGun;  // the guide's effect on a gun change
    engine::Handle<engine::Object> sizebutton, damagebutton;
    engine::Handle<engine::Object> WeaponCon, TalentCon;  // the gun list page, the talent page
    engine::Handle<engine::Transform> TalentPool;         // the talent rows "1" .. "6"
    engine::Handle<engine::Object> HelmetDataObj, ArmorDataObj;
    engine::Handle<engine::Image> ShineImage;
    engine::Handle<engine::ParticleSystem> LevelUpPar, GetPar_Equip, GetPar_Gun;
    engine::Handle<engine::ParticleSystem> sizebuttonPar, damagebuttonPar;  // found, never played
    engine::Tween shineTween;

    // ---- What the pages share (for GunList, EquipPage and TalentPage) ----------------------------
    // The save record for this call; null, logged, without a save store.
    ::PlayerInfo* record();
    // The hub, or null once it is gone (or before SetUp).
    ArmoryHost* host() const;
    void playSound(DBMusic id);
    void PlayClik() { playSound(DBMusic::Clik); }
    void showTip(STR id);
    void openPanel(ClassEnum::UIType type);
    void logEvent(const std::string& name);
    void adjustEvent(AdjustEventType type, const GameServices::Pairs& pairs = {});
    // Plays an effect from its start; a missing one is skipped.
    static void play(const engine::Handle<engine::ParticleSystem>& effect);
    // Pays a talent, helmet or armor price through GameMananger::AddGold(-price, 0) (power rating
    // up, header refreshed, power pop-up); without a game manager the record pays alone.
    void spendGold(int price);
    // GameMananger::CanClick, true without a manager; and its click bounce on `button`.
    bool canClick() const;
    void bounce(engine::Object& button);

protected:
    void onDestroyed() override;

private:
    // The effects "卖金币" under the four upgrade buttons.
    void findUpgradeEffects();

    GunList guns_{*this};
    EquipPage equip_{*this};
    TalentPage talents_{*this};
    ArmoryHost* host_ = nullptr;
    engine::Handle<engine::Component> hostComponent_;
    bool wired_ = false;
    bool listening_ = false;
};
