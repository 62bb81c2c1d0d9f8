/*
 * Keeps the player-wide state that outlives a scene load and applies changes to the save record:
 * currencies, rewards, worn bonuses, and gold that accrues while the game runs. onEnabled connects
 * the manager to its world, takes the stored earnings out of the record and gives the save store
 * its callbacks; onStarted then starts the panels and fills gaps in the record. Methods that need
 * the record fetch it through record() at each call and handle null. Results reach the panels as
 * EventManager broadcasts, while ads, reports, panels and sounds go out through GameServices and
 * GameFramework, looked up at each use.
 */
#include "game/core/GameMananger.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/UrlEncoding.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/visual/ParticleSystem.h"
#include "game/core/BattleOutcome.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameFramework.h"
#include "game/core/GameManangerDaily.h"
#include "game/core/GameManangerEarnings.h"
#include "game/core/GameManangerRewards.h"
#include "game/core/GameServices.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/core/MyGame.h"
#include "game/core/save/Currency.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/panels/PanelHooks.h"

// Null until onEnabled has run and again after the current holder is destroyed, so readers have to
// test it.
GameMananger* GameMananger::Instance = nullptr;

namespace {

constexpr std::size_t kDamageLevelCount = 20;  // one per gun
constexpr std::size_t kTalentCount = 6;
constexpr std::size_t kWornSlotCount = 6;
constexpr std::size_t kBagCellCount = 19;
constexpr float kShotEffectScale = 0.3f;
constexpr double kDeepLinkDelaySeconds = 2.0;
constexpr float kPressSeconds = 0.06f;
constexpr float kReleaseSeconds = 0.04f;

engine::DateTime now() { return engine::wallclock::nowLocal(); }

// Only grows a list: a saved list that is already longer keeps its extra entries.
void padTo(std::vector<int>& list, std::size_t size) {
    while (list.size() < size) list.push_back(0);
}

// The sound of a kill streak: 3, 5, ..., 17 kills play A3 .. A17; any other count none.
std::optional<DBMusic> streakSound(int kills) {
    // The cast relies on A3 to A17 being consecutive enumerators: 3 kills give offset 0, 9 give (9
    // - 3) / 2 = 3, and 17 give 7.
    if (kills < 3 || kills > 17 || kills % 2 == 0) return std::nullopt;
    return static_cast<DBMusic>(static_cast<int>(DBMusic::A3) + (kills - 3) / 2);
}

// Overwrites the local scale of each node instead of multiplying it: with 0.3, a child authored at
// scale 2 ends at 0.3 too.
void scaleTree(engine::Transform& t, float scale) {
    t.setLocalScale(engine::Vector3(scale));
    for (int i = 0; i < t.childCount(); ++i) scaleTree(*t.child(i), scale);
}

// The manager's answers to the battle's end and to the panels' flag, through a handle: once the
// manager is gone they only log (the outcome) or keep nothing (the flag).
struct ManagerOutcome final : BattleOutcome {
    explicit ManagerOutcome(engine::Handle<GameMananger> g) : game(g) {}
    void GameOver(bool won) override {
        if (GameMananger* g = game.get()) g->GameOver(won);
        else BattleOutcome::GameOver(won);
    }
    // Not const, because provide() points an existing service at a newer manager by assigning this
    // handle.
    engine::Handle<GameMananger> game;
};

struct ManagerPanelHooks final : PanelHooks {
    explicit ManagerPanelHooks(engine::Handle<GameMananger> g) : game(g) {}
    void stopGameActivity(bool stopped) override {
        if (GameMananger* g = game.get()) g->Get_IsStopGameActivity(stopped);
    }
    engine::Handle<GameMananger> game;
};

// Makes `game` the one `world`'s Base service answers for: a service of this manager's kind
// already there is pointed at it, anything else (none, a test's) is replaced by a new one.
template <class Base, class Mine>
void provide(engine::World& world, GameMananger& game) {
    const engine::Handle<GameMananger> handle(&game);
    // dynamic_cast of null gives null, so a world with no service and one with a foreign service
    // both take the else branch.
    if (Mine* mine = dynamic_cast<Mine*>(world.findService<Base>())) mine->game = handle;
    else world.addServiceAs<Base, Mine>(handle);
}

}  // namespace

