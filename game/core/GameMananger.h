#pragma once
// GameMananger: the central state of the running game. One component in the first scene, beside
// MyGame (whose creation step must run first: the mission flags are sized from its tables); its
// object is kept across every scene change and everything reaches it through
// GameMananger::Instance. It holds the battle selection and outcome, the flags panels and battle
// objects share, and the gold earned while playing and while away. It changes the save store's
// live PlayerInfo in place, reached through the store's handle at each call (record()), and never
// writes the file itself.
//
// Where each job lives (the members below forward there):
//   GameManangerEarnings   the earnings while away and the online accrual (pure arithmetic)
//   GameManangerDaily      the daily reset, the missions and the stamina timer
//   GameManangerRewards    the reward records and the box-slot sync
//   GameManangerPopUps     the pooled tip and power pop-ups
//   GameServices           ads and servers, a world service (the services library adds the real one)
//   GameFramework          panels, sounds and shot effects, a world service
//   GameManangerSceneFlow  the battle counters, the end of a battle, the Hero chain, the way back
//   BattleHooks            what the end of a battle reads of the battle, a world service
//   BattleOutcome          how the battle reports its end (GameOver), a world service this provides
//   PanelHooks             the panels' "a panel is showing" flag, a world service this provides
//   this file              the lifecycle, the currencies, ads, clicks, kills, vibration, deep link
//
// Lifecycle (the engine's hooks):
//   created      mission flags sized from Data; the gun statistics are obtained
//   enabled      the save store is obtained (reading or creating the save), the instance is
//                published with the world's BattleOutcome and PanelHooks, the earnings while
//                away are computed, the save's per-gun list is completed and the vibrator bound;
//                the store is told the manager's save values
//   first start  the panel manager is started, the social SDK activated, the save's lists
//                completed, the daily reset run, the difficulty set; a new player's deep-link query
//                is started
//   every frame  on even frames, the online gold accrues
//   destroyed    AwaredDateTime is stamped; the instance is cleared (the world's BattleOutcome
//                and PanelHooks then reach no manager)
//
// Times of day come from engine::wallclock, so tests set the date. All of it runs on the main
// thread.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneDocument.h"
#include "engine/sdk/DeepLinkPlugin.h"
#include "game/core/data/AdjustEventType.h"
#include "game/core/panels/BoxObjBase.h"
#include "game/core/data/CardTypeData.h"
#include "game/core/data/ClassEnumGameData.h"
#include "game/core/data/ClassEnumGameType.h"
#include "game/core/data/ClassEnumRankData.h"
#include "game/core/data/ClassEnumUIType.h"
#include "game/core/audio/DBMusic.h"
#include "game/core/GameManangerPopUps.h"
#include "game/core/save/PlayerInfo.h"

namespace engine {
class ParticleSystem;
class Platform;
class Sprite;
class Transform;
}  // namespace engine
namespace ClassEnum {
class EquipCompnent;  // a row view of the menu's gun list
}
class GameFramework;
class GameServices;
class SaveManangr;

class GameMananger final : public engine::Component, public engine::DeepLinkReceiver {
    ENGINE_COMPONENT(GameMananger)
public:
    template <class F>
    static void describe(F& f) {
        f.field("TipsContent", &GameMananger::TipsContent);
        f.field("PowerContent", &GameMananger::PowerContent);
    }

    // ---- Fields, in the order the game declares them ----------------------------------------

    // The single instance; set when the component is enabled, cleared when it is destroyed.
    static GameMananger* Instance;

    // The save store's live record as of the last call that reached it (record()); null without a
    // store. Valid for that call only: the store may be made again.
    ::PlayerInfo* playerInfo = nullptr;
    bool IsFailure = false;              // outcome of the last battle: TRUE WHEN IT WAS WON
    // The save store; null once it is gone, until record() finds the one made again.
    engine::Handle<::SaveManangr> SaveManangr;
    ClassEnum::GameData headCount;  // kill counters of the current battle

