/*
 * Offers a stronger gun for the current battle in exchange for a rewarded video. m_Info fills the
 * panel, pauses the game and records the gun's id both here and in the weapon service. The get
 * button only requests the video; the reward comes back as the AdCutWeapon event, which leads to
 * CutWeapon, the broadcast of the gun and the close. Every close passes through the Close
 * override, which pauses again if the level briefing is still showing.
 */
#include "game/battle/popups/UiWeaponTryOut.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/data/Data.h"
#include "game/core/data/EnumNames.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/panels/UiMananger.h"

namespace {

void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

// The level briefing is on screen.
bool briefingShown() {
    const UiMananger* manager = UiMananger::Live();
    const UiBasic* briefing = manager ? manager->GetUibasic(ClassEnum::UIType::UISceneDesPanel) : nullptr;
    return briefing && briefing->object().activeInHierarchy();
}

}  // namespace

void UiWeaponTryOut::onStarted() {
    setText(_Tiledes, MyGame::GetStrLanguage(STR::Try_Gun));
    setText(_des, MyGame::GetStrLanguage(STR::full_level_gun));
    setText(_button_text, MyGame::GetStrLanguage(STR::FREE));
    setText(_qiangkouhuoyan, MyGame::GetStrLanguage(STR::GUN_Muzzle));
    setText(damagetext, MyGame::GetStrLanguage(STR::Damage1));
    setText(bullettext, MyGame::GetStrLanguage(STR::bullet));
    AddEeve();
}

void UiWeaponTryOut::AddEeve() {
    engine::Handle<UiWeaponTryOut> self(this);
    if (engine::Button* b = _CloseBtton.get())
        b->onClick().add([self] {
            if (UiWeaponTryOut* panel = self.get()) {
                // Must come before Close: Close may set the scale back to 0 for the briefing, and
                // the reverse order would undo that pause.
                panel->world().setTimeScale(1.0);
                panel->Close();
            }
        });
    if (engine::Button* b = _getBtton.get())
        b->onClick().add([self] {
            if (UiWeaponTryOut* panel = self.get()) panel->UseNewWeapon();
        });
    EventManager::AddEvent<UIButtonEvent::AdCutWeapon>(this, [self] {
        if (UiWeaponTryOut* panel = self.get()) panel->CutWeapon();
    });
}

void UiWeaponTryOut::RemoveEeve() {
    UiBasic::RemoveEeve();
    EventManager::Removemag(UIButtonEvent::AdCutWeapon);
}

void UiWeaponTryOut::Close() {
    UiBasic::Close();
    if (briefingShown()) world().setTimeScale(0.0);
}

void UiWeaponTryOut::m_Info(int GunId) {
    // An unknown id returns before the pause and before WeaponID changes, so the game isn't held
    // for an offer without a gun.
    const std::optional<GunData> row = Data::GetGunData(GunId);
    if (!row) {
        engine::log::error(engine::log::concat("UiWeaponTryOut: no gun row ", GunId, "; the offer shows no gun"));
        return;
    }
    // Grade 1 maps to picture 0. Grade 0 would wrap to a huge unsigned index, which is why the
    // signed grade is tested before the index is used.
    const std::size_t grade = static_cast<std::size_t>(row->Grade - 1);
    if (engine::Image* fire = _houyanImage.get()) {
        if (row->Grade >= 1 && grade < _huoyanSprite.size()) fire->setSprite(_huoyanSprite[grade]);
        else engine::log::warning(engine::log::concat("UiWeaponTryOut: no muzzle-fire picture for grade ", row->Grade));
    }
    if (engine::ParticleSystem* par = _par.get()) par->play();
    world().setTimeScale(0.0);
    WeaponID = GunId;

    const std::string name(enumName(row->gunType));
    setText(_name, name);
    if (engine::Image* icon = _icon.get()) {
        icon->setSprite(ResourceMananger::GetWeaponIconSprite(row->gunType));
        icon->transform().setLocalScale(engine::Vector3(0.9f));
    }
    // Zero-initialised, so without the weapon service the panel shows 0 for damage and clip.
    WeaponDataMnanger::GetGunData stats{};
    if (WeaponDataMnanger* service = WeaponDataMnanger::Get()) {
        stats = service->M_GetGunData(GunId, true);
        // Stored in the service because CutWeapon reads the id back from there when the reward
        // arrives.
        service->_trialWeaponId = WeaponID;
    }
    setText(_damage_text, engine::formatNumber(stats.damage, "F0"));
    setText(_bulletcount_text, engine::formatNumber(stats.bulletcount, "F0"));
}

// Doesn't close the panel or touch the time scale, so an unpaid video returns the player to the
// same offer.
void UiWeaponTryOut::UseNewWeapon() {
    if (engine::ParticleSystem* par = _par.get()) par->stop();
    if (GameMananger* game = GameMananger::Instance) game->ShowRewardAd(kTryOutVideo);
}

void UiWeaponTryOut::CutWeapon() {
    const WeaponDataMnanger* service = WeaponDataMnanger::Get();
    // The panel's own copy of the id is used only when the service is gone. The close follows the
    // broadcast, so its pause for a briefing is applied last.
    EventManager::Broadcast<UIButtonEvent::TryOutNewWeapons>(service ? service->GetTrialWeaponId() : WeaponID);
    Close();
}
