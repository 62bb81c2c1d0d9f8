/*
 * Runs the revive offer as a small state machine on unscaled tweens, since the game is paused
 * while it is open. onStarted hides the give-up button and starts its delay; WaitInfo starts the
 * countdown. Resurgence, GiveUp and countdownEnded compete to end the offer, and ended_ lets only
 * the first one through. A loss is reported through lose, which lost_ limits to a single
 * broadcast, including when the video closes unpaid after the offer has ended.
 */
#include "game/battle/popups/UiResurgencePanel.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/GameServices.h"
#include "game/core/MyGame.h"

namespace {

void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

void showObject(const engine::Handle<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->object().setActive(shown);
}

}  // namespace

void UiResurgencePanel::onStarted() {
    showObject(_GiveUp_Buttn, false);
    setText(_Countdown_Text, "10");
    const std::string revive = MyGame::GetStrLanguage(STR::Resurgence);
    setText(_des, revive);
    setText(_Resurgence_ButtonText, revive);
    setText(_GiveUp_Text, MyGame::GetStrLanguage(STR::GiveUp));
    engine::Handle<UiResurgencePanel> self(this);
    // Only the completion matters here: the value runs from 2 to 0 in 2 seconds and nothing reads
    // it on the way.
    _giveupTween = engine::Tweens::of(world())
                       .value(this, kGiveUpDelaySeconds, 0.0f, kGiveUpDelaySeconds)
                       .setEase(engine::Ease::Linear)
                       .setUnscaled()
                       .onComplete([self] {
                           if (UiResurgencePanel* panel = self.get()) showObject(panel->_GiveUp_Buttn, true);
                       });
    AddEeve();
}

void UiResurgencePanel::AddEeve() {
    engine::Handle<UiResurgencePanel> self(this);
    if (engine::Button* b = _Resurgence_Buttn.get())
        b->onClick().add([self] {
            if (UiResurgencePanel* panel = self.get()) panel->Resurgence();
        });
    if (engine::Button* b = _GiveUp_Buttn.get())
        b->onClick().add([self] {
            if (UiResurgencePanel* panel = self.get()) panel->GiveUp();
        });
}

void UiResurgencePanel::WaitInfo() {
    // ended_ also stops a pop-in that finishes after the offer is over from starting a new
    // countdown.
    if (ended_ || _dieTween.isActive()) return;  // a replayed pop-in does not restart the clock
    engine::Handle<UiResurgencePanel> self(this);
    _dieTween = engine::Tweens::of(world())
                    .value(this, kCountdownSeconds, 0.0f, kCountdownSeconds,
                           [self](float left) {
                               if (UiResurgencePanel* panel = self.get()) panel->showCountdown(left);
                           })
                    .setEase(engine::Ease::Linear)
                    .setUnscaled()
                    .onComplete([self] {
                        if (UiResurgencePanel* panel = self.get()) panel->countdownEnded();
                    });
}

void UiResurgencePanel::showCountdown(float secondsLeft) {
    // The ring empties in step with the time: 7.5 s left gives a fill of 0.75. The text shows
    // whole seconds.
    if (engine::Image* ring = _Slider.get()) ring->setFillAmount(secondsLeft / kCountdownSeconds);
    setText(_Countdown_Text, engine::formatNumber(secondsLeft, "F0"));
}

void UiResurgencePanel::countdownEnded() {
    if (ended_) return;
    // Set before the broadcast and the close, so a button handler reached from either returns at
    // once.
    ended_ = true;
    setText(_Countdown_Text, "0");
    lose();
    Close();
    _giveupTween.kill();
}

void UiResurgencePanel::Resurgence() {
    if (ended_) return;
    GameMananger* game = GameMananger::Instance;
    if (!game) {
        engine::log::error("UiResurgencePanel: no game manager to ask for the revive video");
        return;
    }
    // Read before the request, because this answer decides below whether the offer ends or stays
    // open.
    const bool ready = GameServices::of(world()).videoReady();
    engine::Handle<UiResurgencePanel> self(this);
    game->ShowRewardAd(kReviveVideo, [self] {
        if (UiResurgencePanel* panel = self.get()) panel->videoEndedUnpaid();
    });
    if (!ready) return;  // the game manager showed its tip; the countdown runs on
    // Both tweens stop here so the countdown can't declare a loss while the video plays. lost_
    // stays false, which leaves videoEndedUnpaid free to report one.
    ended_ = true;
    _dieTween.kill();
    _giveupTween.kill();
    Close();
}

void UiResurgencePanel::GiveUp() {
    if (ended_) return;
    ended_ = true;
    _dieTween.kill();
    _giveupTween.kill();
    lose();
    Close();
}

void UiResurgencePanel::videoEndedUnpaid() {
    engine::log::info("UiResurgencePanel: the revive video ended without its reward; the offer is given up");
    engine::Handle<UiResurgencePanel> self(this);
    // A second unpaid report restarts the wait instead of running two side by side.
    lateReward_.kill();
    lateReward_ = engine::Tweens::of(world())
                      .value(this, kLateRewardSeconds, 0.0f, kLateRewardSeconds)
                      .setEase(engine::Ease::Linear)
                      .setUnscaled()
                      .onComplete([self] {
                          UiResurgencePanel* panel = self.get();
                          if (!panel) return;
                          // A reward that came late has revived the player: nothing to end.
                          const GameMananger* game = GameMananger::Instance;
                          // Checked only after the wait of 1 second, so a reward arriving just
                          // behind the close report still counts.
                          if (game && game->_IsResurgence) return;
                          panel->lose();
                      });
}

void UiResurgencePanel::lose() {
    if (lost_) return;
    lost_ = true;
    // Normal speed returns before listeners hear of the loss. The guard above also keeps a
    // repeated call from touching the time scale.
    setTimeScale(1.0);
    EventManager::Broadcast<UIButtonEvent::Isresurgence>(false);
}

void UiResurgencePanel::setTimeScale(double scale) { world().setTimeScale(scale); }

// Tests activity in the hierarchy, so the answer is also false when a parent of the button is
// inactive.
bool UiResurgencePanel::giveUpShown() const {
    const engine::Button* b = _GiveUp_Buttn.get();
    return b && b->object().activeInHierarchy();
}