    // The device bridge, bound when enabled. The phone reached its vibrator through the player
    // class, the current activity and the Context's service table; here the platform service
    // stands for all of them, and the vibrator part is looked up on it at each call, so a part
    // replaced later is the one used. Null in a world without a platform.
    engine::Platform* jc = nullptr;                 // the platform service ("the player class")
    engine::Platform* jo = nullptr;                 // its current activity: the same service here
    std::string contextClass;                       // "android.content.Context"
    engine::Platform* androidJavaObject = nullptr;  // what getSystemService(VIBRATOR_SERVICE) gave
    std::string VIBRATOR_SERVICE;                   // "vibrator"

    int sceneindex = 0;     // not used
    bool IsSetting = false;  // the battle's settings panel is open; the gun controller does not aim
    // The gun entry the unlock panel reads; nothing sets it.
    engine::Handle<ClassEnum::EquipCompnent> UnlockIndexEquip;
    bool NeedComputeUnlock = false;  // not used
    int WhitchRewardShow = 0;        // what the money panel flies in: 1 gold, 2 diamonds
    int NeedShowMoney = 0;           // the amount the money panel shows
    bool NeedToShowThanks = false;   // the menu shows the thanks panel when it comes back
    // Tip pop-up: a root image with a child "Text". Power pop-up: a root image, a child "Text"
    // (the counting value) and a child "Power" (a label) whose child "Image" is the arrow. Set by
    // the first scene; without them tips and power changes are only logged. Each showing starts
    // with the colours of the template.
    std::shared_ptr<const engine::Template> TipsContent;
    std::shared_ptr<const engine::Template> PowerContent;
    int balanceMoney = 0;             // gold of the last results screen the menu still flies in
    int WhitchAds = 0;                // purpose number of the pending rewarded video
    int WhitchInterAds = 0;           // 1 after ShowIntersAd, 2 after ShowInterAdRandom; not read
    engine::DateTime LastEnterTime;   // local time the current battle started (set by the battle)
    int ShowIntersAdTime = 0;         // ShowIntersAd requests since launch; not read
    int SceneIndex = 0;               // level number of the battle being played
    engine::DateTime AwaredDateTime;  // stamped when the object is destroyed; read by nobody
    float awaredCount = 0.0f;         // gold accrued online since launch, not yet collected
    int Offlineearnings = 0;          // earnings while away, not yet collected
    std::string BackgroundTime;       // when the app last went to the background; the save store's
    bool isAdd = false;               // the earnings while away were computed; not read
    std::vector<int> miss;            // per mission row: 1 once today's target is reached
    float InitDiff = 0.0f;            // enemy difficulty factor
    float MinAddMoney = 60.0f;        // online gold per minute
    bool ShowParRed = true;           // red dot of the effect-shop button
    bool ShowTalentRed = true;        // red dot of the talent button
    bool ShowEquipRed = true;         // red dot of the equipment button
    std::array<std::shared_ptr<const engine::Sprite>, 6> IconSprites;  // equipment kind icons
    int GiveEquipNum = 0;                    // equipment pieces the money panel flies in with gold
    std::array<int, 3> GetEquipAndLevel{};   // read by the money panel; nothing fills it
    bool EquipIsFull = false;                // cleared by the money panel; nothing sets it
    bool GameFail = false;                   // set by the results screen after a loss; not read
    bool _TrialWeapon_GameFail = true;       // the last normal battle was won (gun try-out offer)
    ClassEnum::RankData rankData;            // the ranking list last received from the server
    ClassEnum::GameType gameType = ClassEnum::GameType::Start;  // mode of the battle
    // The menu's live box-slot widgets in slot order; absent until the menu hands them over.
    std::optional<std::vector<engine::Handle<BoxObjBase>>> boxobjs;
    int boxID = 0;                      // id of the box the box panel shows
    bool _IsStopGameActivity = false;   // a panel is showing
    bool _lineIsGet = false;            // the earnings pop-up was offered since launch
    bool _IsInvincible = false;         // the player takes no damage (debug console)
    bool _IsResurgence = false;         // the player was revived in this battle
    bool IsOpenWave = false;            // a new section of 11 levels was reached
    bool _isOpenBox = false;            // a box opening is under way
    int _isselectWave = 0;              // level chosen on the stage map
    engine::DateTime startgametime;     // local time the menu started a normal battle
    int _newAwardID = 0;                // a newly won award waiting in the menu
    // isNewWave: a property with its own storage (below).
    bool IsOpenCamearRo = false;        // the player's camera may turn
    bool IsGameOverExit = false;        // the menu is entered from a finished, won battle
    bool CanClick = true;               // clicks are accepted (the click lock)
    engine::Vector3 vector{0.8f, 0.8f, 0.8f};     // pressed scale of the click feedback
    engine::Vector3 daoVector{0.0f, 0.0f, 180.0f};  // the power arrow's rotation when not rising
    engine::DateTime Thistime;                    // time of the last online accrual step
    engine::Color color_Blue{61.0f / 255.0f, 129.0f / 255.0f, 179.0f / 255.0f, 1.0f};   // tier 3
    engine::Color color_Green{95.0f / 255.0f, 187.0f / 255.0f, 50.0f / 255.0f, 1.0f};   // tier 2
    engine::Color color_Gold{209.0f / 255.0f, 175.0f / 255.0f, 112.0f / 255.0f, 1.0f};  // tier 4
    float hpEquipAdd = 0.0f;     // hit-point bonus of the worn pieces (GetEquipInfo)
    float dodgeEquipAdd = 0.0f;  // dodge bonus of the worn pieces (GetEquipInfo)
    // Equipment ids in tier order: an id's position divided by 6 is its tier minus 1.
    std::array<int, 24> euqiparray{1, 5, 9,  13, 17, 21, 2, 6, 10, 14, 18, 22,
                                   3, 7, 11, 15, 19, 23, 4, 8, 12, 16, 20, 24};
    int _GetDeepLinkCount = 0;  // deep-link queries made

