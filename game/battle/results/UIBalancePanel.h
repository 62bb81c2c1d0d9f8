#pragma once
// UIBalancePanel: the results screen, placed in "BalanceScene" (never opened through the panel
// manager). Every battle that is not chained into the next Hero level ends here. It shows victory
// or defeat, tallies kills and head shots into gold, offers to double the gold for a rewarded
// video, and sends the player back to "StartScene". It is the one place where a battle's outcome
// reaches the save record: the battle counters, the first-time awards of the first levels, the
// enemy difficulty factor, the try-out count and the reports to analytics and the event server.
//
// Order of its work:
//   created   the tally background is folded (scale y 0), the buttons hidden; with a saved
//             level of 4 or less the collect button slides to the middle (no double offer)
//   started   the main sequence (outcome, counters, difficulty, reports, the title animation,
//             which ends in TextShow: the tally and the buttons)
//   collect   OnceGet pays once and leaves; the video's reward (BalanceMultiAward 2) pays twice
//             and leaves; whichever comes first is the only payment of this screen
//   destroyed the award timer is stopped; the bus listener goes with its owner
//
// Every saved-level test reads PlayerInfo::wave after the game-over step advanced it (a won
// newest normal level has moved it on), and the gold row is the one of that level minus one.
// Animations and the award timer run on scaled time. Main thread only.

#include <array>
#include <optional>
#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/visual/ParticleSystem.h"
#include "game/battle/results/UIBalancePanelAward.h"
#include "game/core/data/ClassEnumGameData.h"
#include "game/core/panels/UiBasic.h"

struct DiffData;
struct PlayerInfo;
struct SceneData;
class GameMananger;
class GameServices;

class UIBalancePanel final : public UiBasic {
    ENGINE_COMPONENT(UIBalancePanel)
public:
    template <class F>
    static void describe(F& f) {
        f.field("WinPanel", &UIBalancePanel::WinPanel);
        f.field("LosePanel", &UIBalancePanel::LosePanel);
        f.field("text_Money", &UIBalancePanel::text_Money);
        f.field("text_VirMoney", &UIBalancePanel::text_VirMoney);
        f.field("text_Kill", &UIBalancePanel::text_Kill);
        f.field("text_Head", &UIBalancePanel::text_Head);
        f.field("_awardDes", &UIBalancePanel::_awardDes);
        f.field("text_AddKillMoney", &UIBalancePanel::text_AddKillMoney);
        f.field("text_AddHeadMoney", &UIBalancePanel::text_AddHeadMoney);
        f.field("btn_Get", &UIBalancePanel::btn_Get);
        f.field("btn_DoubleGet", &UIBalancePanel::btn_DoubleGet);
        f.field("EquipInfo", &UIBalancePanel::EquipInfo);
        f.field("_newPlayerAwardCon", &UIBalancePanel::_newPlayerAwardCon);
        f.field("_doubleButton", &UIBalancePanel::_doubleButton);
        f.field("_GetHomeButotn", &UIBalancePanel::_GetHomeButotn);
        f.field("_doublegoldText_con", &UIBalancePanel::_doublegoldText_con);
        f.field("_awardClose_Button", &UIBalancePanel::_awardClose_Button);
        f.field("_skip_button", &UIBalancePanel::_skip_button);
        f.field("_awardIocn", &UIBalancePanel::_awardIocn);
        f.field("Failure", &UIBalancePanel::Failure);
        f.field("victory", &UIBalancePanel::victory);
        f.field("_iconCon", &UIBalancePanel::_iconCon);
        f.field("_infoBgTran", &UIBalancePanel::_infoBgTran);
        f.field("_buttonConTran", &UIBalancePanel::_buttonConTran);
        f.field("_getnewAwaredEffects", &UIBalancePanel::_getnewAwaredEffects);
        f.field("ParticleSystem", &UIBalancePanel::ParticleSystem);
        f.field("_mianBox", &UIBalancePanel::_mianBox);
        f.field("Win", &UIBalancePanel::Win);
        f.field("lose", &UIBalancePanel::lose);
    }

    // What the gold of one battle is made of (TallyGold).
    struct TallyInput {
        int kills = 0;             // all kills of the battle
        int heads = 0;             // kills by a head shot
        float killFactor = 1.0f;   // f: 1, or more with the Hero gold skill
        int rowGold = 0;           // M: the level row's Gold after a win, 0 after a defeat
        bool goldLevel = false;    // the row's GameType is Gold: every kill pays 60 more
        int goldTalent = 0;        // level of talent 4 (the gold talent)
        float goldEquipAdd = 0.0f; // bonus of the worn gold pieces, a fraction
    };
    // The battle's gold before doubling: (kills + heads) x 60 on a gold level, plus
    // int((equip + 1) x ((kills x 10 x f + M + heads x 20 x f) x (talent x 0.01 + 1))), all in
    // single precision, truncated toward zero. A result beyond the int range is the most an int
    // holds (currency::toInt), never an overflow.
    static int TallyGold(const TallyInput& in);
    // f for a Hero run that took the gold skill: 1 + addData[0] / 100 x its stack count.
    static float HeroKillFactor(int goldSkillPercent, int goldSkillCount);

