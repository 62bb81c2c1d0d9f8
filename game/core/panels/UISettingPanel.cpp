/*
 * Runs the settings dialog on top of the live save record, the audio manager and the world's time
 * scale. Creation wires the widgets and then loads the saved values through Init. Slider changes
 * pass through ChangeSpeed into realSen and wait behind NeedSaveSen until SaveSen writes them,
 * while the step buttons also write the record directly through SetSen. Yes, PanelClose and
 * CutMainPanel each call SaveSen before the panel closes or the scene changes, and each sets the
 * time scale back to 1.
 */
#include "game/core/panels/UISettingPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/BattleHooks.h"
#include "game/core/data/ClassEnumGameType.h"
#include "game/core/audio/DBMusic.h"
#include "game/core/GameMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/PlayerInfoRepair.h"
#include "game/core/resources/ResourcesPool.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/panels/UiMananger.h"

static_assert(PlayerInfoRepair::kMaxSensitivity == UISettingPanel::kMaxSensitivity,
              "the load repair keeps a saved sensitivity within the slider's range");

namespace {

// Compared with the active scene's name; in a scene of any other name, SaveSen passes the
// sensitivity on to the battle hooks.
constexpr const char* kMenuScene = "StartScene";

// Wires a button's click to a member of the panel, dropped once the panel is gone.
template <class Method>
void wire(const engine::Handle<engine::Button>& button, UISettingPanel* panel, Method method) {
    engine::Button* b = button.get();
    if (!b) {
        engine::log::warning("UISettingPanel: a button of the template is missing; it does nothing");
        return;
    }
    const engine::Handle<UISettingPanel> self(panel);
    b->onClick().add(
        [self, method] {
            if (UISettingPanel* p = self.get()) (p->*method)();
        },
        panel);
}

}  // namespace

int UISettingPanel::SensitivityOf(float sliderValue) {
    // 0.4 - 0.1 in floats is a little below 0.3; its whole part x 20 must still read 6.
    return static_cast<int>(std::floor(static_cast<double>(sliderValue) * kMaxSensitivity + 1e-4));
}

void UISettingPanel::onCreated() {
    wire(btn_Close, this, &UISettingPanel::PanelClose);
    wire(btn_Music, this, &UISettingPanel::Music);
    wire(btn_Sound, this, &UISettingPanel::Sound);
    wire(btn_MainPage, this, &UISettingPanel::MainPage);
    wire(btn_Yes, this, &UISettingPanel::Yes);
    wire(btn_Add, this, &UISettingPanel::AddSen);
    wire(btn_Reduce, this, &UISettingPanel::ReduceSen);
    // The listener is added before Init runs, so the value Init gives the slider already reaches
    // ChangeSpeed.
    if (engine::Slider* slider = slider_Speed.get()) {
        const engine::Handle<UISettingPanel> self(this);
        slider->onValueChanged().add(
            [self](float value) {
                if (UISettingPanel* p = self.get()) p->ChangeSpeed(value);
            },
            this);
    } else {
        engine::log::warning("UISettingPanel: the template has no sensitivity slider");
    }
    if (engine::Button* b = btn_Music.get()) image_Music = b->object().getComponent<engine::Image>();
    if (engine::Button* b = btn_Sound.get()) image_Sound = b->object().getComponent<engine::Image>();
    save = SaveManangr::Get(world());
    if (GameMananger* game = GameMananger::Instance) game->balanceMoney = 0;
    // Must come last: it uses the switch images, the save store and the slider listener set up
    // above.
    Init();
}

::PlayerInfo* UISettingPanel::record() {
    if (!save.get()) save = SaveManangr::Get();  // the store may have been made again
    SaveManangr* store = save.get();
    if (!store) {
        engine::log::error("UISettingPanel: no save store; the settings are not kept");
        return nullptr;
    }
    return &store->PlayerInfo();
}

