/*
 * Switches a menu between its gun, talent and armor pages and passes button taps on to the page
 * objects that act on them. Each switch compares the wanted tab with the one the host reports,
 * shows or hides containers to match, and writes the new tab back to the host at the end. The tab
 * toggles and the two open-page bus keys lead into the same two switching functions. Host, save
 * record and game manager are looked up at each use; a missing one skips the step or sends it by a
 * plainer route.
 */
#include "game/menu/armory/ArmoryPages.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameFramework.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiMananger.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"

namespace {

// Gives null for a missing button, child or particle system alike; the handle filled from it is
// then empty, and play() passes over empty handles.
engine::ParticleSystem* effectUnder(const engine::Object* button) {
    if (!button) return nullptr;
    engine::Transform* t = button->transform().find("卖金币");
    return t ? t->object().getComponent<engine::ParticleSystem>() : nullptr;
}

}  // namespace

// ---- Set-up ------------------------------------------------------------------------------------

void ArmoryPages::attach(ArmoryHost& host, engine::Component& hostComponent) {
    host_ = &host;
    hostComponent_ = &hostComponent;
}

// attach comes first because takeTemplate is given equipType(), which is None without a host. The
// widgets are found before wireButtons, which skips a button whose handle is empty. With no save
// store the wave counts as 1, so the list in scrollbar2 is used.
void ArmoryPages::SetUp(ArmoryHost& host, engine::Component& hostComponent) {
    attach(host, hostComponent);
    GetEquipUIItem();
    guns_.takeTemplate(equipType());
    const ::PlayerInfo* p = record();
    ChooseListContent(p ? p->wave : 1);
    wireButtons();
    listenKeys();
    SetScrollPos();
}

void ArmoryPages::GetEquipUIItem() {
    equip_.GetEquipUIItem();
    findUpgradeEffects();
}

void ArmoryPages::findUpgradeEffects() {
    equip_.ArmorDataObjPar = effectUnder(equip_.btn_Armor.get());
    equip_.HelmetDataObjPar = effectUnder(equip_.btn_Helmet.get());
    sizebuttonPar = effectUnder(sizebutton.get());
    damagebuttonPar = effectUnder(damagebutton.get());
}

void ArmoryPages::ChooseListContent(int playerLevel) {
    engine::Transform* second = scrollbar2.get();
    if (!second) return;
    if (playerLevel > 30) {
        second->object().setActive(false);
        return;
    }
    // Climbs from the grid to its parent and grandparent, where the scroll view is expected. A
    // missing link leaves `scroll` null, so one warning covers a grid that is unset, too shallow
    // or placed elsewhere.
    engine::GridLayoutGroup* grid = _weaponMaskGridLayoutGroup.get();
    engine::Transform* viewport = grid ? grid->transform().parent() : nullptr;
    engine::Transform* view = viewport ? viewport->parent() : nullptr;
    engine::ScrollRect* scroll = view ? view->object().getComponent<engine::ScrollRect>() : nullptr;
    if (!scroll) {
        engine::log::warning("armory: no scroll view two levels above the gun list's grid; scrollbar2 is not scrolled");
        return;
    }
    scroll->setContent(engine::RectTransform::of(second->object()));
    scroll->setViewport(second->parent() ? engine::RectTransform::of(second->parent()->object()) : nullptr);
}

void ArmoryPages::wireButtons() {
    // The flag is set before the handles are looked at, so a button still empty on the first call
    // is not wired by a second one.
    if (wired_) return;
    wired_ = true;
    const engine::Handle<ArmoryPages> self(this);
    const auto wire = [this, self](const engine::Handle<engine::Object>& button, auto action) {
        engine::Object* b = button.get();
        if (!b) return;
        const engine::Handle<engine::Object> target(b);
        // The closure holds handles rather than pointers, since the pages or the button may be
        // destroyed before a tap arrives. The canClick test precedes the bounce, so a blocked tap
        // neither animates nor upgrades.
        UIEventListener::Get(*b).OnClick.add(
            [self, target, action](engine::Object*) {
                ArmoryPages* pages = self.get();
                engine::Object* t = target.get();
                if (!pages || !t || !pages->canClick()) return;
                pages->bounce(*t);
                action(*pages);
            },
            this);
    };
    wire(equip_.btn_Helmet, [](ArmoryPages& p) { p.equip().EquipLevelUp(1); });
    wire(equip_.btn_Armor, [](ArmoryPages& p) { p.equip().EquipLevelUp(2); });
    wire(sizebutton, [](ArmoryPages& p) { p.guns().UpgradeAndShow(1); });
    wire(damagebutton, [](ArmoryPages& p) { p.guns().UpgradeAndShow(2); });
}

