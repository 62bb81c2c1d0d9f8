/*
 * Runs the menu's main screen from start-up to teardown. Creation restores the time scale and
 * reads the chapter; start-up then finds the widgets, refills the box row from the save, builds
 * the map and only then connects buttons, tabs and bus keys. Clicks, tab changes and keys end in
 * the same small handlers, which open panels, switch pages, or pass the work to the armory, hub
 * and shop hooks. The player record is the shared state behind the header, the box row and most
 * gates. RemoveEeve undoes the wiring and must sync the boxes before it gives up the slots.
 */
#include "game/menu/hub/UiMainPanel.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameMananger.h"
#include "game/core/GameServices.h"
#include "game/core/MyGame.h"
#include "game/core/ShopHooks.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/events/EventManager.h"
#include "game/core/panels/BoxObjBase.h"
#include "game/core/panels/GameStateHelp.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"
#include "game/menu/hub/ArmoryHooks.h"
#include "game/menu/hub/HubPanelHooks.h"
#include "game/menu/hub/HubRules.h"
#include "game/menu/map/StageMapRules.h"

namespace {

// The keys the hub listens to (AddEeve adds one listener each; RemoveEeve drops them all, and
// BuyGuns, which the hub never adds).
constexpr UIButtonEvent kHubKeys[] = {
    UIButtonEvent::FreshMainGold,   UIButtonEvent::FreshMainDiamond, UIButtonEvent::FreshMainFight,
    UIButtonEvent::TiLiCallBack,    UIButtonEvent::PrizeRed,         UIButtonEvent::SignInRed,
    UIButtonEvent::MissionRed,      UIButtonEvent::ParShopRed,       UIButtonEvent::ShowGetPar_Equip,
    UIButtonEvent::ShowGetPar_Gun,  UIButtonEvent::OutOpenTalent,    UIButtonEvent::OutOpenEquip,
    UIButtonEvent::UiMainShowBox,   UIButtonEvent::GoldAndDiamond,   UIButtonEvent::SetEquipShop,
    UIButtonEvent::ResetWeapon,     UIButtonEvent::FreshStoreRed,    UIButtonEvent::UnfoldBox,
    UIButtonEvent::CutTooggle,      UIButtonEvent::XuSetStoreRed,    UIButtonEvent::NextNov,
    UIButtonEvent::SetNovWeaponItemShowPOS, UIButtonEvent::ResetStoreBoxShow, UIButtonEvent::OpenStore,
};

// A handle that resolves to nothing is skipped, so callers need not check whether the scene has
// that widget.
void setShown(const engine::Handle<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.get()) o->setActive(shown);
}

void setText(const engine::Handle<engine::Text>& text, std::string value) {
    if (engine::Text* t = text.get()) t->setText(std::move(value));
}

}  // namespace

// --- Life cycle ----------------------------------------------------------------------------------

void UiMainPanel::onCreated() {
    // The menu comes up running: a video closed without its reward, or an interstitial on the way
    // out of a battle, leaves the time scale at 0 and nothing else restores it.
    world().setTimeScale(1.0);
    if (GameMananger* g = game()) {
        g->SceneInfo(&transform());
        g->Get_IsStopGameActivity(false);  // the battle button accepts taps
    }
    // Read from the save now: the map and the strip need the chapter before the hub's Info runs.
    if (const ::PlayerInfo* p = player()) map_.section = stagemap::chapterOf(p->wave);
}

void UiMainPanel::onStarted() {
    // Widgets and box slots come first because Info already calls hooks that take the hub, such as
    // NextNov and SetScrollPos, and may open panels over it.
    setUpWidgetsAndBoxes();
    Info();
    modes_.GameSortInfo();
    HubPanelHooks::of(world()).ComputeRecoverTime(*this);
    HubPanelHooks::of(world()).ComputeRedPoint(*this);
    UiMananger::Get(world()).AddPanel(UIType, this);
    startLightPulse();
    ShopHooks::of(world()).startMenuBoxes();
    HubPanelHooks::of(world()).LevelPopGunPanel(*this);
    // The flag is cleared once the banner has started, so one newly opened chapter plays it once
    // and a later return to the menu does not.
    if (GameMananger* g = game(); g && g->IsOpenWave) {
        OpenNewWave();
        g->IsOpenWave = false;
    }
    // Both services are looked up when the delay ends, not now, so a subclass added during the
    // wait is the one that gets the call.
    invoke("OpenAirdrops", kAirdropDelaySeconds, [this] {
        ShopHooks::of(world()).startAirdrop();
        HubPanelHooks::of(world()).AddPopWin(*this);
    });
    const ::PlayerInfo* p = player();
    // Without a player record the hand is hidden as well. With one, wave 12 still starts the loop
    // and wave 13 hides the hand.
    if (!p || !hubrules::guideHandShown(p->wave)) setShown(_waveGuide, false);
    else startGuideLoop();
}

