#pragma once
// UICon: the battle screen, reached through UICon::instance. The battle screen itself (its panels,
// bars, kill feed) is built on top of this class; what is here is the call surface the gun kit
// uses: the aim marker's colour, the ammunition text, the hit markers, the reload flag, the fire
// area and the death image. Each call records what it was told so the screen (and tests) can show
// it; the screen's own look is added by the class that builds it out.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

class NpcBasic;

class UICon : public engine::Component {
    ENGINE_COMPONENT(UICon)
public:
    template <class F>
    static void describe(F& f) {
        f.field("deadImage", &UICon::deadImage);
    }

    static UICon* instance;

    // The aim marker: red while the centre ray hits (true), white otherwise.
    virtual void OpenHitNpcSinght(bool hitting) { aimMarkerRed = hitting; }
    // The enemy-hit marker flashes (a tracer is on its way to a collider).
    virtual void OpenHitNpcSinght() { ++hitMarkers; }
    // The enemy-hit marker disappears (a reload starts).
    virtual void CloseHitNpcSinght() { hitMarkerShown = false; }
    // The kill image turns red for a head shot.
    virtual void KillNpcImageCutRed(bool isHead) { lastHitWasHead = isHead; }
    // The ammunition text: "shown/size"; (0, 0) reads "--/--".
    virtual void UpDataBulletCount(int shown, int size);
    // The Hero run's magazine display (the Hero panels, HeroScreen).
    virtual void ResetSkillUiShow();
    // The health bar of the enemy under the centre.
    virtual void HpShow(NpcBasic*, float /*distance*/, bool /*isLower*/, bool /*isShow*/) {}
    // The health warning image's opacity.
    virtual void ShowHpTip(float alpha) { hpTipAlpha = alpha; }
    // The warning flash of a defuse clock's last ten seconds (a running flash is not restarted).
    virtual void HitSpnieShow2() { ++clockWarnings; }
    // The Hero run's skill step before the body starts (HeroScreen::SkillInfo): `done` runs once
    // it is over. Without the Hero panels there is nothing to choose and it goes on at once.
    virtual void HeroSkillStep(std::function<void()> done);
    // The Hero displays are reset for a new level.
    virtual void HeroResetUiShow();
    // The Hero revive offer: `close` gives up (the battle is lost), `revive` revives. Without the
    // offer on screen the player gives up.
    virtual void GameResurrection(std::function<void()> close, std::function<void()> revive);
    // The confirmation before leaving a Hero run; `action` leaves (the settings panel's leave).
    virtual void OpenHeroExitHitPanel(std::function<void()> action);

    // ---- Enemy feedback (enemies and the drone call these) ------------------------------------
    // A floating number over a world point: damage, or gold of a Gold level's kill.
    virtual void HpMove(float amount, const engine::Vector3& /*pos*/, bool isGold, bool isHead) {
        floatingNumbers.push_back({amount, isGold, isHead});
    }
    // The crosshair's kill marker, on a killing hit.
    virtual void CloseHitNpcKillNpc() { ++killMarkers; }
    // A Gold level's gold counter grows by `count`.
    virtual void ShowGoldWaveAwared(int count) { goldShown += count; }
    // An attacking elite's countdown marker, fed every frame with its attack timer.
    virtual void SpineTime(float timeSeconds, const engine::Vector3&) { eliteTimer = timeSeconds; }
    virtual void HuoJianPaoTime(float timeSeconds, const engine::Vector3&) { rocketTimer = timeSeconds; }
    // Both countdown markers hide (an elite died).
    virtual void CloseTime() { ++timersClosed; }
    // The screen's flash for an elite's shot, and the white flash of a grenade landing.
    virtual void HitSpnieShow() { ++eliteHitFlashes; }
    virtual void Openflicker() { ++flickers; }

    bool _isClickHuanDan = false;  // the reload button was pressed and its reload not yet done
    engine::Handle<engine::Image> deadImage;  // faded in by the death sequence; may be absent

    bool aimMarkerRed = false;
    int hitMarkers = 0;
    bool hitMarkerShown = false;
    bool lastHitWasHead = false;
    std::string bulletText;  // the ammunition text as shown

    struct FloatingNumber {
        float amount = 0.0f;
        bool isGold = false;
        bool isHead = false;
    };
    std::vector<FloatingNumber> floatingNumbers;
    int killMarkers = 0;
    int goldShown = 0;
    float eliteTimer = 0.0f;
    float rocketTimer = 0.0f;
    int timersClosed = 0;
    int eliteHitFlashes = 0;
    int flickers = 0;
    float hpTipAlpha = 0.0f;
    int clockWarnings = 0;

protected:
    void onCreated() override { instance = this; }
    void onDestroyed() override {
        if (instance == this) instance = nullptr;
    }
};
