// UICon, the status half: creation, start and removal, the buttons, the player's hit points and
// their floating numbers, the overlays, the aim marker, the ammunition and the hard-mode guide.

#include "game/battle/screen/UICon.h"

#include <any>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiSpace.h"
#include "engine/visual/Camera.h"
#include "game/battle/screen/CdTime.h"
#include "game/battle/gun/PlayerCon.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/waves/WaveMnanger.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/data/Data.h"
#include "game/core/data/EquipData.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/resources/Resource.h"
#include "game/core/save/SaveManangr.h"
#include "game/core/data/SceneData.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiMananger.h"

// Null whenever no screen exists, so callers such as TextMove test it before use.
UICon* UICon::instance = nullptr;

namespace {
void playSound(DBMusic id) {
    if (AudioMananger* audio = AudioMananger::Instance()) audio->SoundPlay(id, 1.0f, nullptr, 1.0f);
}
GameMananger* game() { return GameMananger::Instance; }
// Null without a game manager; the callers then treat the scene as having no level row.
const SceneData* levelRow() {
    GameMananger* game = GameMananger::Instance;
    return game ? Data::GetSceneData(game->GetSceneIndex()) : nullptr;
}
void setShown(engine::Handle<engine::Object>& h, bool shown) {
    if (engine::Object* o = h.get()) o->setActive(shown);
}
}  // namespace

// ---- Lifecycle ------------------------------------------------------------------------------------

void UICon::onCreated() {
    instance = this;
    BattleScreen::publish(world(), *this);
    record();
    if (engine::Text* label = enemy_text.get()) {
        const std::string enemy = MyGame::GetStrLanguage(STR::ENEMY);
        // An empty translation leaves the text that the scene already had.
        if (!enemy.empty()) label->setText(enemy);
    }
    // Only direct children are looked at, and this has to come before the level row is read below,
    // which shows the object found here.
    for (const auto& child : object().children())
        if (child->name() == "WaveDes") _specailWaveg_obj = engine::Handle<engine::Object>(child.get());
    // Down by 100 through its anchored position, which the layout places it from.
    if (engine::RectTransform* tips = _TipBg.get(); tips && game() && game()->GetGameType() == ClassEnum::GameType::Hero)
        tips->setAnchoredPosition(tips->anchoredPosition() - engine::Vector2(0.0f, 100.0f));
    PopPanel();
    if (const SceneData* row = levelRow()) {
        // Type One does not hide the object, it just leaves it as the scene has it.
        if (row->Type != ClassEnum::Type::One) setShown(_specailWaveg_obj, true);
        setShown(_GoldWaveTran, row->GameType == ClassEnum::GameNpcType::Gold);
    } else {
        setShown(_GoldWaveTran, false);
    }
}

void UICon::PopPanel() {
    const SceneData* row = levelRow();
    if (!row) return;
    // The briefing is requested for SceneType 1 alone, and time stops only if the panel really
    // came up; otherwise the level would stand still with no panel on screen.
    if (row->SceneType == 1 && OpenLevelBriefing()) {
        briefingOpened = true;
        world().setTimeScale(0.0);
    }
    if (row->GameType == ClassEnum::GameNpcType::One) return;
    Resource* resource = Resource::Get();
    if (engine::Image* bg = _wavehitImage.get(); bg && resource) {
        // Type One has already returned, so whatever is not Helicopter takes the gold picture here
        // and the gold text below.
        const auto& sprite = row->GameType == ClassEnum::GameNpcType::Helicopter ? resource->_wurenjiBg : resource->_goldjiBg;
        if (sprite) bg->setSprite(sprite);
    }
    const bool drones = row->GameType == ClassEnum::GameNpcType::Helicopter;
    // After 1 s the banner slides in, stays 2 s and slides out to the right.
    engine::Tweens::of(world()).value(this, 1.0f, 0.0f, 1.0f).onComplete([this, drones] {
        if (engine::Text* t = _waveHit_Text.get()) {
            std::string s = MyGame::GetStrLanguage(drones ? STR::Wave_UAV : STR::Wave_Gold);
            // An asterisk in the gold text marks a line break: "A*B" is shown as two lines.
            if (!drones)
                for (char& c : s)
                    if (c == '*') c = '\n';
            t->setText(s);
        }
        // The handles are read again inside the callbacks, because seconds pass between the steps
        // and the banner may be gone by then.
        engine::RectTransform* banner = _waveHit_Tran.get();
        if (!banner) return;
        auto& tweens = engine::Tweens::of(world());
        tweens.localMoveX(banner->transform(), 0.0f, 0.3f).setEase(engine::Ease::Linear).onComplete([this] {
            engine::Tweens::of(world()).value(this, 2.0f, 0.0f, 2.0f).onComplete([this] {
                engine::RectTransform* b = _waveHit_Tran.get();
                engine::RectTransform* canvas = rect.get();
                if (!b) return;
                // On a canvas 1280 wide, a banner 400 wide moves to 200 + 640 = 840, which puts
                // the left edge of a centred banner at 640, just past the right side. Without a
                // canvas rectangle, 640 is taken as the half width.
                const float halfScreen = canvas ? canvas->size().x * 0.5f : 640.0f;
                engine::Tweens::of(world())
                    .localMoveX(b->transform(), b->size().x * 0.5f + halfScreen, 0.3f)
                    .setEase(engine::Ease::Linear);
            });
        });
    });
}