    // ---- Fields, in the order the game declares them ------------------------------------------
    engine::Handle<engine::Object> WinPanel;
    engine::Handle<engine::Object> LosePanel;
    engine::Handle<engine::Text> text_Money;     // the doubled gold (the 2x offer)
    engine::Handle<engine::Text> text_VirMoney;  // the plain gold
    engine::Handle<engine::Text> text_Kill;
    engine::Handle<engine::Text> text_Head;
    engine::Handle<engine::Text> _awardDes;  // what the first-time award is
    engine::Handle<engine::Text> text_AddKillMoney;
    engine::Handle<engine::Text> text_AddHeadMoney;
    engine::Handle<engine::Button> btn_Get;        // collect
    engine::Handle<engine::Button> btn_DoubleGet;  // double for a video
    engine::Handle<engine::Object> EquipInfo;      // holder of three equipment slots
    engine::Handle<engine::Object> _newPlayerAwardCon;  // the first-time award pop-up
    engine::Handle<engine::Object> _doubleButton;       // the double button's container
    engine::Handle<engine::Object> _GetHomeButotn;      // the collect button's container
    engine::Handle<engine::Object> _doublegoldText_con; // the caption of the double offer
    engine::Handle<engine::Button> _awardClose_Button;  // closes the award pop-up
    engine::Handle<engine::Button> _skip_button;        // the store page
    engine::Handle<engine::Image> _awardIocn;           // the award's picture
    engine::Handle<engine::Image> Failure;              // the defeat title
    engine::Handle<engine::Image> victory;              // the victory title
    engine::Handle<engine::Transform> _iconCon;         // holder of the award's picture
    engine::Handle<engine::Transform> _infoBgTran;      // the tally background
    engine::Handle<engine::Transform> _buttonConTran;   // the button bar
    engine::Tween _awardClosePanel;                     // the award pop-up's 6 s timer
    engine::Handle<engine::ParticleSystem> _getnewAwaredEffects;  // shine behind an award
    engine::Handle<engine::ParticleSystem> ParticleSystem;        // played when the screen starts
    // The save store's live record as of the last call that reached it (record()), until the gold
    // is paid; null without a store and once paid. Valid for that call only: the store may be
    // made again.
    ::PlayerInfo* playerInfo = nullptr;
    ::SceneData* sceneData = nullptr;    // the level row the screen pays by
    ClassEnum::GameData gameData;        // the battle's counters, copied when the screen starts
    ::DiffData* DiffData = nullptr;      // difficulty row 1
    std::array<engine::Handle<engine::Object>, 3> EquipList;  // the slots of EquipInfo
    int moneynum = 0;                    // the gold of this battle, before doubling
    std::shared_ptr<const engine::Sprite> _mianBox;  // picture of the first-time box
    engine::Handle<engine::Image> Win;   // the victory background
    engine::Handle<engine::Image> lose;  // the defeat background
    float goldEquipAdd = 0.0f;           // bonus of the worn gold pieces (ids 17 to 20)

    // ---- Operations ---------------------------------------------------------------------------
    void AddEeve() override;
    // The tally (`count` is the kill-gold factor f): the counters, the gold, the buttons.
    void TextShow(float count);
    // Collect: pays once and goes to "StartScene"; with a network and a saved level above 4 an
    // interstitial is shown first. Without a network it still pays (only the interstitial needs
    // one). Once the screen has paid, every button is ignored.
    void OnceGet();
    // Double: asks for the rewarded video of purpose 1 when one is ready and there is a network;
    // otherwise a tip says why not.
    void ShowBalanceAd();
    // The video's reward (BalanceMultiAward): pays `times` times and goes to "StartScene".
    void GetMultiAward(int times);
    // Pays k x moneynum into the save and leaves it for the menu to fly in; only the first call
    // of a screen pays. Returns whether this call paid.
    bool GetAwared(int coefficient);
    // The store page: reports the visit and opens the address of the setting `store.page_url`
    // (empty by default: nothing is opened).
    void SkipStore();
    // The first-time award of the first normal levels: granted into the save record
    // (balanceaward::grantNewPlayerAward), then shown in its pop-up.
    void NewPlayerAward();
    void ClosePanel();
    void GetEquipInfo();
    void GetEquip();

    bool paid() const { return paid_; }
    bool won() const { return won_; }

    static constexpr int kNewPlayerLevels = balanceaward::kNewPlayerLevels;
    static constexpr int kDoubleOfferFrom = 5;     // saved level from which the double offer shows
    static constexpr int kInterstitialAbove = 4;   // saved level above which collect shows one
    static constexpr int kStoreButtonAbove = 9;
    static constexpr int kCountedLevelsAbove = 10;  // saved level above which battles are counted
    static constexpr int kTryOutCountAbove = 3;
    static constexpr int kBalancePurpose = 1;       // the rewarded-video purpose of the double
    static constexpr float kButtonScale = 1.44f;
    static constexpr float kAwardSeconds = 6.0f;

protected:
    void onCreated() override;
    void onStarted() override;
    void onDestroyed() override;

private:
    // Looks the save record up again (saveRecord) into playerInfo and returns it; null once the
    // gold is paid. Every use of the record in this class goes through it.
    ::PlayerInfo* record();
    GameServices& services() const;
    int savedLevel() const;
    // Counts the outcome into the save, moves the difficulty and sends the reports.
    void countWin(GameMananger& game, ::PlayerInfo& p);
    void countLoss(GameMananger& game, ::PlayerInfo& p);
    void sendStageEnd(const GameMananger& game);
    // The title's 0 -> 2 -> 1.44 pop, then the tally background opens, then TextShow(f).
    void animateTitle(engine::Image* title, float killFactor);
    // The first-time award pop-up: its description and picture, then animateNewPlayerAward.
    void showNewPlayerAward(const balanceaward::Grant& grant);
    // The pop-up grows, the shine plays, the picture grows to `pictureScale`; closes after 6 s.
    void animateNewPlayerAward(float pictureScale);
    float killFactor(const GameMananger& game) const;
    void leave();

    bool won_ = false;
    bool paid_ = false;
    int level_ = 1;  // PlayerInfo::wave when the screen was made (1 without a save)
};