// ---- Services and the save record --------------------------------------------------------------

GameServices& GameMananger::services() const { return GameServices::of(world()); }

GameFramework& GameMananger::framework() const { return GameFramework::of(world()); }

::PlayerInfo* GameMananger::record() {
    ::SaveManangr* store = SaveManangr.get();
    // The member SaveManangr hides the class of the same name, hence ::SaveManangr for the class.
    // The assignment inside the condition also leaves `store` set for the next line.
    if (!store && (store = ::SaveManangr::Get())) SaveManangr = store;  // the store was made again
    // The cached pointer follows the store, null included. Use the value returned by the latest
    // call, since the store behind an earlier one may have been replaced.
    playerInfo = store ? &store->PlayerInfo() : nullptr;
    return playerInfo;
}

// Looks the store up the same way but remembers nothing: the SaveManangr handle and playerInfo
// stay as they are.
const ::PlayerInfo* GameMananger::record() const {
    const ::SaveManangr* store = SaveManangr.get();
    if (!store) store = ::SaveManangr::Get();
    return store ? &store->PlayerInfo() : nullptr;
}

// ---- Lifecycle ---------------------------------------------------------------------------------

void GameMananger::onCreated() {
    _lineIsGet = false;
    // One entry per mission row, all zero at first; ComputeMiss passes the list on together with
    // the record's completion list.
    miss.assign(Data::MissionData().size(), 0);
    WeaponDataMnanger::Get(world());
}

void GameMananger::onEnabled() {
    // Nothing disables the manager; should something enable it again, the steps are not
    // repeated, since they would throw away the gold accrued since launch.
    if (enableStepsDone_) return;
    enableStepsDone_ = true;
    IsOpenWave = false;
    isAdd = false;
    world().keepAcrossLoads(&object());
    // Has to come before ActiveAwared, which puts the stored amount here; without a record it
    // stays 0.
    awaredCount = 0.0f;
    ::SaveManangr* store = ::SaveManangr::Get(world());
    SaveManangr = store;
    record();
    Instance = this;
    // The panels' "a panel is showing" flag and the battle's end are this manager's.
    provide<PanelHooks, ManagerPanelHooks>(world(), *this);
    provide<BattleOutcome, ManagerOutcome>(world(), *this);
    ActiveAwared();
    InitSaveInfo();
    bindVibrator();
    if (store) {
        // Connected after ActiveAwared on purpose: that step empties the earnings in the record,
        // and the callbacks must report the amounts it moved here, not the initial zero.
        connectStore(*store);
    } else {
        engine::log::error("GameMananger: no save store; the game runs without a save record");
    }
}

// The three pointers name the same Platform service, or are null when the world has none; InitSDK,
// GetDeepLink and Vibrate test for that before use.
void GameMananger::bindVibrator() {
    jc = world().findService<engine::Platform>();
    jo = jc;
    contextClass = "android.content.Context";
    VIBRATOR_SERVICE = "vibrator";
    androidJavaObject = jc;
}

void GameMananger::connectStore(::SaveManangr& store) {
    const engine::Handle<GameMananger> self(this);
    // The values are read when the store asks, not now; once the manager is gone it gets default
    // ones. BackgroundTime goes out by address, so the result must not be kept beyond the
    // manager's life. The inner callback checks the handle again because it can run later than the
    // lambda that made it.
    store.SetGameValues([self] {
        GameMananger* game = self.get();
        if (!game) return ::SaveManangr::GameValues{};
        return ::SaveManangr::GameValues{game->awaredCount, game->Offlineearnings, &game->BackgroundTime, [self] {
                                             if (GameMananger* g = self.get()) g->services().loadVideo();
                                         }};
    });
    store.SetBoxSync([self] {
        if (GameMananger* game = self.get()) game->SynBoxData();
    });
}