void ArmoryPages::listenKeys() {
    if (listening_) return;
    listening_ = true;

    EventManager::AddEvent<UIButtonEvent::ResetWeapon>(this, [this] { ResetWeapon(); });
    EventManager::AddEvent<UIButtonEvent::ShowGetPar_Equip>(this, [this] { PlayGetPar(); });
    EventManager::AddEvent<UIButtonEvent::ShowGetPar_Gun>(this, [this] { PlayGetGunPar(); });
    EventManager::AddEvent<UIButtonEvent::OutOpenTalent>(this, [this] { OutOpenTalent(); });
    EventManager::AddEvent<UIButtonEvent::OutOpenEquip>(this, [this] { OutOpenEquip(); });
    EventManager::AddEvent<UIButtonEvent::SetNovWeaponItemShowPOS>(this, [this] { guns_.SetNovWeaponItemShowPOS(); });
}

void ArmoryPages::RemoveEeve() {
    // Removemag gets just the key and no listener, so this test keeps a component that never
    // called listenKeys from dropping a key its hub listens to.
    if (!listening_) return;
    listening_ = false;
    for (UIButtonEvent key : {UIButtonEvent::ResetWeapon, UIButtonEvent::ShowGetPar_Equip, UIButtonEvent::ShowGetPar_Gun,
                              UIButtonEvent::OutOpenTalent, UIButtonEvent::OutOpenEquip,
                              UIButtonEvent::SetNovWeaponItemShowPOS})
        EventManager::Removemag(key);
}

void ArmoryPages::onDestroyed() {
    RemoveEeve();
    host_ = nullptr;
    hostComponent_ = nullptr;
}

// ---- Tabs --------------------------------------------------------------------------------------

void ArmoryPages::OnGunTab(bool on) {
    if (!on) return;
    ShineMove();
    PlayClik();
    LoadEquipData(ClassEnum::EquipType::WeaponA);
}

void ArmoryPages::OnTalentTab(bool on) {
    if (!on) return;
    ShineMove();
    PlayClik();
    OpenTalentPanel();
}

void ArmoryPages::OnArmorTab(bool on) {
    if (!on) return;
    const ::PlayerInfo* p = record();
    // The tip shows while _equipClickHit is false; the flag is read here and left unchanged.
    // Without a save record the tab still opens, with no tip.
    if (p && !p->_equipClickHit) showTip(STR::Hitp);
    PlayClik();
    LoadEquipData(ClassEnum::EquipType::Armor);
}

ClassEnum::EquipType ArmoryPages::equipType() const {
    const ArmoryHost* h = host();
    return h ? h->equipType() : ClassEnum::EquipType::None;
}

// The tab being left matters as much as the wanted one. From Talent to WeaponA the gun container
// is shown, the equipment panel is told to close and the guns are reset. From WeaponA to WeaponB
// the container is already up, so just the page number goes from 1 to 2 and the scroll position is
// set again. Armor to Armor opens nothing a second time.
void ArmoryPages::LoadEquipData(ClassEnum::EquipType type) {
    using ClassEnum::EquipType;
    const EquipType current = equipType();
    if (type == EquipType::Armor) {
        if (current != EquipType::Armor) {
            engine::log::chatter("开启装甲");  // the game's own progress line, at error level
            equip_.ShowEquipInfo(0);
            openPanel(ClassEnum::UIType::UIEquipPanel);
            if (engine::Object* o = WeaponCon.get()) o->setActive(false);
            if (engine::Object* o = TalentCon.get()) o->setActive(false);
            GameMananger* game = GameMananger::Instance;
            if (game && game->ShowEquipRed) {
                game->ShowEquipRed = false;
                if (ArmoryHost* h = host()) h->SetEquipShop(false);
            }
        }
    } else if (current == EquipType::Armor || current == EquipType::Talent || current == EquipType::Home ||
               current == EquipType::None) {
        if (engine::Object* o = WeaponCon.get()) o->setActive(true);
        if (engine::Object* o = TalentCon.get()) o->setActive(false);
        EventManager::Broadcast<UIButtonEvent::OutCloseEquipPanel>();
        guns_.ResetGun();
    }
    if (type == EquipType::WeaponA || type == EquipType::WeaponB) {
        guns_.WhitchWeaponPage = type == EquipType::WeaponA ? 1 : 2;
        SetScrollPos();
    }
    // Written last, so whatever the calls above run still reads the previous tab from equipType().
    if (ArmoryHost* h = host()) h->equipType(type);
}

// The red dot is cleared before the early return, so it goes away even when the talent page is
// already showing. The rows are built before their container is shown.
void ArmoryPages::OpenTalentPanel() {
    GameMananger* game = GameMananger::Instance;
    if (game && game->ShowTalentRed) {
        game->ShowTalentRed = false;
        if (ArmoryHost* h = host()) h->SetTalentShop(false);
    }
    if (equipType() == ClassEnum::EquipType::Talent) return;
    talents_.build();
    if (engine::Object* o = TalentCon.get()) o->setActive(true);
    EventManager::Broadcast<UIButtonEvent::OutCloseEquipPanel>();
    if (engine::Object* o = WeaponCon.get()) o->setActive(false);
    if (ArmoryHost* h = host()) h->equipType(ClassEnum::EquipType::Talent);
}