// The briefing panel is its own panel (key 26); the screen only asks for it.
bool UICon::OpenLevelBriefing() {
    UiMananger& panels = UiMananger::Get(world());
    panels.OpenUi(ClassEnum::UIType::UISceneDesPanel);
    // Opening gives no answer here, so the panel is looked up afterwards; PopPanel relies on this
    // result before it stops time.
    return panels.GetUibasic(ClassEnum::UIType::UISceneDesPanel) != nullptr;
}

void UICon::onStarted() {
    playSound(DBMusic::GameStart);
    if (UiMananger* panels = UiMananger::Live()) panels->SetCurretnType(ClassEnum::UIType::UICon);
    if (engine::Object* medals = medalShow.get()) {
        for (const auto& child : medals->children()) {
            engine::Image* image = child->getComponent<engine::Image>();
            if (!image) continue;
            // The two medals are told apart by their object names, so renaming them in the scene
            // leaves the matching handle unset.
            if (child->name() == "Gold Medal") headShotImage = engine::Handle<engine::Image>(image);
            if (child->name() == "Silver Medal") notHeadShotImage = engine::Handle<engine::Image>(image);
            child->transform().setLocalEulerAngles(engine::Vector3(0.0f, 90.0f, 0.0f));  // edge-on: unseen
        }
    }
    if (engine::RectTransform* pointer = pointoIamge.get())
        pointToIamge = engine::Handle<engine::Image>(pointer->object().getComponent<engine::Image>());
    // Has to run before the starting hit points are worked out, since it fills hpEquipAdd.
    GetEquipInfo();
    if (const ::PlayerInfo* p = record()) {
        const int talent = p->TalentLevelList.empty() ? 0 : p->TalentLevelList[0];
        // Talent level 5 and an equipment bonus of 0.1 give 1.1 * (1.1 * 100) = 121 hit points.
        const float start = (hpEquipAdd + 1.0f) * ((talent * 0.02f + 1.0f) * 100.0f);
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(start));
        if (engine::Text* t = HpText.get()) t->setText(buf);
        // Taken from the rounded text, so the first floating number is the difference from the
        // value the player has been reading.
        showHp = std::atoi(buf);
    }
    bindButtons();
    EventManager::AddEvent<UIButtonEvent::PlayerHit>(this, [this] { PlayerHit(); });
    EventManager::AddEvent<UIButtonEvent::PlayerHp>(this, [this](float hp, float ratio) { ShowPalyerHp(hp, ratio); });
    EventManager::AddEvent<UIButtonEvent::IsHead>(this, [this](bool head) { TestShowKillMsg(head); });
    EventManager::AddEvent<UIButtonEvent::ShowSniperImage>(this, [this](bool show) { ShowSniperImage(show); });
    EventManager::AddEvent<UIButtonEvent::ShowMoveDamage>(this, [this](int damage) { ShowReduceText(damage); });
    EventManager::AddEvent<UIButtonEvent::ShootInHard>(this, [this](bool down) { ShootInHard(down); });
    EventManager::AddEvent<UIButtonEvent::EnemyCountUiShow>(this, [this](int max, int min) { SetEmemyText(max, min); });
    EventManager::Register(UIButtonEvent::sightBeadBig, this, &UICon::SightBeadBig);
    EventManager::Register(UIButtonEvent::TouchUp, this, &UICon::TouchUp);
    EventManager::Register(UIButtonEvent::touchDown, this, &UICon::TouchDown);
    // Tells onDestroyed that there are listeners to take down; a screen removed before its start
    // has none.
    listening_ = true;
    textMoves.clear();
    // Likewise the gun controller may have loaded its gun before this screen existed.
    if (const PlayerCon* con = PlayerCon::_instance; con && con->Gunbullet > 0) {
        const ::PlayerInfo* p = record();
        const bool heroSecondGun = game() && game()->GetGameType() == ClassEnum::GameType::Hero && p &&
                                   con->_gundata.ID == p->HandB;
        // Two zeros make UpDataBulletCount write "--/--" in place of a count.
        if (heroSecondGun) UpDataBulletCount(0, 0);
        else UpDataBulletCount(con->ShowGunbullet, con->Gunbullet);
    }
    if (CdTime* t = SpinCdTime.get()) t->cd = 3.0f;
    if (CdTime* t = HuoJianTime.get()) t->cd = 5.0f;
    // The wave manager may have announced its first count before this listener existed: ask it.
    if (const WaveMnanger* waves = WaveMnanger::_instance; waves && waves->_MaxenemyCount > 0)
        SetEmemyText(waves->_MaxenemyCount, waves->_enemyCount);
    if (game() && game()->GetIsManual()) {
        const ::PlayerInfo* p = record();
        setShown(HardGuide, p && p->trueWave == 1);
        // The due time is measured from the scene's load and must be stored before startGuideWait,
        // which works out its delay from it.
        _NextTimeShowHardGuide = static_cast<float>(levelSeconds()) + _ShowHardGuideInternal;
        startGuideWait();
        setShown(HardShootArea, true);
    } else {
        setShown(HardShootArea, false);
        setShown(HardGuide, false);
    }
}

