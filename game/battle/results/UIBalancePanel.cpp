/*
 * Turns the outcome of a finished battle into saved counters, a gold amount and a results screen.
 * Creation folds and hides the parts that are shown later and connects the buttons; the start step
 * reads the save and the battle, records the win or loss, and runs a title animation whose last
 * step computes the gold and reveals the buttons. Collecting and the video reward both pay through
 * GetAwared, where one flag lets a single payment through before the scene changes. The amount
 * travels in moneynum: level gold first, full tally later. Delayed callbacks hold handles, so they
 * do nothing once the panel is gone.
 */
#include "game/battle/results/UIBalancePanel.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"
#include "engine/sdk/Platform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "game/core/guns/WeaponDataMnanger.h"
#include "game/battle/results/UIBalancePanelAward.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/BattleHooks.h"
#include "game/core/data/Data.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/GameServices.h"
#include "game/core/MyGame.h"
#include "game/core/resources/ResourceMananger.h"
#include "game/core/data/STR.h"
#include "game/core/save/Currency.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/panels/UiMananger.h"

namespace {

constexpr float kTitlePopScale = 2.0f;
constexpr float kTitlePopSeconds = 0.2f;
constexpr float kTitleSettleSeconds = 0.1f;
constexpr float kTallyOpenSeconds = 0.3f;
constexpr float kButtonGrowSeconds = 0.1f;
constexpr float kCentreSeconds = 0.1f;
constexpr float kAwardPopSeconds = 0.1f;
constexpr float kAwardIconSeconds = 0.3f;
constexpr float kAwardJumpHeight = 10.0f;
constexpr float kAwardPictureSeconds = 0.4f;
constexpr float kAwardCloseSeconds = 0.1f;
// A head shot is counted among the kills as well, so it brings 10 + 20 = 30 gold before the
// factors.
constexpr int kKillGold = 10;
constexpr int kHeadGold = 20;
constexpr int kGoldLevelGold = 60;
// Zero-based index into TalentLevelList, so the list needs at least five entries for this talent
// to count.
constexpr int kGoldTalent = 4;
constexpr int kGoldEquipKind = 4;  // equipment ids 17 to 20
constexpr int kThanksEvery = 12;   // the thanks prompt is flagged on every 12th saved level
constexpr int kRewardGunRow = 8;   // the gun whose fragments reach 5 on levels 50, 70, 90 and 110
constexpr int kRewardGunCount = 5;
constexpr engine::Color kEquipAwardColor{2.0f, 1.0f, 1.0f, 1.0f};
const char* const kStoreUrlSetting = "store.page_url";

// These helpers skip a handle that resolves to null, so a scene without one of the optional parts
// still runs the rest of the screen.
void setActive(const engine::Handle<engine::Object>& object, bool active) {
    if (engine::Object* o = object.get()) o->setActive(active);
}

void setText(const engine::Handle<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.get()) t->setText(value);
}

engine::Transform* transformOf(const engine::Handle<engine::Object>& object) {
    engine::Object* o = object.get();
    return o ? &o->transform() : nullptr;
}

// Serves components such as a particle system or image, whose transform is reached the same way; a
// plain object handle picks the non-template overload above.
template <class C>
engine::Transform* transformOf(const engine::Handle<C>& component) {
    C* c = component.get();
    return c ? &c->transform() : nullptr;
}

// A number as the game's default number text: whole values without decimals ("120"), others
// with the digits a float holds ("22.5").
std::string numberText(float value) {
    char buffer[32];
    // Seven significant digits hide float noise: 15 head shots at factor 1.1 print as 330, not
    // with a tail of stray decimals.
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
    return buffer;
}

// The weapon or equipment picture of a first-time award, or none (the lookups log a miss).
std::shared_ptr<const engine::Sprite> gunPicture(int gunId) {
    const std::optional<::GunData> gun = Data::GetGunData(gunId);
    return gun ? ResourceMananger::GetWeaponIconSprite(gun->gunType) : nullptr;
}

std::shared_ptr<const engine::Sprite> equipPicture(int equipId) {
    const ::EquipData* row = Data::GetEquipData(equipId);
    return row ? ResourceMananger::GetEquipSprites(row->EquipName) : nullptr;
}

}  // namespace