void UiMainPanel::onUpdate() { map_.update(); }

void UiMainPanel::setUpWidgetsAndBoxes() {
    ArmoryHooks::of(world()).GetEquipUIItem(*this);
    ArmoryHooks::of(world()).GetEuipCompent(*this, equipType);
    boxObjs.clear();
    if (engine::Transform* row = boxTran.get()) {
        // Stops at four slots or at the row's last child, whichever comes first, so boxObjs can
        // hold fewer than four entries.
        for (int i = 0; i < kBoxSlots && i < row->childCount(); ++i) {
            BoxObjBase* slot = row->child(i)->object().getComponent<BoxObjBase>();
            if (slot) slot->Info(*this);
            // A child without the component still adds an empty handle. This keeps the index in
            // boxObjs equal to the position in the row, which restoreBoxRow and ShowBox depend on.
            boxObjs.emplace_back(slot);
        }
    }
    // The manager receives the row so that its box sync can read the slots; RemoveEeve takes it
    // back with nullopt.
    if (GameMananger* g = game()) g->Getboxobjs(boxObjs);
    restoreBoxRow();
}

void UiMainPanel::restoreBoxRow() {
    ::PlayerInfo* p = player();
    if (!p) return;
    // A save of the first version holds three records for the four slots: the missing one is
    // added empty, so a fourth box has a record to go to.
    if (p->boxDatas.size() < static_cast<std::size_t>(kBoxSlots)) p->boxDatas.resize(kBoxSlots);
    std::vector<int> skipped;
    for (const hubrules::BoxRestore& r : hubrules::boxesToRestore(p->boxDatas, &skipped)) {
        // The rule checks a record against four slots, but the row may have fewer. With three
        // children, a record with index 4 gives slot 3, which is past the end of boxObjs and is
        // passed over.
        if (static_cast<std::size_t>(r.slot) >= boxObjs.size()) continue;
        if (BoxObjBase* slot = boxObjs[static_cast<std::size_t>(r.slot)].get())
            slot->Inatance(r.record.Id, r.record.Min, r.record.index, r.record.SecondsTime, r.record.nowTime);
    }
    // Only indexes outside 1 to 4 get here; empty records are dropped by the rule without being
    // listed.
    for (int index : skipped)
        engine::log::warning(engine::log::concat("UiMainPanel: a saved box names slot ", index,
                                                 ", not one of 1 to 4; it is not restored"));
}

void UiMainPanel::Info() {
    if (GameMananger* g = game()) g->isNewWave(true);
    modes_.RandomIndex();
    AudioMananger& audio = AudioMananger::GetAudioMananger(world());
    bg_ = audio.PlayLoopAudio(DBMusic::UIBg, nullptr, "", 1.0f);
    if (bg_) bg_->play();
    UiMananger::Get(world()).SetCurretnType(ClassEnum::UIType::UiMainPanel);
    // The section is settled before build() lays out the map, and ResetLevel runs only once the
    // map exists.
    map_.GetCection();
    equipType = ClassEnum::EquipType::None;
    map_.build();
    InfoComponent();
    map_.ResetLevel();
    // From here on clicks, tabs and bus keys can reach the hub. The map and the header texts are
    // already in place, so a handler that runs at once finds them filled.
    AddEeve();
    HubPanelHooks::of(world()).NextNov(*this);
    ArmoryHooks::of(world()).SetScrollPos(*this, 0);
    BalanceAwared();
    // The thanks panel, a moment after the hub came up (after the money panel's start).
    invoke("ComputeToShowThanks", kThanksDelaySeconds, [this] {
        // The conditions are read when the delay ends, so a mark given or a flag cleared in the
        // meantime keeps the panel closed.
        GameMananger* g = game();
        const ::PlayerInfo* p = player();
        if (g && p && !p->HaveMark && g->NeedToShowThanks) openPanel(ClassEnum::UIType::UIThanksPanel);
    });
    HubPanelHooks::of(world()).ResetStoreBoxShow(*this);
    // Opens on the first start with wave 5 or higher; wave 4 is still too early. The flag is set
    // in the player record right after, so later starts skip it.
    if (::PlayerInfo* p = player(); p && !p->_ISPopStoreiftBag && p->wave > 4) {
        openPanel(ClassEnum::UIType::UIStoreGiftBags);
        p->_ISPopStoreiftBag = true;
    }
}

