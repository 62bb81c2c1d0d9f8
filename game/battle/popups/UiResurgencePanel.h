#pragma once
// UiResurgencePanel: the revive offer of a normal battle. The player's body opens it (key 24)
// when it dies for the first time in the battle, with the game already paused (time scale 0);
// everything here runs on unscaled time. For 10 s one rewarded video (purpose 21) revives the
// player; the give-up button appears after 2 s. The offer ends in exactly one way, and
// Isresurgence(false) is broadcast at most once:
//   - revive: the video was ready; the panel closes and the video's reward broadcasts
//     Isresurgence(true). A video that closes (or fails) without its reward gives up instead,
//     after kLateRewardSeconds in which a late reward still revives;
//   - give-up: the button, once shown;
//   - countdown end: the battle is lost.
// Tapping revive with no video ready only shows the game manager's tip; the countdown runs on.

#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/panels/UiBasic.h"

class UiResurgencePanel final : public UiBasic {
    ENGINE_COMPONENT(UiResurgencePanel)
public:
    template <class F>
    static void describe(F& f) {
        UiBasic::describe(f);
        f.field("_Slider", &UiResurgencePanel::_Slider);
        f.field("_Resurgence_Buttn", &UiResurgencePanel::_Resurgence_Buttn);
        f.field("_GiveUp_Buttn", &UiResurgencePanel::_GiveUp_Buttn);
        f.field("_Resurgence_ButtonText", &UiResurgencePanel::_Resurgence_ButtonText);
        f.field("_GiveUp_Text", &UiResurgencePanel::_GiveUp_Text);
        f.field("_Countdown_Text", &UiResurgencePanel::_Countdown_Text);
        f.field("_des", &UiResurgencePanel::_des);
    }

    static constexpr float kCountdownSeconds = 10.0f;
    static constexpr float kGiveUpDelaySeconds = 2.0f;
    static constexpr float kLateRewardSeconds = 1.0f;  // a reward may follow the video's close
    static constexpr int kReviveVideo = 21;            // rewarded-video purpose of the revive

    // Wires the two buttons (revive -> Resurgence, give-up -> GiveUp).
    void AddEeve() override;
    // Starts the countdown; the framework calls it when the pop-in ends.
    void WaitInfo() override;
    // Asks for the revive video; when one was ready the offer closes (the video decides).
    void Resurgence();
    // Ends the offer as lost: the countdown stops, the time scale goes back to 1.
    void GiveUp();

    // What the player sees, for the driver and tests.
    bool offerOpen() const { return !ended_; }
    bool giveUpShown() const;

    engine::Handle<engine::Image> _Slider;  // the countdown ring, filled 0..1
    engine::Handle<engine::Button> _Resurgence_Buttn;
    engine::Handle<engine::Button> _GiveUp_Buttn;
    engine::Handle<engine::Text> _Resurgence_ButtonText;
    engine::Handle<engine::Text> _GiveUp_Text;
    engine::Handle<engine::Text> _Countdown_Text;
    engine::Handle<engine::Text> _des;
    int _Countdown_count = 10;  // no operation reads it
    engine::Tween _dieTween;     // the countdown
    engine::Tween _giveupTween;  // the delay before the give-up button shows

protected:
    void onStarted() override;

private:
    void showCountdown(float secondsLeft);
    void countdownEnded();
    // The revive video closed or failed without paying.
    void videoEndedUnpaid();
    // Broadcasts the loss once, at full speed.
    void lose();
    void setTimeScale(double scale);

    bool ended_ = false;  // revive asked for, given up or run out
    bool lost_ = false;   // Isresurgence(false) was broadcast
    engine::Tween lateReward_;
};
