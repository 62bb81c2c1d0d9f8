#pragma once
// UICon: the battle screen of a level scene, one component on the level's canvas. The gun
// controller, the body, the enemies and the objectives reach it through its BattleScreen face,
// which it publishes in its world when created (UICon::instance stays for the screen's own
// widgets, the settings panel and the stand-in player).
//
// What it shows: the player's hit points (two bars on unscaled time and a floating number per
// change), the ammunition ("--/--" while the clip is not counted), the aim marker with its hit and
// kill markers, the hit, low-health, sniper and flash-bang overlays, the kill feed and medals, the
// floating damage and gold numbers over enemies (pooled), the enemy counter, the pointer towards
// an enemy out of view, the enemy hit-point bar and the countdown markers over attacking elites.
// Its buttons: reload, gun list (swap), settings and the fire button.
//
// Every widget is a scene reference; a reference the scene leaves out is skipped where it would be
// drawn, so a bare UICon (tests) still records what it was told in the public counters below.
//
// Order of work: created (instance set and published, level row read, briefing of an escort
// level), started (listeners added, buttons bound, the wave manager asked for the enemy count),
// every physics step the enemy pointer, destroyed (listeners removed, instance cleared and
// withdrawn). The status half is in UICon.cpp, the enemy feedback half in UIConFeedback.cpp.

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/visual/ParticleSystem.h"
#include "game/battle/screen/BattleScreen.h"
#include "game/battle/screen/CdTime.h"
#include "game/battle/screen/GridPanel.h"
#include "game/battle/screen/TextMove.h"

namespace engine {
class Object;
class ScreenProjector;
}  // namespace engine
class NpcBasic;
struct PlayerInfo;
struct SceneData;

class UICon : public engine::Component, public BattleScreen {
    ENGINE_COMPONENT(UICon)
public:
    template <class F>
    static void describe(F& f) {
        f.field("btn_Huandan", &UICon::btn_Huandan);
        f.field("btn_SwappedGuns", &UICon::btn_SwappedGuns);
        f.field("medalShow", &UICon::medalShow);
        f.field("_GoldWaveTran", &UICon::_GoldWaveTran);
        f.field("HardShootArea", &UICon::HardShootArea);
        f.field("HardGuide", &UICon::HardGuide);
        f.field("setting", &UICon::setting);
        f.field("_ShotButton", &UICon::_ShotButton);
        f.field("_CutGunPanrl", &UICon::_CutGunPanrl);
        f.field("sightBeadImage", &UICon::sightBeadImage);
        f.field("_SightHitNpc_image", &UICon::_SightHitNpc_image);
        f.field("_SightKillNpc_image", &UICon::_SightKillNpc_image);
        f.field("deadImage", &UICon::deadImage);
        f.field("headGoldShow_Image", &UICon::headGoldShow_Image);
        f.field("_enemyCountSlider", &UICon::_enemyCountSlider);
        f.field("hitSpnie", &UICon::hitSpnie);
        f.field("shanguang", &UICon::shanguang);
        f.field("image_Sniper", &UICon::image_Sniper);
        f.field("playerHitImage", &UICon::playerHitImage);
        f.field("_HpzTip_image", &UICon::_HpzTip_image);
        f.field("gridPanel", &UICon::gridPanel);
        f.field("HpSlider", &UICon::HpSlider);
        f.field("GrayHpSlider", &UICon::GrayHpSlider);
        f.field("playerHpSlider", &UICon::playerHpSlider);
        f.field("playerHpSlider2", &UICon::playerHpSlider2);
        f.field("HpCanvasGroup", &UICon::HpCanvasGroup);
        f.field("pointoIamge", &UICon::pointoIamge);
        f.field("rect", &UICon::rect);
        f.field("ShootRect", &UICon::ShootRect);
        f.field("_headcount_text", &UICon::_headcount_text);
        f.field("_enemyCountText", &UICon::_enemyCountText);
        f.field("enemy_text", &UICon::enemy_text);
        f.field("text_MoveText", &UICon::text_MoveText);
        f.field("HpText", &UICon::HpText);
        f.field("tex_BulletCount", &UICon::tex_BulletCount);
        f.field("_waveHit_Text", &UICon::_waveHit_Text);
        f.field("_GoldWaveText", &UICon::_GoldWaveText);
        f.field("SpinCdTime", &UICon::SpinCdTime);
        f.field("HuoJianTime", &UICon::HuoJianTime);
        f.field("_waveHit_Tran", &UICon::_waveHit_Tran);
        f.field("_wavehitImage", &UICon::_wavehitImage);
        f.field("_headcounttext_con", &UICon::_headcounttext_con);
        f.field("hpshowPre", &UICon::hpshowPre);
        f.field("WordPool", &UICon::WordPool);
        f.field("HitEffects", &UICon::HitEffects);
        f.field("_TipBg", &UICon::_TipBg);
    }