void UiMainPanel::InfoComponent() {
    const ::PlayerInfo* p = player();
    // Without a record the texts keep whatever the scene gave them.
    if (!p) return;
    setText(_zhanli, std::to_string(p->fighting));
    setText(tili, std::to_string(p->tili));
    setText(gold, GameStateHelp::INTToK(p->gold));
    setText(Diamond, GameStateHelp::INTToK(p->diamond));
}

// --- Buttons, tabs and keys ----------------------------------------------------------------------

void UiMainPanel::AddEeve() {
    wireButtons();
    wireTabs();
    addKeys();
}

void UiMainPanel::wireButtons() {
    // Adapts an action without arguments to OnClick, which passes the clicked object. The listener
    // sits on the same UIEventListener that MenuDesktopControls::press invokes, so Left, Right and
    // Escape run these actions too.
    const auto onClick = [this](const engine::Handle<engine::Object>& button, auto action) {
        if (engine::Object* o = button.get()) UIEventListener::Get(*o).OnClick.add([action](engine::Object*) { action(); }, this);
    };
    // The rank, online reward and bought-box handlers play the click sound themselves, so their
    // listeners add none.
    onClick(rank, [this] { onRank(); });
    onClick(GetAwared, [this] { wobbleAwared(); });
    onClick(setting, [this] {
        PlayClik();
        Setting();
    });
    onClick(zhuanpan, [this] {
        PrizePanel();
        PlayClik();
    });
    onClick(task, [this] {
        MissionPanel();
        PlayClik();
    });
    onClick(signIn, [this] {
        SignInPanel();
        PlayClik();
    });
    onClick(ADDGlod, [this] {
        FreshGold();
        OpenStore();
        PlayClik();
    });
    onClick(ADDDiamond, [this] {
        FreshDiamond();
        OpenStore();
        PlayClik();
    });
    onClick(ADDTiLi, [this] {
        HubPanelHooks::of(world()).AddTiLi(*this);
        PlayClik();
    });
    onClick(parShop, [this] {
        ParShopPanel();
        PlayClik();
    });
    onClick(btnStore, [this] {
        OpenStore();
        PlayClik();
    });
    onClick(_storeBox, [this] { onBoughtBox(); });
    onClick(cutboxBg, [this] {
        clickSound();
        CutBox(nullptr);
    });
    onClick(L, [this] {
        map_.CutL();
        if (engine::Object* o = L.get()) map_.bounceArrow(*o, false);
    });
    onClick(R, [this] {
        map_.CutR();
        if (engine::Object* o = R.get()) map_.bounceArrow(*o, true);
    });
    // The battle button is wired by modes_ and not through onClick, since its taps come in through
    // UiDraEvent.
    modes_.wireBattleButton();
}

void UiMainPanel::wireTabs() {
    // The handler hears both edges of the toggle, on and off, which is why each tab handler tests
    // `on` itself.
    const auto listen = [this](const engine::Handle<engine::Toggle>& toggle, void (UiMainPanel::*handler)(bool)) {
        if (engine::Toggle* t = toggle.get()) t->onValueChanged().add([this, handler](bool on) { (this->*handler)(on); }, this);
    };
    listen(ToggleHome, &UiMainPanel::onTabHome);
    listen(ToggleweaponA, &UiMainPanel::onTabGuns);
    listen(ToggleweaponB, &UiMainPanel::onTabTalents);
    listen(ToggleArmor, &UiMainPanel::onTabArmor);
    listen(ToggleStore, &UiMainPanel::onTabStore);
}