    // ---- Properties (each reads or writes one field) ------------------------------------------
    const std::string& GetSet_BackgroundTime() const { return BackgroundTime; }
    void GetSet_BackgroundTime(std::string value) { BackgroundTime = std::move(value); }
    bool Get_IsStopGameActivity() const { return _IsStopGameActivity; }
    void Get_IsStopGameActivity(bool value) { _IsStopGameActivity = value; }
    int GetOfflineearnings() const { return Offlineearnings; }
    void GetOfflineearnings(int value) { Offlineearnings = value; }
    int GetnewAwardID() const { return _newAwardID; }
    void GetnewAwardID(int value) { _newAwardID = value; }
    const std::optional<std::vector<engine::Handle<BoxObjBase>>>& Getboxobjs() const { return boxobjs; }
    void Getboxobjs(std::optional<std::vector<engine::Handle<BoxObjBase>>> value) { boxobjs = std::move(value); }
    int GetBoxId() const { return boxID; }
    void GetBoxId(int value) { boxID = value; }
    bool isNewWave() const { return isNewWave_; }
    void isNewWave(bool value) { isNewWave_ = value; }
    bool GetIsGameExit() const { return IsGameOverExit; }
    void GetIsGameExit(bool value) { IsGameOverExit = value; }
    float GetSetAwared() const { return awaredCount; }
    void GetSetAwared(float value) { awaredCount = value; }
    engine::DateTime GetDateTime() const { return AwaredDateTime; }
    void GetDateTime(engine::DateTime value) { AwaredDateTime = value; }
    int GetSceneIndex() const { return SceneIndex; }
    void GetSceneIndex(int value) { SceneIndex = value; }
    const ClassEnum::RankData& m_RankData() const { return rankData; }
    void m_RankData(ClassEnum::RankData data) { rankData = std::move(data); }
    ClassEnum::GameType GetGameType() const { return gameType; }
    void GetGameType(ClassEnum::GameType value) { gameType = value; }
    bool SetPlayerCamearRo() const { return IsOpenCamearRo; }
    void SetPlayerCamearRo(bool value) { IsOpenCamearRo = value; }
    bool GetFailure() const { return IsFailure; }
    ClassEnum::GameData& GetGameData() { return headCount; }
    float GethpEquipAdd() const { return hpEquipAdd; }
    float GetdodgeEquipAdd() const { return dodgeEquipAdd; }

    // ---- Currencies, stamina, missions, equipment ----------------------------------------------

