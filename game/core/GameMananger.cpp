#include "game/core/GameMananger.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/net/UrlEncoding.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/visual/ParticleSystem.h"
#include "game/core/Data.h"
#include "game/core/EventManager.h"
#include "game/core/MyGame.h"
#include "game/core/AudioMananger.h"
#include "game/core/Resource.h"
#include "game/core/SaveManangr.h"
#include "game/core/UiBasic.h"
#include "game/core/UiMananger.h"

GameMananger* GameMananger::Instance = nullptr;
GameMananger::ServiceCalls GameMananger::Services;
GameMananger::FrameworkCalls GameMananger::Framework = GameMananger::CoreFramework();

GameMananger::FrameworkCalls GameMananger::CoreFramework() {
    FrameworkCalls calls;
    calls.startPanels = [](GameMananger& game) { UiMananger::Get(game.world()).onStart(); };
    calls.openPanel = [](GameMananger& game, ClassEnum::UIType type) { UiMananger::Get(game.world()).OpenUi(type); };
    calls.canvas = [](GameMananger& game) { return UiMananger::Get(game.world()).GetCan(); };
    calls.playSound = [](GameMananger& game, DBMusic id) {
        AudioMananger::GetAudioMananger(game.world()).SoundPlay(id, 1.0f, nullptr, 1.0f);
    };
    calls.shotEffect = [](int id) -> std::shared_ptr<const engine::Template> {
        const Resource* resource = Resource::Get();
        if (!resource) return nullptr;
        return id == 0 ? resource->bulletParsystem : resource->GetShotEffects(id);
    };
    return calls;
}