void GameMananger::onStarted() {
    gameType = ClassEnum::GameType::Start;
    // The frame-rate cap of 60 is the application loop's own (Application::kTargetFps).
    framework().startPanels(*this);
    InitSDK();
    InitPlayerData();
    FreshMission();
    if (const DiffData* row = Data::GetDiffData(1)) {
        InitDiff = row->Init;
    } else {
        engine::log::error("GameMananger: no difficulty row 1; the difficulty factor stays 0");
    }
    IsGameOverExit = false;
    _TrialWeapon_GameFail = true;
    // The point from which AddAwerad measures elapsed time. InitPlayerData comes earlier, so with
    // a record the earning rate is already set.
    Thistime = now();
    // The deep link is asked for only while the record stands at wave 1; without a record there is
    // no request.
    if (const ::PlayerInfo* p = record(); p && p->wave == 1) startRoutine(GetDeepLink(), "GetDeepLink");
}

void GameMananger::onUpdate() {
    // Running on every second frame loses no gold, since AddAwerad works from elapsed time and not
    // from the number of calls.
    if (time().frameCount % 2 == 0) AddAwerad();
}

void GameMananger::onDestroyed() {
    AwaredDateTime = now();
    // A newer manager may have taken Instance over in its onEnabled; clearing it then would cut
    // off the one in use.
    if (Instance != this) return;
    Instance = nullptr;
}

// ---- Start-up steps ----------------------------------------------------------------------------

void GameMananger::ActiveAwared() {
    isAdd = true;
    ::PlayerInfo* p = record();
    if (!p) return;
    const engine::DateTime current = now();
    // A record without a date gets the current time, so the time away comes out as about zero
    // hours.
    if (p->dateTime.empty()) p->dateTime = current.toText();
    const engine::DateTime lastQuit = gamedaily::readDate(p->dateTime, "dateTime", current);
    // Both stored amounts and the hours away go in together; the result is split again into the
    // online part, which keeps growing in AddAwerad, and the offline part.
    const gameearnings::AwayEarnings away =
        gameearnings::awayEarnings(p->DifGold, p->_Offlineearnings, (current - lastQuit).totalHours());
    awaredCount = away.online;
    Offlineearnings = away.offline;
    // The amounts now live here until collected, or until the save store writes them back.
    p->DifGold = 0;
    p->_Offlineearnings = 0;
}

// Runs from onEnabled, so the damage list has an entry for each gun before onStarted; the other
// lists are padded in InitPlayerData.
void GameMananger::InitSaveInfo() {
    if (::PlayerInfo* p = record()) padTo(p->WeaponLevelDamageList, kDamageLevelCount);
}

void GameMananger::InitSDK() {
    engine::Platform* platform = jc;
    if (!platform) return;
    engine::SocialSdk& social = platform->social();
    // Activation has to follow initialisation, so it is either done at once or left to init's
    // completion. That callback captures the platform and not the manager.
    if (social.isInitialized()) {
        social.activateApp();
    } else {
        // The platform is a world service: it outlives every component, so the completion may
        // reach it whenever it runs.
        social.init([platform] { platform->social().activateApp(); });
    }
}

// Fills gaps so that later code can index the lists by fixed slot counts; entries already saved
// are not changed. The local `record` hides the method, hence this->record().
void GameMananger::InitPlayerData() {
    ::PlayerInfo* record = this->record();
    if (!record) return;
    ::PlayerInfo& p = *record;
    padTo(p.TalentLevelList, kTalentCount);
    // Level 0 takes the base rate without a table lookup. A level that has no row gets the same
    // rate, but with an error in the log.
    if (p.OfflineLevel == 0) {
        MinAddMoney = 60.0f;
    } else if (const OfflineData* row = Data::GetOfflineData(p.OfflineLevel)) {
        MinAddMoney = row->Income;
    } else {
        engine::log::error(engine::log::concat("GameMananger: no earnings row for offline level ", p.OfflineLevel,
                                               "; online gold accrues at 60 a minute"));
        MinAddMoney = 60.0f;
    }
    padTo(p.EquipList, kWornSlotCount);
    padTo(p.EquipLevelList, kWornSlotCount);
    // A new bag holds two tier-1 hit-point pieces, a tier-1 damage and a tier-1 critical piece.
    static constexpr std::array<int, 4> kFirstBag{1, 1, 5, 9};
    // The size before the push is the index of the new cell: an empty bag gets 1, 1, 5, 9 and then
    // zeros up to cell 18, while a bag saved with two cells goes on with 5 and 9. The level list
    // below uses the same cut at four, which keeps pieces and levels aligned.
    while (p.GridList.size() < kBagCellCount)
        p.GridList.push_back(p.GridList.size() < kFirstBag.size() ? kFirstBag[p.GridList.size()] : 0);
    while (p.GridLevelList.size() < kBagCellCount) p.GridLevelList.push_back(p.GridLevelList.size() < 4 ? 1 : 0);
}

