#pragma once
// UiWeaponTryOut: the gun try-out offer (key 23), opened at the start of some normal battles by
// WeaponDataMnanger::TrialWeapon with the game paused. It shows a stronger gun at level 50; a
// rewarded video (purpose 20) lends it for this battle: the reward broadcasts AdCutWeapon, on
// which the panel broadcasts TryOutNewWeapons with the gun and closes (the gun controller takes
// the gun up and lets the game run). The close button lets the game run without it. A video
// that ends without its reward leaves the offer open (paused), so it can be closed by hand.
//
// While the level briefing (UISceneDesPanel) is still shown, closing this panel keeps the game
// paused for it.

#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/visual/ParticleSystem.h"
#include "game/core/guns/WeaponTryOutPanel.h"
#include "game/core/panels/UiBasic.h"

class UiWeaponTryOut final : public UiBasic, public WeaponTryOutPanel {
    ENGINE_COMPONENT(UiWeaponTryOut)
public:
    template <class F>
    static void describe(F& f) {
        UiBasic::describe(f);
        f.field("_icon", &UiWeaponTryOut::_icon);
        f.field("_Tiledes", &UiWeaponTryOut::_Tiledes);
        f.field("_button_text", &UiWeaponTryOut::_button_text);
        f.field("_damage_text", &UiWeaponTryOut::_damage_text);
        f.field("_bulletcount_text", &UiWeaponTryOut::_bulletcount_text);
        f.field("_getBtton", &UiWeaponTryOut::_getBtton);
        f.field("_CloseBtton", &UiWeaponTryOut::_CloseBtton);
        f.field("_des", &UiWeaponTryOut::_des);
        f.field("_name", &UiWeaponTryOut::_name);
        f.field("_par", &UiWeaponTryOut::_par);
        f.field("damagetext", &UiWeaponTryOut::damagetext);
        f.field("bullettext", &UiWeaponTryOut::bullettext);
        f.field("_qiangkouhuoyan", &UiWeaponTryOut::_qiangkouhuoyan);
        f.field("_houyanImage", &UiWeaponTryOut::_houyanImage);
        f.field("_huoyanSprite", &UiWeaponTryOut::_huoyanSprite);
    }

    static constexpr int kTryOutVideo = 20;  // rewarded-video purpose of the try-out

    // The framework's close; then, while the briefing is shown, the game stays paused.
    void Close() override;
    // Close button -> time scale 1 and Close; get button -> UseNewWeapon; AdCutWeapon -> CutWeapon.
    void AddEeve() override;
    // Drops the AdCutWeapon key.
    void RemoveEeve() override;

    // Fills the panel for gun row `GunId` (its level-50 damage and clip) and pauses the game.
    void m_Info(int GunId) override;
    // Stops the effect and asks for the try-out video.
    void UseNewWeapon();
    // The video paid: hands the gun to the gun controller and closes.
    void CutWeapon();

    engine::Handle<engine::Image> _icon;
    engine::Handle<engine::Text> _Tiledes;
    engine::Handle<engine::Text> _button_text;
    engine::Handle<engine::Text> _damage_text;
    engine::Handle<engine::Text> _bulletcount_text;
    engine::Handle<engine::Button> _getBtton;
    engine::Handle<engine::Button> _CloseBtton;
    engine::Handle<engine::Text> _des;
    engine::Handle<engine::Text> _name;
    engine::Handle<engine::ParticleSystem> _par;
    engine::Handle<engine::Text> damagetext;
    engine::Handle<engine::Text> bullettext;
    int WeaponID = 0;
    engine::Handle<engine::Text> _qiangkouhuoyan;
    engine::Handle<engine::Image> _houyanImage;
    std::vector<std::shared_ptr<const engine::Sprite>> _huoyanSprite;  // muzzle fire by grade, index grade - 1

protected:
    void onStarted() override;
};