void UICon::onDestroyed() {
    if (listening_) {
        for (UIButtonEvent key : {UIButtonEvent::HpShow, UIButtonEvent::PlayerHit, UIButtonEvent::PlayerHp,
                                  UIButtonEvent::IsHead, UIButtonEvent::EnemyCountUiShow, UIButtonEvent::ShowSniperImage,
                                  UIButtonEvent::ShowMoveDamage, UIButtonEvent::ShootInHard, UIButtonEvent::ShowShotAward,
                                  UIButtonEvent::HeroResurrection})
            EventManager::Removemag(key);
        for (UIButtonEvent key : {UIButtonEvent::sightBeadBig, UIButtonEvent::TouchUp, UIButtonEvent::touchDown,
                                  UIButtonEvent::btn_SwappedGunsDown, UIButtonEvent::HeroResurrection})
            EventManager::UnRegisterAll(key);
    }
    // The wait's callback uses this screen, so it must not outlive it.
    guideWait_.kill();
    BattleScreen::withdraw(world(), *this);
    // If another screen has already put itself here, removing this one must not clear that
    // pointer.
    if (instance == this) instance = nullptr;
}

double UICon::levelSeconds() const { return world().time().time - world().time().sceneLoadedAt; }

// ---- Buttons ------------------------------------------------------------------------------------

void UICon::bindButtons() {
    // Reload and swap act as soon as the pointer goes down, while settings waits for a click. A
    // button the scene does not have is skipped.
    if (engine::Object* b = btn_Huandan.get())
        UIEventListener::Get(*b).OnMouseDown.add([this](engine::Object*) { OnReloadButtonDown(); }, this);
    if (engine::Object* b = btn_SwappedGuns.get())
        UIEventListener::Get(*b).OnMouseDown.add([this](engine::Object*) { OnSwapButtonDown(); }, this);
    if (engine::Object* b = setting.get())
        UIEventListener::Get(*b).OnClick.add([this](engine::Object*) { OnSettingButtonClick(); }, this);
    // The fire button's own ShootButton presses and releases the virtual button "Shoot".
}