void UiMainPanel::addKeys() {
    using E = UIButtonEvent;
    // The lambda's parameters follow the key: most keys carry nothing, the red dots carry a bool
    // and MissionRed an int. A key added here also needs an entry in kHubKeys, or RemoveEeve would
    // leave a listener behind that still captures this hub.
    EventManager::AddEvent<E::FreshMainGold>(this, [this] { FreshGold(); });
    EventManager::AddEvent<E::FreshMainDiamond>(this, [this] { FreshDiamond(); });
    EventManager::AddEvent<E::FreshMainFight>(this, [this] { FreshFight(); });
    EventManager::AddEvent<E::TiLiCallBack>(this, [this] { HubPanelHooks::of(world()).TiLiADCallBack(*this); });
    EventManager::AddEvent<E::PrizeRed>(this, [this](bool shown) { HubPanelHooks::of(world()).SetZhuanPanRed(*this, shown); });
    EventManager::AddEvent<E::SignInRed>(this, [this](bool shown) { HubPanelHooks::of(world()).SetSignInRed(*this, shown); });
    EventManager::AddEvent<E::MissionRed>(this, [this](int count) { HubPanelHooks::of(world()).SetMissionRed(*this, count); });
    EventManager::AddEvent<E::ParShopRed>(this, [this](bool shown) { SetParShop(shown); });
    EventManager::AddEvent<E::ShowGetPar_Equip>(this, [this] { ArmoryHooks::of(world()).PlayGetPar(*this); });
    EventManager::AddEvent<E::ShowGetPar_Gun>(this, [this] { ArmoryHooks::of(world()).PlayGetGunPar(*this); });
    EventManager::AddEvent<E::OutOpenTalent>(this, [this] { ArmoryHooks::of(world()).OutOpenTalent(*this); });
    EventManager::AddEvent<E::OutOpenEquip>(this, [this] { ArmoryHooks::of(world()).OutOpenEquip(*this); });
    EventManager::AddEvent<E::UiMainShowBox>(this, [this] { ShowBox(); });
    EventManager::AddEvent<E::GoldAndDiamond>(this, [this](bool istype) { AddGoldAndDiamond(istype); });
    EventManager::AddEvent<E::SetEquipShop>(this, [this](bool shown) { HubPanelHooks::of(world()).SetEquipShop(*this, shown); });
    EventManager::AddEvent<E::ResetWeapon>(this, [this] { ArmoryHooks::of(world()).ResetWeapon(*this); });
    EventManager::AddEvent<E::FreshStoreRed>(this, [this] { HubPanelHooks::of(world()).SetStoreRed(*this); });
    EventManager::AddEvent<E::UnfoldBox>(this, [this] { UnfoldBox(); });
    EventManager::AddEvent<E::CutTooggle>(this, [this] { CutTooggle(); });
    EventManager::AddEvent<E::XuSetStoreRed>(this, [this] { HubPanelHooks::of(world()).XuSetStoreRed(*this); });
    EventManager::AddEvent<E::NextNov>(this, [this] { HubPanelHooks::of(world()).NextNov(*this); });
    EventManager::AddEvent<E::SetNovWeaponItemShowPOS>(this, [this] { ArmoryHooks::of(world()).SetNovWeaponItemShowPOS(*this); });
    EventManager::AddEvent<E::ResetStoreBoxShow>(this, [this] { HubPanelHooks::of(world()).ResetStoreBoxShow(*this); });
    EventManager::AddEvent<E::OpenStore>(this, [this] { OpenStore(); });
}

void UiMainPanel::RemoveEeve() {
    for (UIButtonEvent key : kHubKeys) EventManager::Removemag(key);
    EventManager::Removemag(UIButtonEvent::BuyGuns);
    // Live() may give null when the panel manager is already gone, so the hub only removes itself
    // if there is still a manager to tell.
    if (UiMananger* panels = UiMananger::Live()) panels->RemovePanel(ClassEnum::UIType::UiMainPanel);
    if (GameMananger* g = game()) {
        // Must come before the slots are handed back: the sync reads the box widgets, and after
        // nullopt there would be none to read.
        g->SynBoxData();
        // The slots go with this scene: a later sync (on pause or quit, in the battle) must not
        // read them, nor keep the dead handles.
        g->Getboxobjs(std::nullopt);
    }
}

void UiMainPanel::showPage(const engine::Handle<engine::Object>& page) {
    // Pages are told apart by the address of the handle, not by the object behind it. Pass one of
    // these five members directly; a copy of a handle would match none of them and hide every
    // page.
    for (const engine::Handle<engine::Object>* p : {&homePage, &weaponPage, &talentPage, &armorPage, &storePage})
        setShown(*p, p == &page);
}

void UiMainPanel::onTabHome(bool on) {
    // Turning off needs no work, because the tab that turns on hides the other pages through
    // showPage.
    if (!on) return;
    showPage(homePage);
    EventManager::Broadcast<UIButtonEvent::OutCloseEquipPanel>();
    equipType = ClassEnum::EquipType::Home;
}

void UiMainPanel::onTabGuns(bool on) {
    if (!on) return;
    showPage(weaponPage);
    if (engine::Toggle* t = ToggleweaponA.get()) ArmoryHooks::of(world()).ShineMove(*this, t->object());
    PlayClik();
    // The type goes to the hook as an argument; unlike the home and store tabs, this handler
    // leaves equipType as it was.
    ArmoryHooks::of(world()).LoadEquipData(*this, ClassEnum::EquipType::WeaponA);
}