void UISettingPanel::Init() {
    ::PlayerInfo* p = record();
    if (!p) return;
    showSwitch(image_Music.get(), p->MusicOpen);
    showSwitch(image_Sound.get(), p->SoundOpen);
    int sensitivity = p->Sensitivity;
    if (sensitivity < 0 || sensitivity > kMaxSensitivity) {
        // An edited or damaged save: the slider can't show it, and the aim limit would be far off.
        const int clamped = std::clamp(sensitivity, 0, kMaxSensitivity);
        engine::log::warning(engine::log::concat("UISettingPanel: saved sensitivity ", sensitivity,
                                                 " is outside 0..20; it is kept as ", clamped));
        sensitivity = clamped;
        realSen = clamped;
        NeedSaveSen = true;  // stored at the close even if the slider's value doesn't change
    }
    // Runs ChangeSpeed when the value changes.
    if (engine::Slider* slider = slider_Speed.get()) {
        // A saved 14 puts the slider at 0.7.
        slider->setValue(static_cast<float>(sensitivity) / static_cast<float>(kMaxSensitivity));
        // When the template's slider already stood at that value the listener was not called, and
        // a later slide back to the value it last took (0 at first) would be lost.
        saveaa = slider->value();
    }
    // Set here as well because ChangeSpeed may not have done it. With a saved 0 and a template
    // slider at 0.5, the listener receives 0, which equals the initial saveaa, and returns early;
    // without these two lines the label would keep its template text.
    realSen = sensitivity;
    showNumber(sensitivity);
}

void UISettingPanel::Active() {
    UiBasic::Active();
    if (GameMananger* game = GameMananger::Instance) game->IsSetting = true;
    // Each way out has to undo this. ClosePanel does not, so its callers set the scale themselves.
    setTimeScale(0.0);
}

void UISettingPanel::PlayClick() {
    AudioMananger::GetAudioMananger(world()).SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
}

void UISettingPanel::Music() {
    PlayClick();
    ::PlayerInfo* p = record();
    if (!p) return;
    // The instance may be null; the saved switch and its picture still change then.
    AudioMananger* audio = AudioMananger::Instance();
    if (p->MusicOpen) {
        p->MusicOpen = false;
        if (audio) audio->BGMPause();
        showSwitch(image_Music.get(), false);
    } else {
        p->MusicOpen = true;
        showSwitch(image_Music.get(), true);
        if (audio) audio->BGMReplay();
    }
}

void UISettingPanel::Sound() {
    PlayClick();
    ::PlayerInfo* p = record();
    if (!p) return;
    // As in Music, the switch is flipped even when there is no audio manager to mute.
    AudioMananger* audio = AudioMananger::Instance();
    if (p->SoundOpen) {
        p->SoundOpen = false;
        if (audio) audio->MuteLoopSound();
        showSwitch(image_Sound.get(), false);
    } else {
        p->SoundOpen = true;
        showSwitch(image_Sound.get(), true);
        if (audio) audio->UnMuteLoopSound();
    }
}

void UISettingPanel::ChangeSpeed(float value) {
    // A repeat of the last value taken is ignored, so it does not mark anything for storing.
    if (value == saveaa) return;
    realSen = SensitivityOf(value);
    showNumber(realSen);
    saveaa = value;
    NeedSaveSen = true;
}

void UISettingPanel::AddSen() {
    engine::Slider* slider = slider_Speed.get();
    if (!slider || slider->value() >= 1.0f) return;
    // The slider change runs ChangeSpeed first, and SetSen then stores the result. From 0.95 the
    // step stops at 1, which takes the sensitivity from 19 to 20.
    slider->setValue(std::min(slider->value() + kStep, 1.0f));
    SetSen();
}

void UISettingPanel::ReduceSen() {
    engine::Slider* slider = slider_Speed.get();
    if (!slider || slider->value() <= 0.0f) return;
    // The mirror of AddSen: from 0.05 the step stops at 0, so the sensitivity goes from 1 to 0.
    slider->setValue(std::max(slider->value() - kStep, 0.0f));
    SetSen();
}

void UISettingPanel::SetSen() {
    engine::Slider* slider = slider_Speed.get();
    if (!slider) return;
    // Read back from the slider, so the stored number matches the value the slider really holds.
    realSen = SensitivityOf(slider->value());
    // NeedSaveSen stays as ChangeSpeed left it, so the SaveSen at the close still runs and, in a
    // battle, hands the new value to the aim.
    if (::PlayerInfo* p = record()) p->Sensitivity = realSen;
    showNumber(realSen);
}