void UICon::OnReloadButtonDown() {
    // Taps are dropped while the flag is set. FiringRangeKeys sends the reload event itself, so
    // this check does not apply to its key.
    if (_isClickHuanDan) return;
    EventManager::Send(UIButtonEvent::btn_HuandanDown);
}

void UICon::OnSwapButtonDown() {
    // Testing the handle means a list already assigned is used as it is, and one made here is
    // reused by later taps instead of being made again.
    if (!_CutGunPanrl.get()) {
        // The list is its own template; made under this canvas on first use.
        if (engine::AssetResolver* assets = world().assetResolver()) {
            auto asset = assets->resolve(typeid(engine::Template), "Prefabs/CutGunPanel");
            // The cast gives null both for a missing asset and for one of another type, and both
            // end in the warning below.
            if (auto list = std::dynamic_pointer_cast<const engine::Template>(asset)) {
                engine::Object* made = world().instantiate(list->root(), &transform());
                _CutGunPanrl = engine::Handle<engine::Object>(made);
            }
        }
        if (!_CutGunPanrl.get()) {
            engine::log::warning("UICon: the gun switch list is not in this scene");
            return;
        }
    }
    // Being enabled makes CutGunPanel move itself to the front of its siblings, so nothing about
    // drawing order is needed here.
    _CutGunPanrl.get()->setActive(true);
}

void UICon::OnSettingButtonClick() {
    UiMananger::Get(world()).OpenUi(ClassEnum::UIType::UISettingPanel);
}

// ---- Player status --------------------------------------------------------------------------------

::PlayerInfo* UICon::record() {
    // Looks the save record up anew and refreshes the stored pointer. Callers go through this
    // function instead of trusting an older pointer, and have to cope with null.
    playerInfo = saveRecord(world());
    return playerInfo;
}

void UICon::GetEquipInfo() {
    // Starts from zero so that a repeated call does not add the same equipment twice.
    hpEquipAdd = 0.0f;
    const ::PlayerInfo* p = record();
    if (!p) return;
    for (std::size_t i = 0; i < p->EquipList.size(); ++i) {
        const int id = p->EquipList[i];
        if (id < 1 || id > 4) continue;
        const EquipData* row = Data::GetEquipData(id);
        // The two lists are matched by index; an item with no level entry counts as level 0 and
        // adds nothing.
        const int level = i < p->EquipLevelList.size() ? p->EquipLevelList[i] : 0;
        // An Add of 10 at level 5 gives 10 * 5 / 100 = 0.5, which onStarted turns into half as
        // many hit points again. Several items add up before that multiplication.
        if (row) hpEquipAdd += row->Add * static_cast<float>(level) / 100.0f;
    }
}

void UICon::ShowPalyerHp(float hp, float ratio) {
    auto& tweens = engine::Tweens::of(world());
    // The running animation is finished before it is dropped, so the fill read below as the new
    // starting point is that of a settled bar.
    Sequence.complete();
    Sequence.kill();
    engine::Image* bar = playerHpSlider.get();
    engine::Sequence steps = tweens.sequence(this);
    const float from = bar ? bar->fillAmount() : ratio;
    steps.append(tweens.value(this, from, ratio, 0.4f, [this](float v) {
        if (engine::Image* b = playerHpSlider.get()) b->setFillAmount(v);
    }));
    // Copies the first bar's fill and ignores the tween's own value. The second bar therefore
    // keeps the old fill during the first 0.4 s, marking what was lost, and takes the new one when
    // this step runs.
    steps.append(tweens.value(this, 0.0f, 1.0f, 0.4f, [this](float) {
        if (engine::Image* b2 = playerHpSlider2.get())
            if (engine::Image* b = playerHpSlider.get()) b2->setFillAmount(b->fillAmount());
    }));
    // The ratio in the event may be out of date by now, so both bars end on the body's current
    // one.
    steps.appendCallback([this] {
        const PlayerMove* body = PlayerMove::playerMove;
        if (!body) return;
        if (engine::Image* b = playerHpSlider.get()) b->setFillAmount(body->GetHpRo());
        if (engine::Image* b2 = playerHpSlider2.get()) b2->setFillAmount(body->GetHpRo());
    });
    // Lets the bars go on moving when the time scale is 0, as it is during the briefing.
    steps.setUnscaled(true);
    Sequence = steps;
    // Must come before showHp is overwritten. From 100 down to 63.5 the number is 100 - 63 = 37,
    // shown as "-37", the label reads 64 and showHp becomes 63.
    ShowReduceText(showHp - static_cast<int>(hp));
    // Rounded up, so a player with 0.4 hit points left reads 1 and not 0.
    if (engine::Text* t = HpText.get()) t->setText(std::to_string(static_cast<int>(std::ceil(hp))));
    showHp = static_cast<int>(hp);
}