// ---- The arithmetic ------------------------------------------------------------------------------

int UIBalancePanel::TallyGold(const TallyInput& in) {
    // The products are formed in 64 bits and the float result converted with a range check: a
    // hostile talent level or kill count gives the most gold an int holds, not an overflow.
    const int bonus = in.goldLevel ? currency::times(currency::sum(in.kills, in.heads), kGoldLevelGold) : 0;
    // Example without a gold level: 12 kills, 3 heads, factor 1.5, row gold 100, talent level 5,
    // equipment 0.1. Kills give 180 and heads 90, so plain is 370; the talent makes it 388.5, the
    // equipment 427.35, and the result is 427. On a gold level (12 + 3) x 60 = 900 is added
    // afterwards, untouched by any factor, for 1327.
    const float killGold = static_cast<float>(static_cast<std::int64_t>(in.kills) * kKillGold) * in.killFactor;
    const float headGold = static_cast<float>(static_cast<std::int64_t>(in.heads) * kHeadGold) * in.killFactor;
    const float talent = static_cast<float>(in.goldTalent) * 0.01f + 1.0f;
    const float plain = (killGold + static_cast<float>(in.rowGold)) + headGold;
    return currency::sum(bonus, currency::toInt((in.goldEquipAdd + 1.0f) * (plain * talent)));
}

float UIBalancePanel::HeroKillFactor(int goldSkillPercent, int goldSkillCount) {
    // The division is done in float, so small percentages survive: 25 percent taken three times
    // gives 1 + 0.25 x 3 = 1.75. A count of 0 gives 1, which leaves the kill gold unchanged.
    return 1.0f + static_cast<float>(goldSkillPercent) / 100.0f * static_cast<float>(goldSkillCount);
}

// ---- Lifecycle ------------------------------------------------------------------------------------

GameServices& UIBalancePanel::services() const { return GameServices::of(world()); }

::PlayerInfo* UIBalancePanel::record() {
    // Looked up again on each call because the store may have been rebuilt since the last one.
    // After payment it yields null, so callers must handle null and nothing more reaches the save
    // through this path.
    playerInfo = paid_ ? nullptr : saveRecord(world());
    return playerInfo;
}

// Returns the cached level, so it also works without a save, where it stays at 1 and the screen
// behaves as for a new player.
int UIBalancePanel::savedLevel() const { return level_; }

void UIBalancePanel::onCreated() {
    // Read here already, because the choice between one and two buttons below comes before
    // onStarted.
    if (const ::SaveManangr* store = ::SaveManangr::Get()) level_ = store->PlayerInfo().wave;
    if (engine::Transform* t = _infoBgTran.get()) t->setLocalScale({1.0f, 0.0f, 1.0f});
    setActive(_doubleButton, false);
    // Scale 0 is the starting point of the grow animation in TextShow.
    if (engine::Transform* t = transformOf(_doubleButton)) t->setLocalScale(engine::Vector3(0.0f));
    setActive(_GetHomeButotn, false);
    if (engine::Transform* t = _buttonConTran.get()) t->object().setActive(false);
    if (savedLevel() < kDoubleOfferFrom) {
        // No double offer: the collect button takes the middle of the bar.
        setActive(_doublegoldText_con, false);
        // On its anchored position: the container is hidden until the tally, and a hidden rect is
        // placed from its anchored position when it shows.
        engine::Object* collect = _GetHomeButotn.get();
        if (auto* rect = collect ? collect->getComponent<engine::RectTransform>() : nullptr) {
            // Only x is animated: the setter reads the current y on each step, so a change of
            // height during the slide is kept.
            engine::Tweens::of(world()).to(
                rect, [rect] { return rect->anchoredPosition().x; },
                [rect](float x) { rect->setAnchoredPosition({x, rect->anchoredPosition().y}); }, 0.0f, kCentreSeconds);
        }
    }
    AddEeve();
}

void UIBalancePanel::onDestroyed() {
    // Stops the six-second timer of the award pop-up before the base class tears the panel down.
    _awardClosePanel.kill(false);
    UiBasic::onDestroyed();
}