void UISettingPanel::SaveSen() {
    if (!NeedSaveSen) return;
    ::PlayerInfo* p = record();
    // The flag stays set when there is no store, so a later call tries again.
    if (!p) return;
    p->Sensitivity = realSen;
    NeedSaveSen = false;
    if (!inMenuScene()) BattleHooks::of(world()).applySensitivity();
}

void UISettingPanel::Yes() {
    PlayClick();
    // Takes the same steps as PanelClose, but restores the time scale before storing and closing
    // instead of after.
    setTimeScale(1.0);
    SaveSen();
    ClosePanel();
}

void UISettingPanel::PanelClose() {
    PlayClick();
    SaveSen();
    ClosePanel();
    // Goes through world(), so the panel must still belong to its world once Close has returned.
    setTimeScale(1.0);
}

void UISettingPanel::ClosePanel() {
    // Without a game manager there are no flags to clear, and the panel still closes.
    if (GameMananger* game = GameMananger::Instance) {
        game->IsSetting = false;
        game->NeedToShowThanks = false;
        game->balanceMoney = 0;
    }
    Close();
}

void UISettingPanel::MainPage() {
    PlayClick();
    const GameMananger* game = GameMananger::Instance;
    const bool heroRun = game && game->GetGameType() == ClassEnum::GameType::Hero;
    const UiMananger* panels = UiMananger::Live();
    // With no live panel manager this counts as not being in a battle, and no confirmation is
    // asked.
    const bool inBattle = panels && panels->SetCurretnType() == ClassEnum::UIType::UICon;
    if (heroRun && inBattle) {
        const engine::Handle<UISettingPanel> self(this);
        // Hidden rather than closed, so the panel still exists when the confirmation calls back.
        // The handle covers the case where it is destroyed before the answer. This method leaves
        // the time scale and a waiting slider change alone; CutMainPanel deals with both.
        object().setActive(false);
        const bool asked = BattleHooks::of(world()).confirmHeroExit([self] {
            if (UISettingPanel* p = self.get()) p->CutMainPanel();
        });
        if (asked) return;
        // No confirmation on this battle screen: leaving the Hero run is the player's choice
        // already made by the button, so it goes on as in the other modes.
    }
    CutMainPanel();
}

void UISettingPanel::CutMainPanel() {
    // A slider change is kept whichever way the panel is left (the menu scene applies it to the
    // next battle's aim when that battle's gun controller starts).
    SaveSen();
    GameMananger* game = GameMananger::Instance;
    if (game) game->GetIsGameExit(false);
    setTimeScale(1.0);
    ResourcesPool::Get(world()).SetBulletParent();
    const UiMananger* panels = UiMananger::Live();
    // Without a panel manager the main panel is assumed, so the dialog just closes.
    const ClassEnum::UIType screen = panels ? panels->SetCurretnType() : ClassEnum::UIType::UiMainPanel;
    if (screen == ClassEnum::UIType::UICon) {
        if (!game) {
            engine::log::error("UISettingPanel: no game manager; the battle can't be left");
            return;
        }
        game->ShowIntersAd();
        game->IsSetting = false;
        game->ReduceTiLi();
        // Kept last: the flag and the stamina are settled while the panel and its scene still
        // exist.
        game->Cut();  // the scene change disposes of the panel
    } else if (screen == ClassEnum::UIType::UiMainPanel) {
        ClosePanel();
    }
}

void UISettingPanel::showSwitch(engine::Image* image, bool on) {
    if (image) image->setSprite(on ? sprite_Close : sprite_Open);
}

void UISettingPanel::showNumber(int sensitivity) {
    // A missing label is skipped; realSen and the save do not depend on it.
    if (engine::Text* text = text_Speed.get()) text->setText(std::to_string(sensitivity));
}

void UISettingPanel::setTimeScale(double scale) { world().setTimeScale(scale); }

bool UISettingPanel::inMenuScene() const { return world().activeScene().name() == kMenuScene; }