void UICon::ShowReduceText(int damage) {
    engine::Text* number = nullptr;
    // An inactive number is a free one; the fade's end below deactivates it and so gives it back.
    for (const auto& h : MoveTexts)
        if (engine::Text* t = h.get(); t && !t->object().activeSelf()) {
            number = t;
            break;
        }
    // With all numbers busy a new one is cloned and kept, so the pool grows to the largest count
    // shown at once.
    if (!number) {
        engine::Text* model = text_MoveText.get();
        if (!model) return;
        engine::Transform* parent = WordPool.get() ? &WordPool.get()->transform() : &transform();
        engine::Object* made = world().instantiate(model->object(), parent);
        number = made->getComponent<engine::Text>();
        if (!number) return;
        MoveTexts.emplace_back(number);
    }
    // The sign is turned round: 37 damage reads "-37", and a gain of 20 arrives as -20 and reads
    // "20". Zero reads "MISS" and takes the other colour.
    number->setText(damage == 0 ? std::string("MISS") : std::to_string(-damage));
    engine::Color c = damage == 0 ? color_Green : color_Red;
    c.a = 1.0f;
    number->setColor(c);
    engine::Transform& tf = number->object().transform();
    tf.setAsLastSibling();
    // A reused number was left 60 units up by its last run and has to go back to its parent's
    // origin.
    tf.setLocalPosition(engine::Vector3(0.0f));
    number->object().setActive(true);
    auto& tweens = engine::Tweens::of(world());
    // Old tweens on the text and on its transform are stopped before the new ones start; the other
    // way round, the new ones would be killed as well.
    tweens.killAll(number);
    tweens.killAll(&tf);
    // The rise and the fade share the 0.4 s delay and the 1 s length, so both are over 1.4 s after
    // the hit.
    tweens.localMoveY(tf, 60.0f, 1.0f).setEase(engine::Ease::OutQuart).setDelay(0.4f);
    engine::Text* n = number;
    tweens.fade(*number, 0.0f, 1.0f).setDelay(0.4f).onComplete([n] { n->object().setActive(false); });
}

void UICon::PlayerHit() {
    engine::Image* overlay = playerHitImage.get();
    if (!overlay) return;
    // A second hit takes over from the overlay's present alpha. Both stages are kept in this one
    // handle, so the kill reaches whichever is running. Undisturbed, a flash lasts 0.2 + 0.3 + 0.2
    // = 0.7 s.
    playerHitTween.kill();
    auto& tweens = engine::Tweens::of(world());
    playerHitTween = tweens.fade(*overlay, 1.0f, 0.2f).onComplete([this] {
        if (engine::Image* o = playerHitImage.get()) playerHitTween = engine::Tweens::of(world()).fade(*o, 0.0f, 0.2f).setDelay(0.3f);
    });
}

void UICon::ShowHpTip(float alpha) {
    // Stored even when the scene has no tip image, so the requested value can still be read.
    hpTipAlpha = alpha;
    if (engine::Image* tip = _HpzTip_image.get()) tip->setColor(engine::Color(1.0f, 1.0f, 1.0f, alpha));
}

// Hiding sets the images' alpha to 0 and leaves their objects active.
void UICon::ShowSniperImage(bool show) {
    // The scope is drawn by several images (the cross and the dark sides): all of them at once.
    if (engine::Image* scope = image_Sniper.get())
        for (engine::Image* part : scope->object().getComponentsInChildren<engine::Image>(true)) part->setAlpha(show ? 1.0f : 0.0f);
}

void UICon::ShowDeadImage() {
    if (engine::Image* image = deadImage.get()) engine::Tweens::of(world()).fade(*image, 1.0f, 1.0f);
}