void UIBalancePanel::AddEeve() {
    // The listeners capture this handle instead of the raw pointer, so a click that arrives after
    // the panel is destroyed resolves to null and is ignored.
    const engine::Handle<UIBalancePanel> self(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, void (UIBalancePanel::*action)()) {
        if (engine::Button* b = button.get())
            b->onClick().add([self, action] {
                if (UIBalancePanel* panel = self.get()) (panel->*action)();
            });
    };
    bind(btn_Get, &UIBalancePanel::OnceGet);
    bind(btn_DoubleGet, &UIBalancePanel::ShowBalanceAd);
    if (engine::Button* b = _awardClose_Button.get())
        b->onClick().add([self] {
            if (UIBalancePanel* panel = self.get()) {
                // The timer goes first; otherwise it would still run out later and call ClosePanel
                // a second time.
                panel->_awardClosePanel.kill(false);
                panel->ClosePanel();
            }
        });
    if (engine::Button* b = _skip_button.get())
        b->onClick().add([self] {
            if (UIBalancePanel* panel = self.get()) {
                panel->PlayClik();
                panel->SkipStore();
            }
        });
    // The rewarded video answers through this event, with the multiplier as its argument;
    // ShowBalanceAd itself pays nothing.
    EventManager::AddEvent<UIButtonEvent::BalanceMultiAward>(this, &UIBalancePanel::GetMultiAward);
}

void UIBalancePanel::onStarted() {
    GameMananger* game = GameMananger::Instance;
    ::SaveManangr* store = ::SaveManangr::Get();
    // A true GetFailure() leads to the win path here: countWin, WinPanel and the victory title.
    // Without a game manager the value is false, which gives the defeat look.
    won_ = game && game->GetFailure();
    // 3. (first, so a screen without a battle behind it looks the same) The backgrounds at their
    //    pictures' size.
    for (const engine::Handle<engine::Image>* background : {&Win, &lose}) {
        engine::Image* image = background->get();
        if (!image) continue;
        if (image->sprite()) image->setNativeSize();
        image->transform().setLocalScale(engine::Vector3(kButtonScale));
    }
    if (!game || !store) {
        engine::log::error("UIBalancePanel: no game manager or save; the battle is shown lost and pays nothing");
        setActive(WinPanel, false);
        setActive(LosePanel, true);
        // The title still has to run, since TextShow at its end is what reveals the buttons;
        // without it the player could not leave the screen.
        animateTitle(Failure.get(), 1.0f);
        return;
    }

    // 1. What the screen pays by: the row of the saved level minus one (after winning the newest
    //    normal level, the level just won), whatever scene the battle was played in.
    ::PlayerInfo& p = store->PlayerInfo();
    playerInfo = &p;
    level_ = p.wave;
    sceneData = Data::GetSceneData(p.wave - 1);
    if (!sceneData)
        engine::log::error(engine::log::concat("UIBalancePanel: no level row ", p.wave - 1,
                                               "; the battle pays only its kills"));
    DiffData = Data::GetDiffData(1);
    if (!DiffData) engine::log::error("UIBalancePanel: no difficulty row 1; the difficulty stays as it is");
    // Copied now because the tally runs only after the title animation.
    gameData = game->GetGameData();
    // Has to happen before the tally, which reads goldEquipAdd.
    GetEquipInfo();

    // 2. Battles from level 11 on are counted.
    if (p.wave > kCountedLevelsAbove) currency::add(p._wavecount, 1);
    // 4. The first-time awards of a new player.
    const bool normal = game->GetGameType() == ClassEnum::GameType::Start;
    if (normal && p.wave <= kNewPlayerLevels) NewPlayerAward();
    // 5. The store page is offered from level 10 on.
    if (engine::Button* b = _skip_button.get()) b->object().setActive(p.wave > kStoreButtonAbove);
    // 6., 7.
    const float f = killFactor(*game);
    sendStageEnd(*game);
    // 8., 9.
    if (won_) countWin(*game, p);
    else countLoss(*game, p);
    // 10.
    if (engine::ParticleSystem* effect = ParticleSystem.get()) effect->play();
    // 11. The gun try-out offer of the next normal battle.
    if (normal) {
        game->_TrialWeapon_GameFail = won_;
        if (p.wave > kTryOutCountAbove) WeaponDataMnanger::Get(world()).AddUpWave();
    }
    animateTitle(won_ ? victory.get() : Failure.get(), f);
}