    static UICon* instance;

    // ---- Player status (BattleScreen: the gun controller and the body call these) -------------
    // The aim marker: red while the centre ray hits (true), white otherwise; white also hides the
    // hit marker.
    void OpenHitNpcSinght(bool hitting) override;
    // The hit marker flashes: shown at once, shrunk away 0.08 s later over 0.05 s.
    void OpenHitNpcSinght() override;
    // The hit marker disappears (a reload starts).
    void CloseHitNpcSinght() override;
    // The hit marker turns red for a head hit, white otherwise.
    void KillNpcImageCutRed(bool isHead) override;
    // The ammunition text: "shown/size"; (0, 0) reads "--/--".
    void UpDataBulletCount(int shown, int size) override;
    // The Hero run's magazine display (the Hero panels, HeroScreen).
    void ResetSkillUiShow() override;
    // The low-health overlay's opacity.
    void ShowHpTip(float alpha) override;
    // deadImage fades to full over 1 s.
    void ShowDeadImage() override;
    // The hit-point bonus of the equipped hp pieces, into hpEquipAdd.
    void GetEquipInfo();
    // The hard-mode shoot area, for the gun controller's manual aim.
    engine::RectTransform* GetShootRect() const { return ShootRect.get(); }
    // Does nothing: the aim marker does not move in depth.
    void sightBeadImageMovez() {}
    // The Hero run's skill step before the body starts (HeroScreen::SkillInfo): `done` runs once
    // it is over. Without the Hero panels there is nothing to choose and it goes on at once.
    void HeroSkillStep(std::function<void()> done) override;
    // The Hero displays are reset for a new level.
    void HeroResetUiShow() override;
    // The Hero revive offer: `close` gives up (the battle is lost), `revive` revives. Without the
    // offer on screen the player gives up.
    void GameResurrection(std::function<void()> close, std::function<void()> revive) override;
    // The confirmation before leaving a Hero run; `action` leaves (the settings panel's leave).
    virtual void OpenHeroExitHitPanel(std::function<void()> action);

    // ---- Enemy feedback (BattleScreen: enemies, the drone and the objectives call these) --------
    // A floating number over a world point: damage, or gold of a Gold level's kill.
    void HpMove(float amount, const engine::Vector3& pos, bool isGold, bool isHead) override;
    // The crosshair's kill marker, on a killing hit.
    void CloseHitNpcKillNpc() override;
    // A kill line in the feed and a medal (gold for a head shot); TestShowKillMsg picks the names.
    void TestShowKillMsg(bool isHead);
    void ShowKillMsg(const std::string& playerName, const std::string& enemyName, bool isHeadShot);
    // A Gold level's gold counter grows by `count` over 1 s.
    void ShowGoldWaveAwared(int count) override;
    // The enemy counter: "remaining/total" and its fill.
    void SetEmemyText(int max, int min);
    // The enemy hit-point bar over `npc`: a short show while aimed at (isShow), else after a hit.
    void HpShow(NpcBasic* npc, float distance, bool isLower, bool isShow) override;
    // An attacking elite's countdown marker, fed every frame with its attack timer.
    void SpineTime(float timeSeconds, const engine::Vector3& pos) override;
    void HuoJianPaoTime(float timeSeconds, const engine::Vector3& pos) override;
    // Both countdown markers hide (an elite died).
    void CloseTime() override;
    // The screen's flash for an elite's shot, and the pulsing flash of a defuse clock's last ten
    // seconds (a running pulse is not restarted).
    void HitSpnieShow() override;
    void HitSpnieShow2() override;
    // The white flash of a grenade landing.
    void Openflicker() override;

    // ---- Buttons (a tap and its key go through these) -------------------------------------------
    void OnReloadButtonDown();    // unless a reload is pending: "btn_HuandanDown" to the gun controller
    void OnSwapButtonDown();      // shows the gun switch list
    void OnSettingButtonClick();  // opens the settings panel (key 1)

    // World point -> local point of the canvas rectangle `rect`, through `camera` (the main camera
    // when null). False when there is no camera or rectangle, or the point is behind the camera.
    bool WorldToCanvas(const engine::Vector3& world, engine::Vector2& local, const engine::ScreenProjector* camera = nullptr) const;
    // The projector the markers use; the main camera unless a test sets one.
    const engine::ScreenProjector* projector() const;
    const engine::ScreenProjector* testProjector = nullptr;