void UiMainPanel::onTabTalents(bool on) {
    if (!on) return;
    showPage(talentPage);
    if (engine::Toggle* t = ToggleweaponB.get()) ArmoryHooks::of(world()).ShineMove(*this, t->object());
    PlayClik();
    ArmoryHooks::of(world()).OpenTalentPanel(*this);
}

void UiMainPanel::onTabArmor(bool on) {
    if (!on) return;
    showPage(armorPage);
    const ::PlayerInfo* p = player();
    // The tip comes up each time this tab turns on until _equipClickHit is set in the record,
    // which this handler does not do.
    if (GameMananger* g = game(); g && p && !p->_equipClickHit) g->ShowTips(MyGame::GetStrLanguage(STR::Hitp));
    PlayClik();
    ArmoryHooks::of(world()).LoadEquipData(*this, ClassEnum::EquipType::Armor);
}

void UiMainPanel::onTabStore(bool on) {
    // Unlike the other tabs, the store passes on both edges, so the shop also learns that its page
    // was left. This has to stay above the early return.
    ShopHooks::of(world()).showStorePage(on);
    if (!on) return;
    showPage(storePage);
    equipType = ClassEnum::EquipType::Store;
    // The visit is noted before the store's red dot is refreshed, so the hook can take it into
    // account.
    if (::PlayerInfo* p = player()) p->IsCliksStore = true;
    HubPanelHooks::of(world()).XuSetStoreRed(*this);
    OpenStore();
    EventManager::Broadcast<UIButtonEvent::OutCloseEquipPanel>();
}

void UiMainPanel::flip(const engine::Handle<engine::Toggle>& toggle, bool on) {
    engine::Toggle* t = toggle.get();
    if (!t) return;
    // The value changes while the toggle's object is inactive, and the object is then switched
    // back on. It ends up active whatever it was before, so a tab hidden earlier becomes visible
    // through this call.
    t->object().setActive(false);
    t->setIsOn(on);
    t->object().setActive(true);
}

void UiMainPanel::CutStoreToggle() {
    // The store goes on before the guns and home tabs go off. The talents and armor toggles are
    // not touched here.
    flip(ToggleStore, true);
    flip(ToggleweaponA, false);
    flip(ToggleHome, false);
}

void UiMainPanel::CutTooggle() {
    if (engine::Toggle* t = ToggleweaponB.get()) t->setIsOn(false);
    // The armor tab is where this key leads: it is the only toggle set to on, while talents and
    // home are set to off.
    if (engine::Toggle* t = ToggleArmor.get()) t->setIsOn(true);
    if (engine::Toggle* t = ToggleweaponB.get()) t->setIsOn(false);
    if (engine::Toggle* t = ToggleHome.get()) t->setIsOn(false);
    // These two loops change no values, they only cycle the objects. All four go inactive before
    // the first comes back, so none is reactivated while another still waits to be switched off.
    // The store toggle is left out.
    for (const auto* toggle : {&ToggleArmor, &ToggleHome, &ToggleweaponB, &ToggleweaponA})
        if (engine::Toggle* t = toggle->get()) t->object().setActive(false);
    for (const auto* toggle : {&ToggleweaponA, &ToggleweaponB, &ToggleArmor, &ToggleHome})
        if (engine::Toggle* t = toggle->get()) t->object().setActive(true);
}

void UiMainPanel::OpenStore() {
    report("商店入口", AdjustEventType::StoreButton);
    CutStoreToggle();
}

void UiMainPanel::report(const std::string& name, AdjustEventType kind) {
    GameServices& services = GameServices::of(world());
    // Every entry point is counted twice, once as an event under its name and once as an Adjust
    // event under its kind.
    services.logStringEvent(name, "");
    services.adjustEvent(kind, {});
}

void UiMainPanel::onRank() {
    PlayClik();
    GameMananger* g = game();
    // The click sound has already played, so a tap refused by this gate or by the network check is
    // still heard.
    if (!g || !g->CanClick) return;
    if (!g->GteIsNet()) {
        g->ShowTips(MyGame::GetStrLanguage(STR::Tip_CheckNet));
        return;
    }
    if (engine::Object* o = rank.get()) g->ItemDoScale(*o);
    const ::PlayerInfo* p = player();
    // A player who has not edited their data, or has no record, is sent to the data panel first;
    // the ranking opens only after that.
    if (p && p->IsModifyPlayerData) {
        openPanel(ClassEnum::UIType::UiRankPanel);
        GameServices::of(world()).logStringEvent("排行榜入口-排行榜", "");
    } else {
        openPanel(ClassEnum::UIType::UiPlayerDataPanel);
        GameServices::of(world()).logStringEvent("排行榜入口-输入信息", "");
    }
}