float UIBalancePanel::killFactor(const GameMananger& game) const {
    // Only a Hero run can raise the factor; other modes, and a Hero run without the skill, get 1.
    if (game.GetGameType() != ClassEnum::GameType::Hero) return 1.0f;
    const std::optional<BattleHooks::GoldSkill> skill = BattleHooks::of(world()).heroGoldSkill();
    return skill ? HeroKillFactor(skill->percent, skill->count) : 1.0f;
}

void UIBalancePanel::sendStageEnd(const GameMananger& game) {
    const int chosen = game._isselectWave;
    // Time from the start of the game to this moment, rounded to whole seconds when sent: 61.5
    // becomes 62.
    const double seconds = (engine::wallclock::nowLocal() - game.startgametime).totalSeconds();
    services().adjustEvent(AdjustEventType::stage_end,
                           {{"id", std::to_string(chosen)},
                            {"next_stage_id", std::to_string(won_ ? chosen + 1 : chosen)},
                            {"time", std::to_string(std::llround(seconds))},
                            {"result", won_ ? "3" : "0"}});
}

void UIBalancePanel::countWin(GameMananger& game, ::PlayerInfo& p) {
    AudioMananger::GetAudioMananger(world()).SoundPlay(DBMusic::Victory, 1.0f, nullptr, 1.0f);
    setActive(WinPanel, true);
    setActive(LosePanel, false);
    // Only the level's own gold for now. TextShow takes it as rowGold and replaces it with the
    // full tally; a missing row leaves just the kill gold.
    moneynum = sceneData ? sceneData->Gold : 0;
    switch (game.GetGameType()) {
        case ClassEnum::GameType::Start: currency::add(p.NormalNum, 1); break;
        case ClassEnum::GameType::Hero: currency::add(p.HeroNum, 1); break;
        case ClassEnum::GameType::True: currency::add(p.HardNum, 1); break;
    }
    currency::add(p.CompleteLevelNum, 1);
    // With saved level 24 the flag turns on, with 25 it turns off. Once HaveMark is set, the flag
    // is left as it is.
    if (!p.HaveMark) game.NeedToShowThanks = p.wave % kThanksEvery == 0;
    // The limit is a condition, not a cap: a factor just below it may end above.
    if (DiffData && game.InitDiff < DiffData->ALimit) game.InitDiff += DiffData->Add;
    // A win is reported under the saved level minus one and a loss under the saved level itself:
    // at saved level 8 the names carry 7 and 8.
    services().logMissionPassEvent("关卡" + std::to_string(p.wave - 1), 3);
    GetEquip();
    if (p.wave == 50 || p.wave == 70 || p.wave == 90 || p.wave == 110) {
        // The count is assigned, not added to, so running this again at the same saved level gives
        // 5 and not 10. A save without this gun is left unchanged.
        for (ClassEnum::WeaponData& gun : p.weaponDatas)
            if (gun.id == kRewardGunRow) gun.count = kRewardGunCount;
    }
}

void UIBalancePanel::countLoss(GameMananger& game, ::PlayerInfo& p) {
    AudioMananger::GetAudioMananger(world()).SoundPlay(DBMusic::Failure, 1.0f, nullptr, 1.0f);
    setActive(LosePanel, true);
    setActive(WinPanel, false);
    // A defeat brings no level gold, but the kills and head shots are still paid by the tally.
    moneynum = 0;
    game.GameFail = true;
    if (DiffData) {
        // Here the limit is a true floor, unlike on a win: with a floor of 0.5 and a step of 0.2,
        // 0.6 drops to 0.4 and is lifted back to 0.5. The second test also raises a value that was
        // below the floor before the battle.
        if (game.InitDiff > DiffData->RLimit) game.InitDiff -= DiffData->Reduce;
        if (game.InitDiff <= DiffData->RLimit) game.InitDiff = DiffData->RLimit;
    }
    if (!p.HaveMark) game.NeedToShowThanks = false;
    services().logMissionPassEvent("关卡" + std::to_string(p.wave), 0);
}

