#pragma once
// UISettingPanel: the settings dialog (panel key UISettingPanel): the music and sound switches,
// the aiming sensitivity (a slider of 0 to 1 standing for 0 to 20, with a step button each way)
// and the way back to the menu. The menu's settings button and the battle screen's settings
// button open it through the panel manager; it pauses the game (time scale 0) while it is open,
// in the menu as in a battle.
//
// Made from its template on the first opening in a scene (creation wires the buttons and shows
// the saved settings), shown by Active at every opening, and gone with the scene. Every way out
// (Yes, Close, back to the menu) stores a sensitivity changed on the slider and sets the time
// scale back to 1. The switches and the step buttons write the live save record at once; it
// reaches the disk at the save store's next save point.
//
// What it asks of the battle goes through BattleHooks (the gun controller's aim limit, the Hero
// exit confirmation); the game manager's flags through GameMananger::Instance when one runs.

#include <memory>

#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "game/core/save/SaveManangr.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/panels/UiBasic.h"

struct PlayerInfo;

class UISettingPanel final : public UiBasic {
    ENGINE_COMPONENT(UISettingPanel)
public:
    template <class F>
    static void describe(F& f) {
        UiBasic::describe(f);
        f.field("btn_Close", &UISettingPanel::btn_Close);
        f.field("btn_Music", &UISettingPanel::btn_Music);
        f.field("btn_Sound", &UISettingPanel::btn_Sound);
        f.field("btn_MainPage", &UISettingPanel::btn_MainPage);
        f.field("btn_Yes", &UISettingPanel::btn_Yes);
        f.field("btn_Add", &UISettingPanel::btn_Add);
        f.field("btn_Reduce", &UISettingPanel::btn_Reduce);
        f.field("slider_Speed", &UISettingPanel::slider_Speed);
        f.field("text_Speed", &UISettingPanel::text_Speed);
        f.field("sprite_Open", &UISettingPanel::sprite_Open);
        f.field("sprite_Close", &UISettingPanel::sprite_Close);
    }

    // Shows the panel with the framework's pop-in, marks the settings open (IsSetting) and
    // pauses the game.
    void Active() override;
    // Escape does what the close button does: store, unpause, close.
    void EscapeClose() override { PanelClose(); }

    // Shows the saved settings: the switch pictures, the slider at Sensitivity / 20 and the
    // number. A saved sensitivity outside 0..20 is shown clamped and stored clamped when the
    // panel closes.
    void Init();
    void PlayClick();
    // The switches: flip the saved switch, pause or resume the music (mute or unmute the looping
    // sounds) and show the switch's picture.
    void Music();
    void Sound();
    // The slider's listener: shows the sensitivity the slider stands for and marks it for storing
    // at the close; the save keeps the old value until then.
    void ChangeSpeed(float value);
    // One step (0.1 of the slider, 2 of the sensitivity) up or down, stored at once.
    void AddSen();
    void ReduceSen();
    void SetSen();
    // Stores a slider change waiting since the last store and, outside the menu, has the gun
    // controller take it up.
    void SaveSen();
    // The Yes and Close buttons: store, unpause, close.
    void Yes();
    void PanelClose();
    // Clears the settings-open flag, the thanks prompt and the results gold, then closes.
    void ClosePanel();
    // The back-to-menu button: in a Hero battle it asks the battle screen to confirm first; in
    // any other case it goes on to CutMainPanel at once.
    void MainPage();
    // Leaves: stores the sensitivity, unpauses, recalls the projectiles; in a battle it shows an
    // interstitial, spends one stamina point and returns to the menu scene; in the menu it only
    // closes.
    void CutMainPanel();

    // The sensitivity the slider's value stands for: the whole part of value x 20 (a hair of
    // float error below a whole step counts as the step).
    static int SensitivityOf(float sliderValue);
    static constexpr int kMaxSensitivity = 20;
    static constexpr float kStep = 0.1f;

    engine::Handle<engine::Button> btn_Close, btn_Music, btn_Sound, btn_MainPage, btn_Yes, btn_Add, btn_Reduce;
    engine::Handle<engine::Slider> slider_Speed;  // value 0 to 1
    engine::Handle<engine::Text> text_Speed;      // the sensitivity as a number
    // Switch pictures: sprite_Close shows while a setting is ON, sprite_Open while it is off.
    std::shared_ptr<const engine::Sprite> sprite_Open, sprite_Close;
    engine::Handle<::SaveManangr> save;          // the save store, found at creation (process-wide)
    engine::Handle<engine::Image> image_Music, image_Sound;  // the switch buttons' images
    float saveaa = 0.0f;     // the slider value the listener last took
    int realSen = 0;         // the sensitivity the slider stands for
    bool NeedSaveSen = false;  // a slider change waits to be stored

protected:
    void onCreated() override;

private:
    // The live save record; null (logged once per call) without a store.
    ::PlayerInfo* record();
    void showSwitch(engine::Image* image, bool on);
    void showNumber(int sensitivity);
    void setTimeScale(double scale);
    bool inMenuScene() const;
};
