#pragma once
// WeaponTryOutPanel: what the gun try-out offer (WeaponDataMnanger::TrialWeapon) asks of the panel
// it opens under the key ClassEnum::UIType::UiWeaponTryOut. The panel is the battle's
// (UiWeaponTryOut implements this); the offer finds it through the panel manager by its key and
// fills it through this interface, so the gun statistics never see the battle's classes.
//
// Called on the main thread, right after the panel manager opened the panel.

class WeaponTryOutPanel {
public:
    virtual ~WeaponTryOutPanel() = default;
    // Shows gun row `GunId` (its level-50 damage and clip) and pauses the game.
    virtual void m_Info(int GunId) = 0;
};