void UIBalancePanel::animateTitle(engine::Image* title, float f) {
    const engine::Handle<UIBalancePanel> self(this);
    auto tally = [self, f] {
        if (UIBalancePanel* panel = self.get()) panel->TextShow(f);
    };
    engine::Tweens& tweens = engine::Tweens::of(world());
    if (!title) {
        // Without a title picture the tally runs at once, so the buttons appear in any case.
        tally();
        return;
    }
    engine::Transform& t = title->transform();
    t.setLocalScale(engine::Vector3(0.0f));
    // The steps run one after another: 0.2 s to scale 2, 0.1 s back to 1.44, 0.3 s to unfold the
    // background. The numbers and buttons therefore come 0.6 s after the start.
    engine::Sequence run = tweens.sequence(this);
    run.append(tweens.scale(t, kTitlePopScale, kTitlePopSeconds));
    run.append(tweens.scale(t, kButtonScale, kTitleSettleSeconds));
    if (engine::Transform* bg = _infoBgTran.get()) run.append(tweens.scaleY(*bg, 1.0f, kTallyOpenSeconds));
    run.appendCallback(tally);
}

// ---- The tally ------------------------------------------------------------------------------------

void UIBalancePanel::TextShow(float count) {
    if (engine::Transform* t = _buttonConTran.get()) t->object().setActive(true);
    const int kills = gameData.killCount;
    const int heads = gameData.headCount;
    setText(text_Kill, std::to_string(kills));
    setText(text_Head, std::to_string(heads));
    // The two partial amounts carry only the Hero factor. Talent, equipment, level gold and the
    // gold-level bonus enter the total alone, so these lines need not add up to it.
    setText(text_AddKillMoney, "+ " + numberText(static_cast<float>(kills * kKillGold) * count));
    setText(text_AddHeadMoney, "+ " + numberText(static_cast<float>(heads * kHeadGold) * count));
    if (::PlayerInfo* p = record()) {
        currency::add(p->HeadShotNum, heads);
        TallyInput in;
        in.kills = kills;
        in.heads = heads;
        in.killFactor = count;
        in.rowGold = moneynum;
        in.goldLevel = sceneData && sceneData->GameType == ClassEnum::GameNpcType::Gold;
        // The size test covers a save whose talent list is too short; such a talent counts as
        // level 0, a factor of 1.
        in.goldTalent = kGoldTalent < static_cast<int>(p->TalentLevelList.size()) ? p->TalentLevelList[kGoldTalent] : 0;
        in.goldEquipAdd = goldEquipAdd;
        moneynum = TallyGold(in);
    }
    // Shows what the double offer would pay; moneynum itself stays undoubled, because GetAwared
    // applies the multiplier.
    setText(text_Money, std::to_string(currency::times(moneynum, 2)));
    setText(text_VirMoney, std::to_string(moneynum));

    engine::Tweens& tweens = engine::Tweens::of(world());
    setActive(_doubleButton, true);
    setActive(_GetHomeButotn, true);
    if (engine::Transform* t = transformOf(_GetHomeButotn)) tweens.scale(*t, kButtonScale, kButtonGrowSeconds);
    // Uses the same limit as onCreated, where the collect button was moved to the middle; the two
    // tests must agree or the bar would show a gap or an overlap.
    if (savedLevel() < kDoubleOfferFrom) {
        setActive(_doubleButton, false);
    } else if (engine::Transform* t = transformOf(_doubleButton)) {
        tweens.scale(*t, kButtonScale, kButtonGrowSeconds);
    }
}

// ---- Collecting -----------------------------------------------------------------------------------

void UIBalancePanel::OnceGet() {
    if (paid_) return;  // the screen is already on its way to the menu
    PlayClik();
    GameMananger* game = GameMananger::Instance;
    // Collecting needs no network: only the interstitial does, and it is skipped offline.
    if (game && game->ComputeNetwork() && savedLevel() > kInterstitialAbove) game->ShowIntersAd();
    GetAwared(1);
    leave();
}