    // Adds gold (negative pays). A payment (0 counts as one) raises the power rating by the amount
    // paid and shows the power pop-up; a gain opens the money panel. Callers test affordability.
    void AddGold(int gold, int equipNum);
    // Adds diamonds (negative pays, with no power change); a gain of 1 or more opens the money
    // panel.
    void AddDiamond(int diamond);
    // Pays `index` times the whole online gold (AddGold) and zeroes it; counts the daily mission.
    void GetAwared(int index);
    // Spends one stamina point and pushes the next recovery 5 minutes further.
    void ReduceTiLi();
    // Broadcasts MissionRed with the number of missions reached but not collected.
    void ComputeMiss();
    // Today's counter of a mission key ("LEVEL", "KILL", ...; exact, case-sensitive); 0 otherwise.
    int GetTaskValue(const std::string& name) const;
    // Recomputes the hit-point and dodge bonuses of the worn pieces.
    void GetEquipInfo();
    // A new, unparented instance of the player's shot effect (its particle system), or null.
    engine::ParticleSystem* GetShotEffects();
    // Colour of an equipment tier: 2 green, 3 blue, 4 gold, anything else white.
    engine::Color IntJieGetColor(int jie) const;
    bool GetIsManual() const { return gameType != ClassEnum::GameType::Start; }
    // True when any network is reachable.
    bool ComputeNetwork() const;
    // True when the network is reachable by local area network or by carrier data.
    bool GteIsNet() const;
    // An empty hook the menu hub and the battle screen call with themselves.
    void SceneInfo(engine::Transform*) {}

    // ---- Start-up and per-frame steps (run by the hooks; public for tests) ---------------------
    // The earnings while away (once, when enabled).
    void ActiveAwared();
    // Pads the per-gun damage levels to 20 entries.
    void InitSaveInfo();
    // Reports the app activation to the social SDK (initialising it first when needed).
    void InitSDK();
    // Completes the lists of older saves (talents, worn pieces, the bag) and sets MinAddMoney.
    void InitPlayerData();
    // The daily reset: the big box re-arms and the daily counters start over on a new day.
    void FreshMission();
    // The online accrual step (on even frames).
    void AddAwerad();

    // ---- Ads, tips and the power pop-up ---------------------------------------------------------

    // Asks the active ad network for a rewarded video paying purpose `ad`: the purpose is kept
    // in WhitchAds; with no video ready the tip for STR::Ad_Hit shows and nothing else happens.
    // The time scale is set to 0 by the network's ShowVideo, which first notes the scale in
    // force so that a video closed without its reward can give it back.
    void ShowRewardAd(int ad);
    // The same, and `endedUnpaid` runs once if this video then closes or fails to show without
    // paying (the revive offer ends the battle then instead of leaving it paused). A later
    // request replaces it; a paid video drops it.
    void ShowRewardAd(int ad, std::function<void()> endedUnpaid);
    // Called by the ad network when a rewarded video asked for here has ended: `paid` when its
    // reward was dispatched, false when it closed or failed without one.
    void RewardVideoEnded(bool paid);
    // Counts the request; only when a rewarded video is ready (that is the test) it pauses the
    // game, asks for an interstitial, counts a video and reports it. The caller restores the
    // time scale.
    void ShowIntersAd();
    // Asks for an interstitial; nothing calls it.
    void ShowInterAdRandom();
    // Counts one watched video; from the tenth uncounted one on it starts the ad-value report.
    void AddADCount();
    // Shows a short floating tip on top of the canvas (also written to the log at info level).
    void ShowTips(const std::string& content);
    // Reports the power rating to the ranking server and shows the power pop-up counting from
    // `index` to `last`.
    void ShowPower(int index, int last);

    // Observers (tests, a debug overlay): told each tip, each power change, and each opening of
    // the money panel (UIMoneyPanel, with the GetMoney sound) for a gold or diamond gain.
    void SetTipView(std::function<void(const std::string&)> view) { popUps_.tipView = std::move(view); }
    void SetPowerView(std::function<void(int, int)> view) { popUps_.powerView = std::move(view); }
    void SetMoneyPanelView(std::function<void()> view) { moneyPanelView_ = std::move(view); }

    // ---- Scene flow (GameManangerSceneFlow.cpp) --------------------------------------------------