void UiMainPanel::wobbleAwared() {
    engine::Object* button = GetAwared.get();
    if (!button) return;
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Transform& t = button->transform();
    // The angles are absolute targets, not steps: the button swings to 13, across to -13, back to
    // 13 and settles at 0. At 0.05 s a turn that takes 0.2 s, and the sound, the report and the
    // panel wait for the end of it.
    const auto turn = [&](float z, engine::Ease ease) {
        return engine::Tween(tweens.localRotate(t, {0.0f, 0.0f, z}, 0.05f).setEase(ease));
    };
    engine::Sequence s = tweens.sequence(&t);
    s.append(turn(13.0f, engine::Ease::OutCubic))
        .append(turn(-13.0f, engine::Ease::OutCubic))
        .append(turn(13.0f, engine::Ease::OutCubic))
        .append(turn(0.0f, engine::defaultEase()))
        .appendCallback([this] {
            PlayClik();
            report("在线奖励入口", AdjustEventType::ClickOnlineRewards);
            openPanel(ClassEnum::UIType::UIOffLinePanel);
        });
}

void UiMainPanel::onBoughtBox() {
    PlayClik();
    ::PlayerInfo* p = player();
    // With a count of 0 or less nothing is dealt, so the decrement below cannot take the count
    // under zero.
    if (!p || p->_purchasingBoxCount <= 0) return;
    // The box is taken only once the card show deals it: without the show it stays bought.
    if (!ShopHooks::of(world()).openCardShow(2, 1)) return;
    --p->_purchasingBoxCount;
    HubPanelHooks::of(world()).ResetStoreBoxShow(*this);
}

void UiMainPanel::Setting() { openPanel(ClassEnum::UIType::UISettingPanel); }

void UiMainPanel::PrizePanel() {
    report("转盘入口", AdjustEventType::PrizeButton);
    openPanel(ClassEnum::UIType::UIPrizePanel);
}

void UiMainPanel::MissionPanel() {
    report("任务入口", AdjustEventType::TaskButton);
    openPanel(ClassEnum::UIType::UITaskPanel);
}

void UiMainPanel::SignInPanel() { openPanel(ClassEnum::UIType::UISignInPanel); }

void UiMainPanel::ParShopPanel() {
    // The dot and its flag go out together on the first visit; with the flag already false the dot
    // is left alone.
    if (GameMananger* g = game(); g && g->ShowParRed) {
        SetParShop(false);
        g->ShowParRed = false;
    }
    openPanel(ClassEnum::UIType::UIParShopPanel);
}

void UiMainPanel::AddGold() {
    // Same steps as the listener on ADDGlod, without the click sound.
    FreshGold();
    OpenStore();
}

void UiMainPanel::AddDiamond() {
    FreshDiamond();
    OpenStore();
}

// --- Header --------------------------------------------------------------------------------------

void UiMainPanel::FreshGold() {
    // Writes the full digits, while InfoComponent and the count-up write the short form of INTToK.
    if (const ::PlayerInfo* p = player()) setText(gold, std::to_string(p->gold));
}

void UiMainPanel::FreshDiamond() {
    if (const ::PlayerInfo* p = player()) setText(Diamond, std::to_string(p->diamond));
}

void UiMainPanel::FreshFight() {
    if (const ::PlayerInfo* p = player()) setText(_zhanli, std::to_string(p->fighting));
}

void UiMainPanel::SetParShop(bool shown) { setShown(ParShopRed, shown); }

void UiMainPanel::AddGoldAndDiamond(bool istype) {
    const ::PlayerInfo* p = player();
    if (!p) return;
    engine::Tweens& tweens = engine::Tweens::of(world());
    // Counts one text from what it shows up to the saved amount. With `istype` true the header
    // texts count, otherwise the store's. For example, a text showing 500 with 800 saved runs
    // evenly from 500 to 800 within kCountUpSeconds.
    const auto countUp = [&](const engine::Handle<engine::Text>& shown, int saved, bool isGold) {
        engine::Text* t = shown.get();
        if (!t) return;
        const int from = static_cast<int>(GameStateHelp::STRTOINT(t->text()));
        // The tween outlives this call, so the running value is held by a shared pointer that the
        // getter and the setter both own; a local variable would be gone by the first step.
        auto value = std::make_shared<int>(from);
        tweens.to(t, [value] { return *value; }, [value, t](const int& v) {
                      *value = v;
                      t->setText(GameStateHelp::INTToK(v));
                  }, saved, kCountUpSeconds)
            .setEase(engine::Ease::Linear)
            .setAutoKill(true)
            .onComplete([this, saved, isGold, t] {
                // Only one of the two texts counted, so the end value is written to both the
                // header and the store. `saved` was taken at the start; a change to the record
                // during the count does not show here.
                const std::string shortForm = GameStateHelp::INTToK(saved);
                t->setText(shortForm);
                setText(isGold ? gold : Diamond, shortForm);
                setText(isGold ? _storeGold_text : _storeDia_text, shortForm);
            });
    };
    countUp(istype ? gold : _storeGold_text, p->gold, true);
    countUp(istype ? Diamond : _storeDia_text, p->diamond, false);
}