void UIBalancePanel::ShowBalanceAd() {
    if (paid_) return;
    PlayClik();
    GameMananger* game = GameMananger::Instance;
    if (!game) {
        engine::log::error("UIBalancePanel: no game manager; no video can be asked for");
        return;
    }
    const bool ready = services().videoReady();
    // Three cases: a ready video with a network is shown, a ready one without a network gives the
    // network tip, and no ready video gives the other tip whatever the network. The screen stays
    // unpaid meanwhile, so plain collecting remains possible.
    if (ready && game->ComputeNetwork()) game->ShowRewardAd(kBalancePurpose);
    else if (ready) game->ShowTips(MyGame::GetStrLanguage(STR::Tip_CheckNet));
    else game->ShowTips(MyGame::GetStrLanguage(STR::Ad_Hit));
}

void UIBalancePanel::GetMultiAward(int times) {
    // Reached when the player collected before the reward arrived; the first payment stands.
    if (paid_) {
        engine::log::warning("UIBalancePanel: a video reward after the gold was paid; nothing more is paid");
        return;
    }
    GetAwared(times);
    leave();
}

bool UIBalancePanel::GetAwared(int coefficient) {
    if (paid_) return false;
    ::PlayerInfo* p = record();
    // Set only after record() has been called, since record() returns null once this flag is true
    // and the gold would not reach the save.
    paid_ = true;
    const int gold = currency::times(moneynum, coefficient);
    // Hands the paid amount on to the next scene, even when there is no save to book it in. With
    // moneynum 427 and coefficient 2 it is 854.
    if (GameMananger* game = GameMananger::Instance) game->balanceMoney = gold;
    if (p) currency::add(p->gold, gold);
    // The battle's data is dropped after payment, so nothing later works on an old record or row.
    playerInfo = nullptr;
    sceneData = nullptr;
    gameData = ClassEnum::GameData{};
    return true;
}

void UIBalancePanel::leave() { UiMananger::Get(world()).CutScene("StartScene"); }

void UIBalancePanel::SkipStore() {
    // Reported before the address is looked up, so the visit counts even if no page can be opened.
    services().promote();
    const auto* app = world().findService<engine::AppContext>();
    const std::string url = app ? app->settings.getString(kStoreUrlSetting) : std::string();
    if (url.empty()) {
        engine::log::info("UIBalancePanel: no store page address (store.page_url); nothing is opened");
        return;
    }
    auto* platform = world().findService<engine::Platform>();
    if (!platform) {
        engine::log::warning("UIBalancePanel: no platform to open the store page with");
        return;
    }
    platform->links().openUrl(url);
}

// ---- Equipment ------------------------------------------------------------------------------------

void UIBalancePanel::GetEquipInfo() {
    const ::PlayerInfo* p = record();
    // Without a record the bonus is 0, which makes the equipment factor in TallyGold exactly 1.
    goldEquipAdd = p ? WeaponDataMnanger::EquipSum(*p, kGoldEquipKind) : 0.0f;
}

void UIBalancePanel::GetEquip() {
    engine::Object* holder = EquipInfo.get();
    if (!holder) return;
    engine::Transform& t = holder->transform();
    // Stops at the shorter of the slot array and the child list, so a holder with fewer or more
    // than three children stays within both. The slots found are remembered and hidden.
    for (int i = 0; i < static_cast<int>(EquipList.size()) && i < t.childCount(); ++i) {
        engine::Object& slot = t.child(i)->object();
        EquipList[static_cast<std::size_t>(i)] = engine::Handle<engine::Object>(&slot);
        slot.setActive(false);
    }
}

// ---- The first-time award -------------------------------------------------------------------------

void UIBalancePanel::NewPlayerAward() {
    GameMananger* game = GameMananger::Instance;
    ::PlayerInfo* p = record();
    if (!game || !p) return;
    const std::optional<balanceaward::Grant> grant =
        balanceaward::grantNewPlayerAward(*p, game->GetSceneIndex(), won_, Data::GetSetnewPlayerWaveAwards());
    // No grant means no award applies; the pop-up is then left untouched.
    if (!grant) return;
    // A box needs this extra step with the game manager; the other awards go straight to the
    // pop-up.
    if (grant->award == balanceaward::Award::Box) game->GetnewAwardID(grant->awardId);
    showNewPlayerAward(*grant);
}