    // Fresh battle counters and IsFailure false; LoadScene::CutScene calls it when the menu enters
    // the loading screen. A chained Hero level keeps the counters.
    void InstanceGameData();
    // IsFailure false and a new battle begins (the next GameOver counts); the loading routine
    // calls it just before the loaded scene replaces the loading screen.
    void WaveDataReset();
    // Ends the battle. THE ARGUMENT IS TRUE WHEN THE BATTLE WAS WON (the wave manager calls it
    // with true once the last wave is cleared, the death state with false, both through the
    // world's BattleOutcome). Projectiles are
    // recalled at once and the outcome set; after 1 s of game time the progress rules run and
    // either the next Hero level or the results screen loads. Only the first call of a battle
    // counts: a second one before the next WaveDataReset is logged and ignored.
    void GameOver(bool isFalure);
    // The way back to the menu from a battle (the settings panel's leave action, which has
    // recalled the projectiles first): starts the routine "CutScene".
    void Cut();
    // Loads "StartScene" in the background and lets it replace the battle once the projectile
    // pool has taken every projectile back.
    engine::Routine CutScene();
    static constexpr double kGameOverWaitSeconds = 1.0;
    static constexpr int kHeroLevelCount = 136;  // Hero levels 0 .. 135 exist

    // ---- Click feedback, rewards, kills, box slots, vibration, deep link ------------------------

    // The click bounce: while CanClick is true it locks clicks for 0.1 s and scales `obj` to
    // `vector` in 0.06 s and back in 0.04 s; while it is false nothing happens. Callers test
    // CanClick first and act only when it was true.
    void ItemDoScale(engine::Object& obj);
    static constexpr double kClickLockSeconds = 0.1;
    // Applies one reward record; `isShow` marks the last of its batch, which announces the batch.
    void AddGun(const CardTypeData& cardTypeData, bool isShow, bool isweapon, bool isEquip);
    // Position of an equipment id in euqiparray; 0 when absent.
    int GetIndex(int id) const;
    // True when the tier of `resetid` is lower than the tier of `newid`.
    bool GetIsReset(int newid, int resetid) const;
    // Counts a kill (and a head shot); kill-streak sounds at 3, 5, ..., 17 kills.
    void SetHeadCount(bool IsHead);
    // Copies the menu's box-slot timers into the save, slot by slot.
    void SynBoxData();
    // Empties every saved box slot whose index is `index`.
    void ClearBox(int index);
    // Vibrates once for `virbrateTime` milliseconds.
    void Vibrate(std::int64_t virbrateTime);
    // The deep-link query of a new player: 2 s after the start, ask the plug-in, which answers
    // through ReceiveURI on this object.
    engine::Routine GetDeepLink();
    // The plug-in's answer: handed to the server client.
    void ReceiveURI(const std::string& uri);
    void receiveUri(const std::string& uri) override { ReceiveURI(uri); }

protected:
    void onCreated() override;
    void onEnabled() override;
    void onStarted() override;
    void onUpdate() override;
    void onDestroyed() override;

private:
    // The world's services (do-nothing ones without), looked up at each call.
    GameServices& services() const;
    GameFramework& framework() const;
    // The save record for this call (refreshing playerInfo and, when the store was made again,
    // the handle); null without a store.
    ::PlayerInfo* record();
    const ::PlayerInfo* record() const;
    void bindVibrator();
    // Hands the store the values it adds to its pause and quit writes, and the box-slot sync.
    void connectStore(::SaveManangr& store);
    // The batch of reward records is done: the panels are told, a full bag shows its tip.
    void announceRewards(const ::PlayerInfo& p, bool isweapon, bool isEquip);
    void openMoneyPanel();
    void playSound(DBMusic id);

    // The 1 s wait after GameOver, then the progress rules and the next scene.
    engine::Routine finishBattle(bool won);
    // The saved progress a won battle advances (normal, True or Hero, by the mode).
    void advanceProgress(::PlayerInfo& p);
    // A won Hero level that is not the last of its section: carry the run on to the next level.
    void chainHeroLevel(const ::PlayerInfo* p);

    bool isNewWave_ = false;
    bool enableStepsDone_ = false;
    bool battleEnded_ = false;  // GameOver ran in this battle (cleared by WaveDataReset)
    GameManangerPopUps popUps_;
    std::function<void()> videoEndedUnpaid_;  // the current video request's answer to no reward
    std::function<void()> moneyPanelView_;
};