namespace {

constexpr float kEarningsCap = 6000.0f;       // the most gold either earnings pot holds at start
constexpr int kGoldPerOfflineHour = 1800;
constexpr float kOnlineAccrualCeiling = 99999.0f;
constexpr double kStaminaRecoveryMinutes = 5.0;
constexpr std::size_t kDamageLevelCount = 20;  // one per gun
constexpr std::size_t kTalentCount = 6;
constexpr std::size_t kWornSlotCount = 6;
constexpr std::size_t kBagCellCount = 19;
constexpr float kShotEffectScale = 0.3f;
constexpr double kDeepLinkDelaySeconds = 2.0;
constexpr float kPopUpRise = 100.0f;
constexpr float kPopUpFadeSeconds = 0.5f;
constexpr float kTipDelaySeconds = 0.2f;
constexpr double kTipLifeSeconds = 1.0;
constexpr float kPowerDelaySeconds = 1.0f;
constexpr float kPowerCountSeconds = 1.0f;
constexpr double kPowerLingerSeconds = 0.5;
constexpr float kPressSeconds = 0.06f;
constexpr float kReleaseSeconds = 0.04f;
constexpr int kTipPool = 0;
constexpr int kPowerPool = 1;

engine::DateTime now() { return engine::wallclock::nowLocal(); }

// A stored date text, or `fallback` for an empty one; a text that doesn't parse is logged and
// taken as `fallback` too.
engine::DateTime readDate(const std::string& text, std::string_view field, engine::DateTime fallback) {
    if (text.empty()) return fallback;
    if (std::optional<engine::DateTime> date = engine::DateTime::parse(text)) return *date;
    engine::log::warning(engine::log::concat("GameMananger: ", field, " is not a date text (", text.size(),
                                             " characters); using ", fallback.toText()));
    return fallback;
}

// A new calendar day has begun at `now` since `since`: a later year, or the same year and a later
// day of the year. A clock set back into an earlier year is not a new day.
bool isLaterDay(const engine::DateTime& now, const engine::DateTime& since) {
    return now.year() > since.year() || (now.year() == since.year() && now.dayOfYear() > since.dayOfYear());
}

// The seconds part (-59..59) of a time span, as a clock shows it: a gap of 65 s is 1 min 5 s.
int secondsComponent(engine::TimeSpan span) { return static_cast<int>((span.milliseconds / 1000) % 60); }

int clampToInt(double value) {
    if (!std::isfinite(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

void padTo(std::vector<int>& list, std::size_t size) {
    while (list.size() < size) list.push_back(0);
}

// The sound of a kill streak: 3, 5, ..., 17 kills play A3 .. A17; any other count none.
std::optional<DBMusic> streakSound(int kills) {
    if (kills < 3 || kills > 17 || kills % 2 == 0) return std::nullopt;
    return static_cast<DBMusic>(static_cast<int>(DBMusic::A3) + (kills - 3) / 2);
}

engine::Graphic* graphicAt(const engine::Transform& root, std::string_view path) {
    const engine::Transform* t = path.empty() ? &root : root.find(path);
    return t ? t->object().getComponent<engine::Graphic>() : nullptr;
}

void scaleTree(engine::Transform& t, float scale) {
    t.setLocalScale(engine::Vector3(scale));
    for (int i = 0; i < t.childCount(); ++i) scaleTree(*t.child(i), scale);
}

}  // namespace

// ---- Lifecycle ---------------------------------------------------------------------------------

void GameMananger::onCreated() {
    _lineIsGet = false;
    miss.assign(Data::MissionData().size(), 0);
    // The gun statistics service is part of the battle; it hooks itself in when it exists.
    if (Framework.weaponStatistics) Framework.weaponStatistics(*this);
}

void GameMananger::onEnabled() {
    // Nothing disables the manager; should something enable it again, the steps are not
    // repeated, since they would throw away the gold accrued since launch.
    if (enableStepsDone_) return;
    enableStepsDone_ = true;
    IsOpenWave = false;
    isAdd = false;
    world().keepAcrossLoads(&object());
    awaredCount = 0.0f;
    ::SaveManangr* store = ::SaveManangr::Get(world());
    SaveManangr = store;
    playerInfo = store ? &store->PlayerInfo() : nullptr;
    Instance = this;
    // The panels' "a panel is showing" flag is this manager's.
    UiBasic::StopGameActivityHook = [](bool stopped) {
        if (Instance) Instance->Get_IsStopGameActivity(stopped);
    };
    ActiveAwared();
    InitSaveInfo();

    jc = world().findService<engine::Platform>();
    jo = jc;
    contextClass = "android.content.Context";
    VIBRATOR_SERVICE = "vibrator";
    androidJavaObject = jc;

    if (store) {
        const engine::Handle<GameMananger> self(this);
        store->SetGameValues([self] {
            GameMananger* game = self.get();
            if (!game) return ::SaveManangr::GameValues{};
            return ::SaveManangr::GameValues{game->awaredCount, game->Offlineearnings, &game->BackgroundTime, [] {
                                                 if (Services.loadVideo) Services.loadVideo();
                                             }};
        });
        store->SetBoxSync([self] {
            if (GameMananger* game = self.get()) game->SynBoxData();
        });
    } else {
        engine::log::error("GameMananger: no save store; the game runs without a save record");
    }
}

void GameMananger::onStarted() {
    gameType = ClassEnum::GameType::Start;
    // The frame-rate cap of 60 is the application loop's own (Application::kTargetFps).
    if (Framework.startPanels) Framework.startPanels(*this);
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
    Thistime = now();
    if (playerInfo && playerInfo->wave == 1) startRoutine(GetDeepLink(), "GetDeepLink");
}

void GameMananger::onUpdate() {
    if (time().frameCount % 2 == 0) AddAwerad();
}

void GameMananger::onDestroyed() {
    AwaredDateTime = now();
    if (Instance == this) Instance = nullptr;
}

// ---- Start-up steps ----------------------------------------------------------------------------

void GameMananger::ActiveAwared() {
    isAdd = true;
    if (!playerInfo) return;
    ::PlayerInfo& p = *playerInfo;
    const engine::DateTime current = now();
    if (p.dateTime.empty()) p.dateTime = current.toText();
    const engine::DateTime lastQuit = readDate(p.dateTime, "dateTime", current);
    awaredCount = static_cast<float>(p.DifGold);
    // Whole hours away; a clock set back earns nothing rather than taking saved gold away.
    const double hours = std::fmax(0.0, std::trunc((current - lastQuit).totalHours()));
    const double offline = static_cast<double>(p._Offlineearnings) + hours * kGoldPerOfflineHour;
    Offlineearnings = offline >= kEarningsCap ? static_cast<int>(kEarningsCap) : clampToInt(offline);
    if (awaredCount >= kEarningsCap) awaredCount = kEarningsCap;
    // The amounts now live here until collected, or until the save store writes them back.
    p.DifGold = 0;
    p._Offlineearnings = 0;
}

void GameMananger::InitSaveInfo() {
    if (playerInfo) padTo(playerInfo->WeaponLevelDamageList, kDamageLevelCount);
}

void GameMananger::InitSDK() {
    engine::Platform* platform = jc;
    if (!platform) return;
    engine::SocialSdk& social = platform->social();
    if (social.isInitialized()) {
        social.activateApp();
    } else {
        // The platform is a world service: it outlives every component, so the completion may
        // reach it whenever it runs.
        social.init([platform] { platform->social().activateApp(); });
    }
}

void GameMananger::InitPlayerData() {
    if (!playerInfo) return;
    ::PlayerInfo& p = *playerInfo;
    padTo(p.TalentLevelList, kTalentCount);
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
    while (p.GridList.size() < kBagCellCount)
        p.GridList.push_back(p.GridList.size() < kFirstBag.size() ? kFirstBag[p.GridList.size()] : 0);
    while (p.GridLevelList.size() < kBagCellCount) p.GridLevelList.push_back(p.GridLevelList.size() < 4 ? 1 : 0);
}

void GameMananger::FreshMission() {
    if (!playerInfo) return;
    ::PlayerInfo& p = *playerInfo;
    const engine::DateTime current = now();
    const engine::DateTime last = readDate(p.LastFreshMissionTime, "LastFreshMissionTime", engine::DateTime{});
    const engine::DateTime store = readDate(p._StoreBoxDate, "_StoreBoxDate", engine::DateTime{});
    // The store's free big box re-arms on a new day, by the same test as the missions.
    if (isLaterDay(current, store)) p.HaveOpenBigBox = false;
    if (!isLaterDay(current, last)) return;
    for (int* counter : {&p.CompleteLevelNum, &p.TurnTime, &p.HeadShotNum, &p.UpgradeTime, &p.NormalNum, &p.HardNum,
                         &p.HeroNum, &p.GetOnlineAwardTime, &p.OpenBoxTime, &p.WatchAdTime, &p.UpgradeTalent,
                         &p.MergeEquip})
        *counter = 0;
    for (int& collected : p.MissionComplete) collected = 0;
    p.IsTaskBoxReveived = false;
    p.LastFreshMissionTime = current.toText();
    p.IsCliksStore = false;
}

// ---- Online gold -------------------------------------------------------------------------------

void GameMananger::AddAwerad() {
    if (awaredCount > kOnlineAccrualCeiling) return;
    // Only the seconds part of the gap counts: after a minute or more in the background, the
    // whole minutes are lost.
    if (secondsComponent(now() - Thistime) < 1) return;
    const engine::DateTime reading = now();
    awaredCount += MinAddMoney / 60.0f * static_cast<float>(secondsComponent(reading - Thistime));
    Thistime = reading;
}

void GameMananger::GetAwared(int index) {
    if (playerInfo) playerInfo->GetOnlineAwardTime += 1;
    const double amount = static_cast<double>(index) * std::trunc(static_cast<double>(awaredCount));
    AddGold(clampToInt(amount), 0);
    awaredCount = 0.0f;
}

// ---- Currencies and stamina --------------------------------------------------------------------

void GameMananger::AddGold(int gold, int equipNum) {
    if (!playerInfo) {
        engine::log::error(engine::log::concat("GameMananger: no save record; ", gold, " gold not added"));
        return;
    }
    playerInfo->gold += gold;
    GiveEquipNum = equipNum;
    EventManager::Broadcast<UIButtonEvent::FreshMainGold>();
    if (gold <= 0) {
        // A payment (0 counts as one) raises the power rating by the amount paid.
        const int old = playerInfo->fighting;
        playerInfo->fighting -= gold;
        ShowPower(old, playerInfo->fighting);
        EventManager::Broadcast<UIButtonEvent::FreshMainFight>();
    } else {
        WhitchRewardShow = 1;
        NeedShowMoney = gold;
        openMoneyPanel();
    }
    EventManager::Broadcast<UIButtonEvent::GoldAndDiamond>(true);
}

void GameMananger::AddDiamond(int diamond) {
    if (!playerInfo) {
        engine::log::error(engine::log::concat("GameMananger: no save record; ", diamond, " diamonds not added"));
        return;
    }
    playerInfo->diamond += diamond;
    EventManager::Broadcast<UIButtonEvent::FreshMainDiamond>();
    if (diamond >= 1) {
        WhitchRewardShow = 2;
        NeedShowMoney = diamond;
        openMoneyPanel();
    }
    EventManager::Broadcast<UIButtonEvent::GoldAndDiamond>(true);
}

void GameMananger::openMoneyPanel() {
    if (moneyPanelView_) moneyPanelView_();
    if (!isActiveAndEnabled()) return;
    if (Framework.openPanel) Framework.openPanel(*this, ClassEnum::UIType::UIMoneyPanel);
    playSound(DBMusic::GetMoney);
}

void GameMananger::ReduceTiLi() {
    if (!playerInfo) return;
    ::PlayerInfo& p = *playerInfo;
    p.tili -= 1;
    const engine::DateTime current = now();
    const engine::DateTime recovery = readDate(p.RecoverTime, "RecoverTime", current);
    const engine::DateTime base = current >= recovery ? current : recovery;
    p.RecoverTime = base.addMinutes(kStaminaRecoveryMinutes).toText();
}

// ---- Missions ----------------------------------------------------------------------------------

void GameMananger::ComputeMiss() {
    int count = 0;
    const std::vector<int>* collected = playerInfo ? &playerInfo->MissionComplete : nullptr;
    if (collected && collected->size() < miss.size())
        engine::log::warning(engine::log::concat("GameMananger: the save has ", collected->size(),
                                                 " mission flags for ", miss.size(),
                                                 " missions; the others count as not collected"));
    for (std::size_t i = 0; i < miss.size(); ++i) {
        const bool isCollected = collected && i < collected->size() && (*collected)[i] != 0;
        if (!isCollected && miss[i] == 1) ++count;
    }
    EventManager::Broadcast<UIButtonEvent::MissionRed>(count);
}

int GameMananger::GetTaskValue(const std::string& name) const {
    if (!playerInfo) return 0;
    const ::PlayerInfo& p = *playerInfo;
    if (name == "LEVEL") return p.CompleteLevelNum;
    if (name == "TURN") return p.TurnTime;
    if (name == "KILL") return p.HeadShotNum;
    if (name == "UPGRADE") return p.UpgradeTime;
    if (name == "NORMAL") return p.NormalNum;
    if (name == "HARD") return p.HardNum;
    if (name == "HERO") return p.HeroNum;
    if (name == "ONLINE") return p.GetOnlineAwardTime;
    if (name == "OPENBOX") return p.OpenBoxTime;
    if (name == "WATCHAD") return p.WatchAdTime;
    if (name == "TALENT") return p.UpgradeTalent;
    if (name == "EQUIP") return p.MergeEquip;
    return 0;
}

// ---- Equipment, effects, colours, network --------------------------------------------------------

void GameMananger::GetEquipInfo() {
    hpEquipAdd = 0.0f;
    dodgeEquipAdd = 0.0f;
    if (!playerInfo) return;
    const ::PlayerInfo& p = *playerInfo;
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
        if (i >= p.EquipLevelList.size()) {
            engine::log::warning(engine::log::concat("GameMananger: worn slot ", i, " has no level; piece ", id,
                                                     " adds nothing"));
            continue;
        }
        const float bonus = row->Add * static_cast<float>(p.EquipLevelList[i]) / 100.0f;
        (hp ? hpEquipAdd : dodgeEquipAdd) += bonus;
    }
}

engine::ParticleSystem* GameMananger::GetShotEffects() {
    const int id = playerInfo ? playerInfo->ParticleIndex : 0;
    std::shared_ptr<const engine::Template> effect = Framework.shotEffect ? Framework.shotEffect(id) : nullptr;
    if (!effect) {
        engine::log::error(engine::log::concat("GameMananger: no shot effect for effect id ", id));
        return nullptr;
    }
    engine::Object* instance = world().instantiate(effect->root());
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
    return r == engine::NetworkReachability::ReachableViaCarrierDataNetwork ||
           r == engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

// ---- Ads ---------------------------------------------------------------------------------------

void GameMananger::ShowRewardAd(int ad) {
    WhitchAds = ad;
    if (!Services.videoReady || !Services.videoReady()) {
        ShowTips(MyGame::GetStrLanguage(STR::Ad_Hit));
        return;
    }
    if (Services.showVideo) Services.showVideo();
}

void GameMananger::ShowIntersAd() {
    ShowIntersAdTime += 1;
    WhitchInterAds = 1;
    // The rewarded video's readiness is the test; nothing else is asked.
    if (!Services.videoReady || !Services.videoReady()) return;
    world().setTimeScale(0.0);
    if (Services.showInterstitial) Services.showInterstitial();
    engine::log::error("看激励视频一次");
    AddADCount();
    if (Services.adjustEvent) Services.adjustEvent(AdjustEventType::ad, {{"id", "插屏"}, {"type", "0"}});
}

void GameMananger::ShowInterAdRandom() {
    WhitchInterAds = 2;
    if (Services.showInterstitial) Services.showInterstitial();
}

void GameMananger::AddADCount() {
    engine::log::error("看了广告一次");
    if (!playerInfo) {
        engine::log::error("GameMananger: no save record; the video is not counted");
        return;
    }
    playerInfo->_adcount += 1;
    if (playerInfo->_adcount > 9 && Services.startAdValueReport) Services.startAdValueReport();
}

// ---- Tips and the power pop-up -----------------------------------------------------------------

engine::Transform* GameMananger::pool(int index) {
    static constexpr const char* kPoolNames[] = {"TipsPool", "PowerPool"};
    while (transform().childCount() <= index)
        world().createObject(kPoolNames[transform().childCount()], &transform());
    return transform().child(index);
}

engine::Object* GameMananger::takePopUp(int index, const std::shared_ptr<const engine::Template>& content,
                                        const char* what) {
    engine::Transform* canvas = Framework.canvas ? Framework.canvas(*this) : nullptr;
    if (!canvas) {
        engine::log::info(engine::log::concat("GameMananger: no canvas; the ", what, " is not shown"));
        return nullptr;
    }
    engine::Transform* idle = pool(index);
    if (idle->childCount() > 0) {
        engine::Object& popUp = idle->child(0)->object();
        popUp.transform().setParent(canvas, false);
        return &popUp;
    }
    if (!content) {
        engine::log::warning(engine::log::concat("GameMananger: no ", what, " template; the ", what, " is not shown"));
        return nullptr;
    }
    return world().instantiate(content->root(), canvas);
}

void GameMananger::restoreLook(engine::Object& popUp, const engine::Template* content,
                               std::initializer_list<std::string_view> paths) {
    for (std::string_view path : paths) {
        engine::Graphic* graphic = graphicAt(popUp.transform(), path);
        if (!graphic) continue;
        const engine::Graphic* original =
            content ? graphicAt(content->root().transform(), path) : nullptr;
        graphic->setColor(original ? original->color() : engine::Color::white());
    }
}

void GameMananger::returnToPool(engine::Object& popUp, int index) {
    popUp.setActive(false);
    popUp.transform().setParent(pool(index), false);
}

void GameMananger::ShowTips(const std::string& content) {
    engine::log::info(engine::log::concat("tip: ", content));
    if (tipView_) tipView_(content);
    if (!isActiveAndEnabled()) return;
    engine::Object* tip = takePopUp(kTipPool, TipsContent, "tip");
    if (!tip) return;
    engine::Transform& t = tip->transform();
    t.setLocalPosition(engine::Vector3(0.0f));
    t.setAsLastSibling();
    restoreLook(*tip, TipsContent.get(), {"", "Text"});
    if (engine::Transform* text = t.find("Text"))
        if (auto* label = text->object().getComponent<engine::Text>()) label->setText(content);
    tip->setActive(true);
    startRoutine(tipRoutine(tip));
}

engine::Routine GameMananger::tipRoutine(engine::Handle<engine::Object> tip) {
    engine::Object* shown = tip.get();
    if (!shown) co_return;
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Transform& t = shown->transform();
    tweens.localMoveY(t, kPopUpRise, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kTipDelaySeconds);
    for (engine::Graphic* g : {graphicAt(t, ""), graphicAt(t, "Text")})
        if (g) tweens.fade(*g, 0.0f, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kTipDelaySeconds);
    co_await engine::waitSeconds(kTipLifeSeconds);
    if (engine::Object* done = tip.get()) returnToPool(*done, kTipPool);
}

void GameMananger::ShowPower(int index, int last) {
    if (Services.sendPowerScore) Services.sendPowerScore();
    if (powerView_) powerView_(index, last);
    if (!isActiveAndEnabled()) return;
    engine::Object* popUp = takePopUp(kPowerPool, PowerContent, "power pop-up");
    if (!popUp) return;
    engine::Transform& t = popUp->transform();
    t.setLocalPosition(engine::Vector3(0.0f));
    t.setAsLastSibling();
    restoreLook(*popUp, PowerContent.get(), {"", "Text", "Power", "Power/Image"});
    if (engine::Transform* text = t.find("Text"))
        if (auto* label = text->object().getComponent<engine::Text>()) label->setText(std::to_string(index));
    popUp->setActive(true);
    startRoutine(powerRoutine(popUp, index, last));
}

engine::Routine GameMananger::powerRoutine(engine::Handle<engine::Object> popUp, int index, int last) {
    engine::Object* shown = popUp.get();
    if (!shown) co_return;
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Transform& t = shown->transform();
    tweens.localMoveY(t, kPopUpRise, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kPowerDelaySeconds);
    for (std::string_view path : {"", "Text", "Power", "Power/Image"})
        if (engine::Graphic* g = graphicAt(t, path))
            tweens.fade(*g, 0.0f, kPopUpFadeSeconds).setEase(engine::Ease::InQuart).setDelay(kPowerDelaySeconds);
    if (engine::Transform* arrow = t.find("Power/Image"))
        arrow->setLocalEulerAngles(index < last ? engine::Vector3(0.0f) : daoVector);

    // The count lives in the routine's frame; the tween belongs to the pop-up and dies with it.
    auto value = std::make_shared<int>(index);
    tweens.to(shown, [value] { return *value; }, [value](const int& v) { *value = v; }, last, kPowerCountSeconds);
    engine::Handle<engine::Text> label;
    if (engine::Transform* text = t.find("Text")) label = text->object().getComponent<engine::Text>();
    for (;;) {
        if (!popUp.get()) co_return;
        if (engine::Text* l = label.get()) l->setText(std::to_string(*value));
        if (*value == last) break;
        co_await engine::nextFrame();
    }
    co_await engine::waitSeconds(kPowerLingerSeconds);
    if (engine::Object* done = popUp.get()) returnToPool(*done, kPowerPool);
}

// ---- Click feedback ----------------------------------------------------------------------------

void GameMananger::ItemDoScale(engine::Object& obj) {
    if (!CanClick) return;
    CanClick = false;
    invoke("CanClick", kClickLockSeconds, [this] { CanClick = true; });
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Transform& t = obj.transform();
    tweens.sequence(&t)
        .append(tweens.scale(t, vector, kPressSeconds).setEase(engine::Ease::OutQuart))
        .append(tweens.scale(t, engine::Vector3(1.0f), kReleaseSeconds).setEase(engine::Ease::OutQuart));
}

// ---- Reward records ----------------------------------------------------------------------------

int GameMananger::GetIndex(int id) const {
    for (std::size_t i = 0; i < euqiparray.size(); ++i)
        if (euqiparray[i] == id) return static_cast<int>(i);
    return 0;
}

bool GameMananger::GetIsReset(int newid, int resetid) const { return GetIndex(resetid) / 6 < GetIndex(newid) / 6; }

void GameMananger::AddGun(const CardTypeData& cardTypeData, bool isShow, bool isweapon, bool isEquip) {
    if (!playerInfo) {
        engine::log::error("GameMananger: no save record; the reward is dropped");
        return;
    }
    ::PlayerInfo& p = *playerInfo;
    switch (cardTypeData.awaredType) {
        case ClassEnum::AwaredType::Weapon: {
            bool owned = false;
            for (ClassEnum::WeaponData& gun : p.weaponDatas) {
                if (gun.id != cardTypeData.id) continue;
                gun.count += cardTypeData.count;
                owned = true;
                break;
            }
            if (owned) break;
            std::optional<GunData> row = Data::GetGunData(cardTypeData.id);
            if (!row) {
                engine::log::error(engine::log::concat("GameMananger: reward gun ", cardTypeData.id,
                                                       " has no gun row; its ", cardTypeData.count,
                                                       " fragments are dropped"));
                break;
            }
            ClassEnum::WeaponData gun(cardTypeData.id, 1, row->Grade);
            gun.count = cardTypeData.count;
            p.weaponDatas.push_back(gun);
            break;
        }
        case ClassEnum::AwaredType::Equip: {
            auto place = [&](std::size_t cell) {
                p.GridList[cell] = cardTypeData.id;
                if (cell < p.GridLevelList.size()) {
                    p.GridLevelList[cell] = cardTypeData.count;
                } else {
                    engine::log::warning(engine::log::concat("GameMananger: bag cell ", cell,
                                                             " has no level entry; the piece's level is not kept"));
                }
            };
            bool placed = false;
            for (std::size_t cell = 0; cell < p.GridList.size() && !placed; ++cell) {
                if (p.GridList[cell] != 0) continue;
                place(cell);
                placed = true;
            }
            // A full bag: the first lower-tier piece, lowest tiers first, gives way.
            const int newTier = GetIndex(cardTypeData.id) / 6;
            for (int candidate : euqiparray) {
                if (placed) break;
                if (GetIndex(candidate) / 6 >= newTier) continue;
                for (std::size_t cell = 0; cell < p.GridList.size(); ++cell) {
                    if (p.GridList[cell] != candidate) continue;
                    place(cell);
                    placed = true;
                    break;
                }
            }
            break;
        }
        case ClassEnum::AwaredType::Diamond: p.diamond += cardTypeData.count; break;
        case ClassEnum::AwaredType::Gold: p.gold += cardTypeData.count; break;
    }
    if (!isShow) return;
    EventManager::Broadcast<UIButtonEvent::GoldAndDiamond>(false);
    if (isEquip) {
        ShowEquipRed = true;
        EventManager::Broadcast<UIButtonEvent::SetEquipShop>(true);
    }
    if (isweapon) EventManager::Broadcast<UIButtonEvent::ResetWeapon>();
    bool full = true;
    for (int cell : p.GridList) full = full && cell != 0;
    if (full) ShowTips(MyGame::GetStrLanguage(STR::EquipFull));
    EventManager::Broadcast<UIButtonEvent::AddItem>();
}

// ---- Kills -------------------------------------------------------------------------------------

void GameMananger::playSound(DBMusic id) {
    if (Framework.playSound) Framework.playSound(*this, id);
}

void GameMananger::SetHeadCount(bool IsHead) {
    if (IsHead) headCount.headCount += 1;
    headCount.killCount += 1;
    if (std::optional<DBMusic> sound = streakSound(headCount.killCount)) playSound(*sound);
    if (gameType == ClassEnum::GameType::Hero) EventManager::Broadcast<UIButtonEvent::ShowShotAward>();
}

// ---- Box slots ---------------------------------------------------------------------------------

void GameMananger::SynBoxData() {
    if (!playerInfo || !boxobjs) return;
    std::vector<ClassEnum::Box>& slots = playerInfo->boxDatas;
    if (slots.size() < boxobjs->size()) {
        // An older save with fewer slots than the menu shows: the missing slots are added empty,
        // so no running box timer is lost.
        engine::log::warning(engine::log::concat("GameMananger: the save has ", slots.size(), " box slots for ",
                                                 boxobjs->size(), " box widgets; adding empty ones"));
        slots.resize(boxobjs->size());
    }
    const std::string stamp = now().toText();
    for (std::size_t i = 0; i < boxobjs->size(); ++i) {
        const BoxObjBase* widget = (*boxobjs)[i].get();
        if (!widget) continue;  // gone with its menu: the saved slot keeps its last copy
        ClassEnum::Box& slot = slots[i];
        slot.Id = widget->ID;
        slot.index = widget->inedx;
        slot.nowTime = slot.Id != 0 ? stamp : std::string();
        slot.Min = widget->Min;
        slot.SecondsTime = widget->secondsTime;
    }
}

void GameMananger::ClearBox(int index) {
    if (!playerInfo) return;
    for (ClassEnum::Box& slot : playerInfo->boxDatas) {
        if (slot.index != index) continue;
        slot.Min = 0.0f;
        slot.Id = 0;
        slot.index = 0;
        slot.nowTime.clear();
        slot.SecondsTime = 0.0f;
    }
}

// ---- Vibration and deep link -------------------------------------------------------------------

void GameMananger::Vibrate(std::int64_t virbrateTime) {
    if (!androidJavaObject) return;
    androidJavaObject->vibrator().vibrate({0, virbrateTime, 0, 0}, -1);
}

engine::Routine GameMananger::GetDeepLink() {
    co_await engine::waitSeconds(kDeepLinkDelaySeconds);
    _GetDeepLinkCount += 1;
    if (!jc) {
        engine::log::warning("GameMananger: no platform; the deep link is not asked for");
        co_return;
    }
    jc->deepLinks().start(object().name());
}

void GameMananger::ReceiveURI(const std::string& uri) {
    engine::log::info(engine::log::concat("deep link received: ", engine::url::withoutQuery(uri)));
    if (Services.sendDeepLink) Services.sendDeepLink(uri);
}