void ArmoryPages::ShineMove() {
    // shineTween holds just the move, so this ends an earlier run's move but not its fades.
    shineTween.kill();
    engine::Image* shine = ShineImage.get();
    if (!shine) return;
    engine::RectTransform* rect = engine::RectTransform::of(shine->object());
    if (!rect) return;
    auto& tweens = engine::Tweens::of(world());
    tweens.fade(*shine, 1.0f, 0.1f);
    // The shine starts and ends just off the ends of its bar: 540 past the centre of a 1080 bar.
    const engine::RectTransform* bar = rect->parentRect();
    // With a shine 200 wide on a 1080 bar, reach is 100 + 540 = 640 and the image runs from -640
    // to 640. The fade-in takes 0.1 s of the 0.15 s move, and the fade-out starts once the move
    // completes.
    const float reach = rect->size().x * 0.5f + (bar ? bar->size().x * 0.5f : 540.0f);
    engine::Vector3 at = rect->transform().localPosition();
    at.x = -reach;
    rect->transform().setLocalPosition(at);
    const engine::Handle<engine::Image> image(shine);
    shineTween = tweens.localMoveX(rect->transform(), reach, 0.15f).setEase(engine::Ease::Linear).onComplete([image] {
        if (engine::Image* i = image.get()) engine::Tweens::of(i->world()).fade(*i, 0.0f, 0.1f);
    });
}

void ArmoryPages::PlayGetPar() { play(GetPar_Equip); }

void ArmoryPages::PlayGetGunPar() { play(GetPar_Gun); }

void ArmoryPages::OutOpenTalent() {
    ShineMove();
    PlayClik();
    OpenTalentPanel();
}

// Unlike OnArmorTab, this route does not show the Hitp tip.
void ArmoryPages::OutOpenEquip() {
    PlayClik();
    LoadEquipData(ClassEnum::EquipType::Armor);
}

// ---- Shared services ---------------------------------------------------------------------------

::PlayerInfo* ArmoryPages::record() {
    SaveManangr* store = SaveManangr::Get(world());
    if (!store) {
        engine::log::error("armory: no save store; nothing is shown or changed");
        return nullptr;
    }
    return &store->PlayerInfo();
}

// host_ is a bare pointer and cannot tell that its object is gone; hostComponent_ can, so the
// pointer is handed out only while that handle resolves. The two must therefore share a lifetime.
ArmoryHost* ArmoryPages::host() const { return hostComponent_.get() ? host_ : nullptr; }

// Sounds and panels go through the game manager's framework when a manager runs (as every other
// menu call does), else straight to the audio service and the panel manager.
void ArmoryPages::playSound(DBMusic id) {
    if (GameMananger* game = GameMananger::Instance)
        GameFramework::of(world()).playSound(*game, id);
    else
        AudioMananger::GetAudioMananger(world()).SoundPlay(id, 1.0f, nullptr, 1.0f);
}

void ArmoryPages::showTip(STR id) {
    const std::string text = MyGame::GetStrLanguage(id);
    if (GameMananger* game = GameMananger::Instance)
        game->ShowTips(text);
    else
        engine::log::info("armory tip: " + text);
}

void ArmoryPages::openPanel(ClassEnum::UIType type) {
    if (GameMananger* game = GameMananger::Instance)
        GameFramework::of(world()).openPanel(*game, type);
    else
        UiMananger::Get(world()).OpenUi(type);
}

void ArmoryPages::logEvent(const std::string& name) { GameServices::of(world()).logStringEvent(name, ""); }

void ArmoryPages::adjustEvent(AdjustEventType type, const GameServices::Pairs& pairs) {
    GameServices::of(world()).adjustEvent(type, pairs);
}

void ArmoryPages::play(const engine::Handle<engine::ParticleSystem>& effect) {
    if (engine::ParticleSystem* p = effect.get()) p->play();
}

// Takes the price without comparing it with the gold, so the step must have been accepted
// beforehand. The early return keeps the record from paying again after AddGold. Without a
// manager, 500 gold and a price of 200 leave 300 gold and 200 more power; the header is refreshed
// after that so it shows the new sums.
void ArmoryPages::spendGold(int price) {
    if (GameMananger* game = GameMananger::Instance) {
        game->AddGold(-price, 0);
        return;
    }
    if (::PlayerInfo* p = record()) {
        p->gold -= price;
        p->fighting += price;
    }
    if (ArmoryHost* h = host()) {
        h->FreshGold();
        h->FreshFight();
    }
}

bool ArmoryPages::canClick() const {
    const GameMananger* game = GameMananger::Instance;
    return !game || game->CanClick;
}

void ArmoryPages::bounce(engine::Object& button) {
    if (GameMananger* game = GameMananger::Instance) game->ItemDoScale(button);
}