void UIBalancePanel::showNewPlayerAward(const balanceaward::Grant& grant) {
    engine::Object* popUp = _newPlayerAwardCon.get();
    engine::Transform* icon = _iconCon.get();
    engine::Image* picture = _awardIocn.get();
    if (popUp) {
        // Shown at scale 0, so it is active for the animation but not visible until it grows. Icon
        // and picture start at 0 too, because they grow in later stages.
        popUp->setActive(true);
        popUp->transform().setLocalScale(engine::Vector3(0.0f));
    }
    if (icon) icon->setLocalScale(engine::Vector3(0.0f));
    if (picture) picture->transform().setLocalScale(engine::Vector3(0.0f));

    float pictureScale = 1.0f;
    std::shared_ptr<const engine::Sprite> sprite;
    switch (grant.award) {
        case balanceaward::Award::Gun:
            setText(_awardDes, MyGame::GetStrLanguage(STR::new_Weapon));
            sprite = gunPicture(grant.awardId);
            pictureScale = 1.2f;
            break;
        case balanceaward::Award::Box:
            setText(_awardDes, MyGame::GetStrLanguage(STR::new_Box));
            sprite = _mianBox;
            pictureScale = 1.5f;
            break;
        case balanceaward::Award::Equip:
            setText(_awardDes, MyGame::GetStrLanguage(STR::new_Equip));
            if (engine::Text* t = _awardDes.get()) t->setColor(kEquipAwardColor);
            sprite = equipPicture(grant.awardId);
            pictureScale = 3.0f;
            break;
        case balanceaward::Award::None: break;
    }
    // If no sprite was found, the picture keeps the one it has and the animation still runs.
    if (picture && sprite) {
        picture->setSprite(sprite);
        // Must follow setSprite, as the size is taken from the sprite now assigned; pictureScale
        // then enlarges that size.
        picture->setNativeSize();
    }
    animateNewPlayerAward(pictureScale);
}

void UIBalancePanel::animateNewPlayerAward(float pictureScale) {
    engine::Object* popUp = _newPlayerAwardCon.get();
    engine::Tweens& tweens = engine::Tweens::of(world());
    const engine::Handle<UIBalancePanel> self(this);
    if (popUp) {
        // Nested stages: the pop-up grows for 0.1 s, then the icon for 0.3 s, then the picture for
        // 0.4 s, so all is in place after about 0.8 s. Each callback resolves the handle again, as
        // the panel may vanish between stages.
        tweens.scale(popUp->transform(), 1.0f, kAwardPopSeconds).onComplete([self, pictureScale] {
            UIBalancePanel* panel = self.get();
            if (!panel) return;
            engine::Tweens& tw = engine::Tweens::of(panel->world());
            if (engine::ParticleSystem* shine = panel->_getnewAwaredEffects.get()) {
                shine->object().setActive(true);
                shine->play();
            }
            if (engine::Transform* icon = panel->_iconCon.get()) {
                tw.scale(*icon, 1.0f, kAwardIconSeconds).onComplete([self, pictureScale] {
                    UIBalancePanel* p = self.get();
                    engine::Image* image = p ? p->_awardIocn.get() : nullptr;
                    if (image) engine::Tweens::of(p->world()).scale(image->transform(), pictureScale, kAwardPictureSeconds);
                });
                // Runs alongside the icon's growth and lasts as long, so the icon hops once and
                // lands at local position zero when it reaches full size.
                tw.localJump(*icon, engine::Vector3(0.0f), kAwardJumpHeight, 1, kAwardIconSeconds);
            }
            // The 0-to-1 value is not used; the tween serves as a delay. It starts once the pop-up
            // has grown, so the pop-up closes by itself about 6.1 s after it appeared.
            panel->_awardClosePanel = tw.value(panel, 0.0f, 1.0f, kAwardSeconds)
                                          .setEase(engine::Ease::Linear)
                                          .onComplete([self] {
                                              if (UIBalancePanel* p = self.get()) p->ClosePanel();
                                          });
        });
    }
}

void UIBalancePanel::ClosePanel() {
    // The shine is switched off at once, while the pop-up folds to zero height in 0.1 s. The
    // pop-up object stays active, only flattened.
    if (engine::ParticleSystem* shine = _getnewAwaredEffects.get()) shine->object().setActive(false);
    if (engine::Object* popUp = _newPlayerAwardCon.get())
        engine::Tweens::of(world()).scaleY(popUp->transform(), 0.0f, kAwardCloseSeconds);
}