void GameMananger::FreshMission() {
    if (::PlayerInfo* p = record()) gamedaily::freshMission(*p, now());
}

// ---- Online gold -------------------------------------------------------------------------------

void GameMananger::AddAwerad() {
    // Leaves Thistime alone when no step is due, so the elapsed time keeps growing towards the
    // next one.
    if (!gameearnings::onlineStepDue(awaredCount, now() - Thistime)) return;
    // One reading serves both the payment and the new starting point; a second call of now() would
    // drop the time between the two.
    const engine::DateTime reading = now();
    awaredCount += gameearnings::onlineStepGold(MinAddMoney, reading - Thistime);
    Thistime = reading;
}

void GameMananger::GetAwared(int index) {
    if (::PlayerInfo* p = record()) currency::add(p->GetOnlineAwardTime, 1);
    AddGold(gameearnings::collectedOnlineGold(index, awaredCount), 0);
    // Cleared only after the line above has worked out the collected amount from it.
    awaredCount = 0.0f;
}

// ---- Currencies and stamina --------------------------------------------------------------------

void GameMananger::AddGold(int gold, int equipNum) {
    ::PlayerInfo* p = record();
    if (!p) {
        engine::log::error(engine::log::concat("GameMananger: no save record; ", gold, " gold not added"));
        return;
    }
    currency::add(p->gold, gold);
    GiveEquipNum = equipNum;
    // Sent after the new sum is stored, so a listener that reads the record sees it.
    EventManager::Broadcast<UIButtonEvent::FreshMainGold>();
    if (gold <= 0) {
        // A payment (0 counts as one) raises the power rating by the amount paid.
        const int old = p->fighting;
        // `gold` is zero or negative here: -200 raises the rating by 200. Widening to 64 bits
        // before negating avoids overflow for the lowest int.
        currency::add(p->fighting, -static_cast<std::int64_t>(gold));
        ShowPower(old, p->fighting);
        EventManager::Broadcast<UIButtonEvent::FreshMainFight>();
    } else {
        // 1 stands for gold and 2, in AddDiamond, for diamonds. Kind and amount are set first
        // because openMoneyPanel takes no arguments.
        WhitchRewardShow = 1;
        NeedShowMoney = gold;
        openMoneyPanel();
    }
    EventManager::Broadcast<UIButtonEvent::GoldAndDiamond>(true);
}

void GameMananger::AddDiamond(int diamond) {
    ::PlayerInfo* p = record();
    if (!p) {
        engine::log::error(engine::log::concat("GameMananger: no save record; ", diamond, " diamonds not added"));
        return;
    }
    currency::add(p->diamond, diamond);
    EventManager::Broadcast<UIButtonEvent::FreshMainDiamond>();
    // A payment opens no panel and, unlike one in gold, leaves the power rating as it is.
    if (diamond >= 1) {
        WhitchRewardShow = 2;
        NeedShowMoney = diamond;
        openMoneyPanel();
    }
    EventManager::Broadcast<UIButtonEvent::GoldAndDiamond>(true);
}

void GameMananger::openMoneyPanel() {
    // This callback runs even when the manager is inactive; the panel and its sound do not.
    if (moneyPanelView_) moneyPanelView_();
    if (!isActiveAndEnabled()) return;
    framework().openPanel(*this, ClassEnum::UIType::UIMoneyPanel);
    playSound(DBMusic::GetMoney);
}