// --- Box row -------------------------------------------------------------------------------------

engine::Transform* UiMainPanel::GetAwaredRoot(ClassEnum::AwaredType kind) const {
    // The first entry of that kind wins. The result is null when no entry matches or when its root
    // is gone.
    for (const ClassEnum::AwardRoot& entry : awardRoot)
        if (entry.awaredType == kind) return entry.Root.get();
    return nullptr;
}

void UiMainPanel::CutBox(BoxObjBase* slot) {
    // The old selection is switched off before the new one goes on. In the other order, choosing
    // the box that is already selected would leave it off. With a null slot this only clears the
    // selection.
    if (BoxObjBase* selected = BoxObj.get()) selected->CutBox(false);
    if (slot) slot->CutBox(true);
    BoxObj = engine::Handle<BoxObjBase>(slot);
}

void UiMainPanel::ShowBox() {
    GameMananger* g = game();
    ::PlayerInfo* p = player();
    if (!g || !p) return;
    const int id = g->GetBoxId();
    // An id of 0 means no box is waiting, so there is nothing to place.
    if (id == 0) {
        engine::log::error("宝箱等级错误");
        return;
    }
    std::vector<int> levels;
    for (const auto& slot : boxObjs) levels.push_back(slot.get() ? slot.get()->ID : -1);  // no widget: not free
    // Slot and record are chosen separately and may differ. With slot levels 0, 2, 5, 0 and record
    // ids 2, 5, 0, 0, the box goes to slot 0 and into record 2, which then stores index 1.
    if (const auto place = hubrules::placeForNewBox(levels, p->boxDatas)) {
        // No null check is needed: a missing widget was entered as -1 above, and only a slot with
        // level 0 can be chosen.
        BoxObjBase* slot = boxObjs[static_cast<std::size_t>(place->slot)].get();
        const float minutes = slot->GetOpenTime(id);
        // When every record is taken, place->record is one past the end, and the array grows by
        // that one entry.
        if (static_cast<std::size_t>(place->record) >= p->boxDatas.size()) p->boxDatas.resize(place->record + 1);
        ClassEnum::Box& record = p->boxDatas[static_cast<std::size_t>(place->record)];
        record.Id = id;
        record.Min = minutes;
        record.SecondsTime = 0.0f;
        // The record names the slot it fills, so a sync before the next one can't seat two boxes on
        // one slot.
        record.index = place->slot + 1;
        slot->Inatance(id, minutes, place->slot + 1, 0.0f, "");
    } else {
        engine::log::error("宝箱已满");
    }
    // The waiting id is reset even when the row was full, so the next call does not offer the same
    // box again.
    g->GetBoxId(0);
}

// --- Banner, guide hand, glow --------------------------------------------------------------------

void UiMainPanel::OpenNewWave() {
    engine::RectTransform* banner = _OpenNewWaveTran.get();
    if (!banner) return;
    // The canvas's width in its own units, from the screen and the canvas's scaling (the layout
    // may not have sized the canvas yet on the hub's first frame).
    float canvasWidth = 1920.0f;
    const engine::Input* input = world().findService<engine::Input>();
    if (engine::Transform* canvasT = UiMananger::Get(world()).GetCan(); canvasT && input)
        if (const auto* canvas = canvasT->object().getComponent<engine::Canvas>()) {
            const float scale = canvas->computeScaleFactor(input->screenWidth(), input->screenHeight());
            // Pixels divided by the scale give canvas units: a 960 pixel screen at scale 0.5 is
            // 1920 units wide. A scale of 0 or less keeps the 1920 default and avoids the
            // division.
            if (scale > 0.0f) canvasWidth = static_cast<float>(input->screenWidth()) / scale;
        }
    const hubrules::BannerPath path = hubrules::bannerPath(banner->size().x, canvasWidth);
    engine::Transform& t = banner->transform();
    const engine::Vector3 at = t.localPosition();
    // The banner is moved off the left edge before the first tween. Its y becomes 0 and its z is
    // kept.
    t.setLocalPosition({path.start, 0.0f, at.z});
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Sequence s = tweens.sequence(&t);
    // Slides in for 0.5 s, rests and slides out for 0.5 s. The middle tween only runs a number
    // from 3 to 0, which holds the banner at x 0 for 3 s.
    s.append(tweens.localMoveX(t, 0.0f, 0.5f).setEase(engine::Ease::Linear))
        .append(tweens.value(&t, 3.0f, 0.0f, 3.0f))
        .append(tweens.localMoveX(t, path.end, 0.5f).setEase(engine::defaultEase()));
}