void UICon::UpDataBulletCount(int shown, int size) {
    // Both values have to be zero for the dashes: an empty magazine of 30 still reads "0/30".
    bulletText = (shown == 0 && size == 0) ? "--/--" : std::to_string(shown) + "/" + std::to_string(size);
    if (engine::Text* t = tex_BulletCount.get()) t->setText(bulletText);
}

// ---- Aim marker ---------------------------------------------------------------------------------

void UICon::OpenHitNpcSinght(bool hitting) {
    aimMarkerRed = hitting;
    if (engine::Image* bead = sightBeadImage.get()) bead->setColor(hitting ? engine::Color(1.0f, 0.0f, 0.0f, 1.0f) : engine::Color::white());
    // Aiming away also collapses the hit marker, but aiming at an enemy just reddens the bead and
    // does not open the marker.
    if (!hitting) CloseHitNpcSinght();
}

void UICon::CloseHitNpcSinght() {
    hitMarkerShown = false;
    // The marker is hidden by a zero scale while its object stays active, so showing it again
    // means restoring the scale.
    if (engine::Image* marker = _SightHitNpc_image.get()) marker->object().transform().setLocalScale(engine::Vector3(0.0f));
}

void UICon::SightBeadBig(const std::any&) {
    engine::Image* bead = sightBeadImage.get();
    if (!bead) return;
    engine::Transform& tf = bead->object().transform();
    auto& tweens = engine::Tweens::of(world());
    // A kick in two steps, up to 1.6 and back to 1.3. That is also the size TouchUp settles on,
    // while TouchDown draws the bead in to 1.0.
    tweens.scale(tf, 1.6f, 0.1f).onComplete([this] {
        if (engine::Image* b = sightBeadImage.get()) engine::Tweens::of(world()).scale(b->object().transform(), 1.3f, 0.05f);
    });
}

void UICon::TouchUp(const std::any&) {
    if (engine::Image* bead = sightBeadImage.get()) engine::Tweens::of(world()).scale(bead->object().transform(), 1.3f, 0.3f);
}

void UICon::TouchDown(const std::any&) {
    if (engine::Image* bead = sightBeadImage.get()) engine::Tweens::of(world()).scale(bead->object().transform(), 1.0f, 0.3f);
}

// ---- Hard-mode guide ------------------------------------------------------------------------------

void UICon::startGuideWait() {
    // At most one wait runs at a time; a leftover one would show the guide at its old due time.
    guideWait_.kill();
    // Due at 12 s with the level at 9 s, the wait is 3 s. A due time already past gives 0 rather
    // than a negative length.
    const float wait = std::max(0.0f, _NextTimeShowHardGuide - static_cast<float>(levelSeconds()));
    guideWait_ = engine::Tweens::of(world()).value(this, wait, 0.0f, wait).onComplete([this] {
        setShown(HardGuide, true);
        guideWait_ = {};
    });
}

void UICon::ShootInHard(bool isDown) {
    // Pressing and releasing both cancel the wait and hide the guide, but only a release starts a
    // new one, so no guide appears during a long hold. A release at 20 s makes it due at 30 s.
    guideWait_.kill();
    guideWait_ = {};
    if (!isDown) {
        _NextTimeShowHardGuide = static_cast<float>(levelSeconds()) + 10.0f;
        startGuideWait();
    }
    setShown(HardGuide, false);
}

// ---- Projection -----------------------------------------------------------------------------------

const engine::ScreenProjector* UICon::projector() const {
    // A projector set here replaces the main camera, though a camera passed straight to
    // WorldToCanvas comes before both.
    if (testProjector) return testProjector;
    return engine::Camera::main(world());
}

bool UICon::WorldToCanvas(const engine::Vector3& point, engine::Vector2& local, const engine::ScreenProjector* camera) const {
    const engine::ScreenProjector* eye = camera ? camera : projector();
    const engine::RectTransform* canvas = rect.get();
    // Returns with `local` unwritten, so callers must check the result before using it; TextMove
    // then leaves its number where it was.
    if (!eye || !canvas) return false;
    return engine::UiSpace::worldToLocal(*eye, point, *canvas, local);
}