void GameMananger::ReduceTiLi() {
    if (::PlayerInfo* p = record()) gamedaily::spendStamina(*p, now());
}

// ---- Missions ----------------------------------------------------------------------------------

void GameMananger::ComputeMiss() {
    const ::PlayerInfo* p = record();
    // The broadcast goes out without a record too, with null in place of the completion list.
    EventManager::Broadcast<UIButtonEvent::MissionRed>(
        gamedaily::missionsToCollect(p ? &p->MissionComplete : nullptr, miss));
}

int GameMananger::GetTaskValue(const std::string& name) const {
    const ::PlayerInfo* p = record();
    return p ? gamedaily::taskValue(*p, name) : 0;
}

// ---- Equipment, effects, colours, network --------------------------------------------------------

void GameMananger::GetEquipInfo() {
    // Both sums start from zero, so calling this again after a change of equipment recomputes them
    // instead of adding up.
    hpEquipAdd = 0.0f;
    dodgeEquipAdd = 0.0f;
    const ::PlayerInfo* record = this->record();
    if (!record) return;
    const ::PlayerInfo& p = *record;
    for (std::size_t i = 0; i < p.EquipList.size(); ++i) {
        const int id = p.EquipList[i];
        const bool hp = id >= 1 && id <= 4;
        const bool dodge = id >= 21 && id <= 24;
        if (!hp && !dodge) continue;  // the gun statistics sum the other kinds
        const EquipData* row = Data::GetEquipData(id);
        if (!row) {
            engine::log::error(engine::log::concat("GameMananger: worn piece ", id, " has no equipment row; it adds nothing"));
            continue;
        }
        // EquipList and EquipLevelList are parallel by slot, and a shorter level list must not be
        // read past its end.
        if (i >= p.EquipLevelList.size()) {
            engine::log::warning(engine::log::concat("GameMananger: worn slot ", i, " has no level; piece ", id,
                                                     " adds nothing"));
            continue;
        }
        // The table value is a percentage per level: an Add of 5 at level 3 gives 5 * 3 / 100 =
        // 0.15.
        const float bonus = row->Add * static_cast<float>(p.EquipLevelList[i]) / 100.0f;
        (hp ? hpEquipAdd : dodgeEquipAdd) += bonus;
    }
}

// Each call instantiates a new copy of the effect and returns the particle system inside it;
// nothing here keeps track of the copy or removes it.
engine::ParticleSystem* GameMananger::GetShotEffects() {
    const ::PlayerInfo* p = record();
    const int id = p ? p->ParticleIndex : 0;
    std::shared_ptr<const engine::Template> effect = framework().shotEffect(id);
    if (!effect) {
        engine::log::error(engine::log::concat("GameMananger: no shot effect for effect id ", id));
        return nullptr;
    }
    engine::Object* instance = world().instantiate(effect->root());
    // Effect 0 keeps the scale of its template; the others are shrunk node by node.
    if (id != 0) scaleTree(instance->transform(), kShotEffectScale);
    auto* particles = instance->getComponentInChildren<engine::ParticleSystem>(true);
    if (!particles) engine::log::error(engine::log::concat("GameMananger: shot effect ", id, " holds no particle system"));
    return particles;
}

engine::Color GameMananger::IntJieGetColor(int jie) const {
    switch (jie) {
        case 2: return color_Green;
        case 3: return color_Blue;
        case 4: return color_Gold;
        default: return engine::Color::white();
    }
}

namespace {
// An inactive manager reports no network even if the platform has one, and so does a world without
// a platform.
engine::NetworkReachability reachabilityOf(const GameMananger& game) {
    auto* platform = game.isActiveAndEnabled() ? game.world().findService<engine::Platform>() : nullptr;
    return platform ? platform->reachability().current() : engine::NetworkReachability::NotReachable;
}
}  // namespace

bool GameMananger::ComputeNetwork() const {
    return reachabilityOf(*this) != engine::NetworkReachability::NotReachable;
}