    // ---- Scene references ---------------------------------------------------------------------
    engine::Handle<engine::Object> btn_Huandan, btn_SwappedGuns, medalShow, _GoldWaveTran, HardShootArea, HardGuide,
        setting, _ShotButton, _CutGunPanrl, _specailWaveg_obj;
    engine::Handle<engine::Image> sightBeadImage, _SightHitNpc_image, _SightKillNpc_image, deadImage,
        headGoldShow_Image, _enemyCountSlider, hitSpnie, shanguang, image_Sniper, playerHitImage, _HpzTip_image,
        _wavehitImage, HpSlider, GrayHpSlider, playerHpSlider, playerHpSlider2, pointToIamge, notHeadShotImage,
        headShotImage;
    engine::Handle<GridPanel> gridPanel;
    engine::Handle<engine::CanvasGroup> HpCanvasGroup;
    engine::Handle<engine::RectTransform> pointoIamge, rect, ShootRect, _waveHit_Tran, _headcounttext_con, WordPool,
        _TipBg;
    engine::Handle<engine::ParticleSystem> HitEffects;  // the head-shot burst
    engine::Handle<engine::Text> _headcount_text, _enemyCountText, enemy_text, text_MoveText, HpText,
        tex_BulletCount, _waveHit_Text, _GoldWaveText;
    engine::Handle<CdTime> SpinCdTime, HuoJianTime;
    engine::Handle<TextMove> hpshowPre;

    // ---- State ----------------------------------------------------------------------------------
    // The save store's live record as of the last call that reached it (record()); null without a
    // store. Valid for that call only: the store may be made again.
    ::PlayerInfo* playerInfo = nullptr;
    float hpEquipAdd = 0.0f;
    int showHp = 0;                // the hit points last shown in HpText
    float _ShowHardGuideInternal = 10.0f;
    float _NextTimeShowHardGuide = 0.0f;
    std::vector<engine::Handle<TextMove>> textMoves;             // pool of enemy numbers
    std::vector<engine::Handle<engine::Text>> MoveTexts;         // pool of player-damage numbers
    engine::Handle<NpcBasic> npcBasic;  // the enemy the bar shows
    float value = 0.0f;                 // the bar's hide countdown
    engine::Tween Sequence, playerHitTween, _SightHitNpcTween, _enemyCountTween, npcSequence, Tween, HitSpnieTween,
        HitSpnieTween2, sequence, goldTween_, guideWait_;
    static constexpr engine::Color color_Green{0.25882354f, 1.0f, 0.3019608f, 1.0f};
    static constexpr engine::Color color_Red{1.0f, 1.0f, 1.0f, 1.0f};

    // ---- What the screen was told (tests read these) ------------------------------------------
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
    std::vector<FloatingNumber> floatingNumbers;  // every enemy number asked for, in order
    int killMarkers = 0;
    int goldShown = 0;
    float eliteTimer = 0.0f;
    float rocketTimer = 0.0f;
    int timersClosed = 0;
    int eliteHitFlashes = 0;
    int flickers = 0;
    float hpTipAlpha = 0.0f;
    int clockWarnings = 0;
    bool listening() const { return listening_; }  // started and not yet destroyed
    int kills = 0;            // kill messages shown
    bool lastMedalGold = false;
    bool briefingOpened = false;

protected:
    void onCreated() override;
    void onStarted() override;
    void onFixedUpdate() override;
    void onDestroyed() override;

private:
    // Looks the save record up again (saveRecord) into playerInfo and returns it; every use of
    // the record in this class goes through it.
    ::PlayerInfo* record();
    // Status half (UICon.cpp).
    void ShowPalyerHp(float hp, float ratio);
    void ShowReduceText(int damage);
    void PlayerHit();
    void ShowSniperImage(bool show);
    void ShootInHard(bool isDown);
    void SightBeadBig(const std::any&);
    void TouchUp(const std::any&);
    void TouchDown(const std::any&);
    void PopPanel();
    // The level briefing at the start of an escort level: opens the briefing panel by its key;
    // true when it is there (PopPanel then pauses the game, so a missing panel can't leave the
    // battle frozen).
    bool OpenLevelBriefing();
    void bindButtons();
    void startGuideWait();
    double levelSeconds() const;
    // Feedback half (UIConFeedback.cpp).
    void MedalSequenceTween(bool isHeadShot);
    void NpcPointTo();
    engine::Vector2 SliderUpdateReset(NpcBasic* npc, bool isLower, float y);
    TextMove* takeTextMove();

    bool listening_ = false;
};