void UiMainPanel::startGuideLoop() {
    engine::Object* hand = _waveGuide.get();
    if (!hand) return;
    engine::Transform& t = hand->transform();
    // Read again at the start of each round, so the hand's place at that moment is the base for
    // the way out and the way back.
    waveguidepo = t.localPosition();
    engine::Tweens& tweens = engine::Tweens::of(world());
    tweens.localMove(t, waveguidepo + engine::Vector3(-33.0f, 33.0f, 0.0f), 0.4f).setEase(engine::Ease::OutCubic);
    // One round lasts about 1 s: 0.4 s out while shrinking to 0.45, a wait of 0.5 s, then 0.1 s
    // back to the base at scale 0.5. The end of the last scale tween starts the next round.
    tweens.scale(t, 0.45f, 0.4f).setEase(engine::Ease::OutCubic).onComplete([this, &tweens, &t] {
        tweens.localMove(t, waveguidepo, 0.1f).setDelay(0.5f);
        tweens.scale(t, 0.5f, 0.1f).setDelay(0.5f).setEase(engine::Ease::Linear).onComplete([this] { startGuideLoop(); });
    });
}

void UiMainPanel::startLightPulse() {
    engine::Object* glow = light_Button.get();
    if (!glow) return;
    // Fades to half opacity in 1.5 s and back in another 1.5 s, without end, since -1 loops
    // forever.
    if (auto* image = glow->getComponent<engine::Image>())
        lightPulse_ = engine::Tweens::of(world()).fade(*image, 0.5f, 1.5f).setEase(engine::Ease::Linear).setLoops(-1, engine::LoopType::Yoyo);
}

// --- The return from a battle --------------------------------------------------------------------

void UiMainPanel::BalanceAwared() {
    GameMananger* g = game();
    const ::PlayerInfo* p = player();
    if (!g || !p) return;
    // Money from the battle takes precedence over the box. The return below leaves the exit flag
    // as it is, so an UnfoldBox key can still open the box later.
    if (g->balanceMoney > 0) {
        invoke("BalanceMoney", kMoneyDelaySeconds, [this] {
            GameMananger* gm = game();
            if (!gm) return;
            // The amount and the reward kind are set before the panel opens, so it can read them
            // as it comes up.
            gm->NeedShowMoney = gm->balanceMoney;
            gm->WhitchRewardShow = 1;
            openPanel(ClassEnum::UIType::UIMoneyPanel);
            AudioMananger::GetAudioMananger(world()).SoundPlay(DBMusic::GetMoney, 1.0f, nullptr, 1.0f);
        });
        return;
    }
    const int wave = p->wave;
    // Only draws of 0 to 5 pass, and never on waves 1 to 3, 10, 20 or 30. Wave 11 can open the
    // box, wave 10 cannot.
    if (g->GetIsGameExit() && engine::random::range(0, 11) <= 5 && wave != 10 && wave != 20 && wave != 30 && wave > 3)
        UnfoldBox();
}

void UiMainPanel::UnfoldBox() {
    GameMananger* g = game();
    if (!g || !g->GetIsGameExit()) return;
    // Cleared before the panel opens, so one exit from a battle opens the box once, whether the
    // call came from BalanceAwared or from the bus key.
    g->GetIsGameExit(false);
    openPanel(ClassEnum::UIType::Box);
}

// --- Helpers -------------------------------------------------------------------------------------

::PlayerInfo* UiMainPanel::player() const {
    ::SaveManangr* store = ::SaveManangr::Get();
    // Callers get the live record and not a copy, so a write such as the bought-box count lands in
    // the save's own data. It is null while no save manager exists.
    return store ? &store->PlayerInfo() : nullptr;
}

// Can be null, which is why callers test it on each use, also inside delayed callbacks.
GameMananger* UiMainPanel::game() const { return GameMananger::Instance; }

void UiMainPanel::clickSound() {
    AudioMananger::GetAudioMananger(world()).SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
}

void UiMainPanel::openPanel(ClassEnum::UIType key) { UiMananger::Get(world()).OpenUi(key); }