bool GameMananger::GteIsNet() const {
    const engine::NetworkReachability r = reachabilityOf(*this);
    // Accepts just these two kinds of connection, whereas ComputeNetwork takes whatever is not
    // NotReachable.
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// ---- Ads ---------------------------------------------------------------------------------------

void GameMananger::ShowRewardAd(int ad) { ShowRewardAd(ad, {}); }

void GameMananger::ShowRewardAd(int ad, std::function<void()> endedUnpaid) {
    WhitchAds = ad;
    // Drops the answer left by an earlier request first, so none stays behind when no video is
    // ready. In that case the new answer is not run either; the player only sees the tip.
    videoEndedUnpaid_ = {};
    if (!services().videoReady()) {
        ShowTips(MyGame::GetStrLanguage(STR::Ad_Hit));
        return;
    }
    // Stored before the video is shown, so it is in place however soon RewardVideoEnded comes.
    videoEndedUnpaid_ = std::move(endedUnpaid);
    services().showVideo();
}

void GameMananger::RewardVideoEnded(bool paid) {
    std::function<void()> answer;
    // Emptying the member before the call makes the answer run at most once and lets it start
    // another video, whose own answer is then not wiped. After a paid end it is simply dropped.
    answer.swap(videoEndedUnpaid_);
    if (!paid && answer) answer();
}

void GameMananger::ShowIntersAd() {
    // Counts requests, including those that end below because no video is ready.
    ShowIntersAdTime += 1;
    WhitchInterAds = 1;
    // The rewarded video's readiness is the test; nothing else is asked.
    if (!services().videoReady()) return;
    // Game time stands still from here on; this method does not start it again.
    world().setTimeScale(0.0);
    services().showInterstitial();
    engine::log::chatter("看激励视频一次");
    AddADCount();
    services().adjustEvent(AdjustEventType::ad, {{"id", "插屏"}, {"type", "0"}});
}

void GameMananger::ShowInterAdRandom() {
    // 2 tells this path from the 1 of ShowIntersAd. It tests no readiness, keeps game time running
    // and counts no video.
    WhitchInterAds = 2;
    services().showInterstitial();
}

void GameMananger::AddADCount() {
    engine::log::chatter("看了广告一次");
    ::PlayerInfo* p = record();
    if (!p) {
        engine::log::error("GameMananger: no save record; the video is not counted");
        return;
    }
    currency::add(p->_adcount, 1);
    // The count is raised first, so the tenth counted video is the first to start the report, and
    // later ones start it again.
    if (p->_adcount > 9) services().startAdValueReport();
}

// ---- Tips and the power pop-up (GameManangerPopUps) --------------------------------------------

void GameMananger::ShowTips(const std::string& content) { popUps_.showTip(*this, content); }

// `index` is the rating before the change and `last` the one after it, as AddGold passes them.
void GameMananger::ShowPower(int index, int last) {
    services().sendPowerScore();
    popUps_.showPower(*this, index, last);
}

// ---- Click feedback ----------------------------------------------------------------------------

void GameMananger::ItemDoScale(engine::Object& obj) {
    if (!CanClick) return;
    CanClick = false;
    // The lock opens by its own timer and does not depend on the tween being finished.
    invoke("CanClick", kClickLockSeconds, [this] { CanClick = true; });
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Transform& t = obj.transform();
    // Goes to `vector` in 0.06 s and back in 0.04 s. The object ends at scale 1, whatever scale it
    // had before.
    tweens.sequence(&t)
        .append(tweens.scale(t, vector, kPressSeconds).setEase(engine::Ease::OutQuart))
        .append(tweens.scale(t, engine::Vector3(1.0f), kReleaseSeconds).setEase(engine::Ease::OutQuart));
}

// ---- Reward records (GameManangerRewards) ------------------------------------------------------

int GameMananger::GetIndex(int id) const { return gamerewards::indexIn(euqiparray, id); }

// Compares positions in euqiparray in groups of six: resetid at 5 and newid at 6 give 0 < 1, true,
// while 6 and 11 give 1 < 1, false.
bool GameMananger::GetIsReset(int newid, int resetid) const { return GetIndex(resetid) / 6 < GetIndex(newid) / 6; }

void GameMananger::AddGun(const CardTypeData& cardTypeData, bool isShow, bool isweapon, bool isEquip) {
    ::PlayerInfo* p = record();
    if (!p) {
        engine::log::error("GameMananger: no save record; the reward is dropped");
        return;
    }
    // Gold and diamonds go straight into the record here, not through AddGold and AddDiamond, so
    // no money panel opens and the power rating stays unchanged.
    switch (cardTypeData.awaredType) {
        case ClassEnum::AwaredType::Weapon: gamerewards::addWeapon(*p, cardTypeData); break;
        case ClassEnum::AwaredType::Equip: gamerewards::addEquip(*p, cardTypeData, euqiparray); break;
        case ClassEnum::AwaredType::Diamond: currency::add(p->diamond, cardTypeData.count); break;
        case ClassEnum::AwaredType::Gold: currency::add(p->gold, cardTypeData.count); break;
    }
    // With isShow false the record changes silently, so a series of rewards can be announced by
    // its last one.
    if (isShow) announceRewards(*p, isweapon, isEquip);
}

void GameMananger::announceRewards(const ::PlayerInfo& p, bool isweapon, bool isEquip) {
    EventManager::Broadcast<UIButtonEvent::GoldAndDiamond>(false);
    if (isEquip) {
        ShowEquipRed = true;
        EventManager::Broadcast<UIButtonEvent::SetEquipShop>(true);
    }
    if (isweapon) EventManager::Broadcast<UIButtonEvent::ResetWeapon>();
    // Tested after the reward is stored, so the tip already appears when that reward fills the
    // last cell.
    if (gamerewards::bagFull(p)) ShowTips(MyGame::GetStrLanguage(STR::EquipFull));
    EventManager::Broadcast<UIButtonEvent::AddItem>();
}

// ---- Kills -------------------------------------------------------------------------------------

void GameMananger::playSound(DBMusic id) { framework().playSound(*this, id); }

void GameMananger::SetHeadCount(bool IsHead) {
    if (IsHead) headCount.headCount += 1;
    headCount.killCount += 1;
    // Goes by all kills, head shots included: the fourth kill is silent and the fifth plays a
    // sound.
    if (std::optional<DBMusic> sound = streakSound(headCount.killCount)) playSound(*sound);
    if (gameType == ClassEnum::GameType::Hero) EventManager::Broadcast<UIButtonEvent::ShowShotAward>();
}

// ---- Box slots (GameManangerRewards) -----------------------------------------------------------

void GameMananger::SynBoxData() {
    ::PlayerInfo* p = record();
    // Does nothing until boxobjs has been set, so an early request from the store changes no
    // slots.
    if (p && boxobjs) gamerewards::syncBoxes(*p, *boxobjs, now().toText());
}

void GameMananger::ClearBox(int index) {
    if (::PlayerInfo* p = record()) gamerewards::clearBox(*p, index);
}

// ---- Vibration and deep link -------------------------------------------------------------------

void GameMananger::Vibrate(std::int64_t virbrateTime) {
    if (!androidJavaObject) return;
    // As in Android's Vibrator, the pattern alternates waiting and vibrating in milliseconds, and
    // -1 means no repeat: 200 gives one 200 ms pulse that starts at once.
    androidJavaObject->vibrator().vibrate({0, virbrateTime, 0, 0}, -1);
}

engine::Routine GameMananger::GetDeepLink() {
    co_await engine::waitSeconds(kDeepLinkDelaySeconds);
    // Counted before the platform test, so an attempt without a platform counts as well.
    _GetDeepLinkCount += 1;
    if (!jc) {
        engine::log::warning("GameMananger: no platform; the deep link is not asked for");
        co_return;
    }
    jc->deepLinks().start(object().name());
}

void GameMananger::ReceiveURI(const std::string& uri) {
    // Only the log loses the query part, which keeps the link's parameters out of it; the service
    // below gets the whole link.
    engine::log::info(engine::log::concat("deep link received: ", engine::url::withoutQuery(uri)));
    services().sendDeepLink(uri);
}
