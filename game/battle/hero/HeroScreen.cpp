/*
 * Runs the skill pick, the status displays, the revive offer and the exit confirmation of a Hero
 * run. Creation places the panels, caches handles to their parts and subscribes to the gold and
 * hit-point events; the later calls work on those handles. SkillInfo deals the cards, then either
 * opens the pick or starts the level, and levelStarted_ records which side of that start the
 * screen is on. The modal panels animate on unscaled time, and the callbacks that end their
 * closing tweens bring the time scale back to 1. Callbacks that need the screen later reach it
 * through a handle, which is null once the screen is gone.
 */
#include "game/battle/hero/HeroScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "game/battle/body/PlayerMove.h"
#include "game/battle/hero/SkillMananger.h"
#include "game/core/audio/AudioMananger.h"
#include "game/core/data/Data.h"
#include "game/core/data/EnumNames.h"
#include "game/core/events/EventManager.h"
#include "game/core/GameMananger.h"
#include "game/core/resources/Resource.h"
#include "game/core/resources/ResourcesPool.h"

HeroScreen* HeroScreen::instance = nullptr;

namespace {

// The "/11" in showSectionProgress is written out separately, so a new section length has to be
// entered there too.
constexpr int kSectionLevels = 11;

// A missing game manager counts as no Hero run, so a screen created without one places nothing.
bool heroRun() {
    return GameMananger::Instance && GameMananger::Instance->GetGameType() == ClassEnum::GameType::Hero;
}

void clickSound() {
    if (AudioMananger* audio = AudioMananger::Instance()) audio->SoundPlay(DBMusic::Clik, 1.0f, nullptr, 1.0f);
}

// Rounds to the nearest whole number, halves away from zero: 12.5 gives "13". Callers that want
// another rounding apply ceil or trunc first.
std::string whole(float value) { return std::to_string(static_cast<long long>(std::lround(value))); }

template <class T>
engine::Handle<T> part(engine::Transform& root, const char* path) {
    // A missing child and a child without the component end the same way, with one log entry and
    // an empty handle. Users of these handles therefore test get() before they touch the widget.
    engine::Transform* t = root.find(path);
    T* c = t ? t->object().getComponent<T>() : nullptr;
    if (!c) engine::log::error(engine::log::concat("HeroScreen: the Hero panels have no ", path, "; it stays blank"));
    return engine::Handle<T>(c);
}

engine::Object* objectAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.find(path);
    if (!t) engine::log::error(engine::log::concat("HeroScreen: the Hero panels have no ", path));
    return t ? &t->object() : nullptr;
}

void setAlpha(engine::Image* image, float alpha) {
    if (!image) return;
    engine::Color c = image->color();
    c.a = alpha;
    image->setColor(c);
}

}  // namespace

// ---- Lifecycle --------------------------------------------------------------------------------

void HeroScreen::onCreated() {
    // Outside a Hero run instance stays null and placed_ stays false, which makes SkillInfoReset
    // and HeroResetUiShow return at once.
    if (!heroRun()) return;
    instance = this;
    placePanels();
}

void HeroScreen::onDestroyed() {
    EventManager::Removemag(UIButtonEvent::HeroResurrection);
    // Cleared only by the screen that holds it: if another screen has already been created and
    // taken the pointer, destroying this one must not erase it.
    if (instance == this) instance = nullptr;
}

void HeroScreen::placePanels() {
    // The level can still begin without a template: cards stays empty, so SkillInfo takes the path
    // without a pick.
    if (!panels) {
        engine::log::error("HeroScreen: no Hero panels template; the Hero run has no skill pick or revive offer");
        return;
    }
    engine::Object* root = world().instantiate(panels->root(), &transform());
    engine::Transform& r = root->transform();
    skillConObj = objectAt(r, "skillConObj");
    skillButonConObj = objectAt(r, "skillButonConObj");
    ResurrectionPanel = objectAt(r, "ResurrectionPanel");
    HeroExitPanel = objectAt(r, "HeroExitPanel");
    levelsliderCon = r.find("skillConObj/levelsliderCon");
    skillIconCon = r.find("skillConObj/skillIconCon");
    buttoncon = r.find("skillButonConObj/buttoncon");
    heroSliderText = part<engine::Text>(r, "skillConObj/levelsliderCon/Text");
    gorldCountText = part<engine::Text>(r, "skillConObj/Gold/Text");
    bulletcount = part<engine::Text>(r, "skillConObj/Bullet/Text");
    HpText = part<engine::Text>(r, "skillConObj/Hp/Text");
    playerHpSlider = part<engine::Slider>(r, "skillConObj/Hp/Bar");
    playerHpSlider2 = part<engine::Slider>(r, "skillConObj/Hp/Bar2");
    // Children without a slider, such as the text, are skipped, so index 0 is the first slider and
    // not the first child.
    if (engine::Transform* con = levelsliderCon.get())
        for (int i = 0; i < con->childCount(); ++i)
            if (auto* s = con->child(i)->object().getComponent<engine::Slider>()) HeroSlider.emplace_back(s);
    if (engine::Transform* con = buttoncon.get())
        for (int i = 0; i < con->childCount() && i < 3; ++i) {
            engine::Button* b = con->child(i)->object().getComponent<engine::Button>();
            // The handle is stored even when the child has no button. That keeps the positions in
            // cards equal to those in offered and to the index each click handler captures.
            cards.emplace_back(b);
            if (!b) continue;
            const std::size_t card = static_cast<std::size_t>(i);
            engine::Handle<HeroScreen> self(this);
            b->onClick().add([self, card] {
                if (HeroScreen* screen = self.get()) screen->pick(card);
            }, this);
        }
    reviveButton = part<engine::Button>(r, "ResurrectionPanel/Resurrection");
    giveUpButton = part<engine::Button>(r, "ResurrectionPanel/ButtonExit");
    exitButton = part<engine::Button>(r, "HeroExitPanel/ButtonExit");
    cancelButton = part<engine::Button>(r, "HeroExitPanel/ButtonCancel");
    // pickOpen, reviveOpen and exitOpen read the active flag, so the three modals have to start
    // out inactive.
    for (engine::Handle<engine::Object>* modal : {&skillButonConObj, &ResurrectionPanel, &HeroExitPanel})
        if (engine::Object* o = modal->get()) o->setActive(false);
    if (engine::Object* area = skillConObj.get()) area->setActive(true);
    if (engine::Object* status = normalStatus.get()) status->setActive(false);

    // Both pointers are borrowed and kept as long as the screen lives, so the records behind them
    // must stay at the same address for that time.
    heroData = Skill::SkillMananger::GetHero();
    if (GameMananger* game = GameMananger::Instance) gameData = &game->GetGameData();
    EventManager::AddEvent<UIButtonEvent::ShowShotAward>(this, [this] { ResetAward(); });
    EventManager::AddEvent<UIButtonEvent::PlayerHp>(this, [this](float hp, float ratio) { showPlayerHp(hp, ratio); });
    placed_ = true;
}

// ---- The skill step ---------------------------------------------------------------------------

int HeroScreen::LevelPosition(int sceneIndex) {
    // The cast to double matters: for level 12, 12 / 11 gives 1.09, rounded up to section 2, and
    // 12 - 11 * 1 is position 1. Integer division would give section 1 and position 12. Level 11
    // still belongs to section 1, at position 11.
    const double section = std::ceil(static_cast<double>(sceneIndex) / kSectionLevels);
    return sceneIndex - kSectionLevels * (static_cast<int>(section) - 1);
}

// The set-up is parked in start_ because a pick has to come first on some levels. Both paths take
// it out with std::exchange before calling it, so it runs once, and a new one stored during that
// call is not wiped.
void HeroScreen::SkillInfo(std::function<void()> start) {
    start_ = std::move(start);
    levelStarted_ = false;
    SkillInfoReset();
    dealCards();
    const int level = GameMananger::Instance ? GameMananger::Instance->GetSceneIndex() : 1;
    const int p = LevelPosition(level);
    engine::Object* pickPanel = skillButonConObj.get();
    // Level 12 stands at position 1 and offers a pick, level 5 does not. Without the panel or any
    // card the level starts at once, because it would otherwise wait for a click that cannot come.
    if (OffersPick(p) && pickPanel && !cards.empty()) openPick(*pickPanel);
    else startWithoutPick();
    showSectionProgress(p);
}

void HeroScreen::dealCards() {
    // Cards are dealt on levels without a pick as well. Only offered is cleared; idlist is left as
    // it is, so a second deal on the same screen draws from what the first one left.
    offered.clear();
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const ::SkillType skill = GetSKillType();
        offered.push_back(skill);
        // The skill is already recorded at this point, so a missing button leaves offered[i]
        // matched to cards[i].
        engine::Button* b = cards[i].get();
        if (!b) continue;
        // Undoes the lock that pick puts on the cards.
        b->setInteractable(true);
        engine::Transform& card = b->transform();
        if (engine::Transform* icon = card.find("Icon"))
            if (auto* image = icon->object().getComponent<engine::Image>()) {
                if (const Resource* resource = Resource::Get()) image->setSprite(resource->GetSkillSprite(skill));
                // The native size comes from the sprite, so this has to follow the sprite change.
                image->setNativeSize();
            }
        if (engine::Transform* label = card.find("Text"))
            if (auto* text = label->object().getComponent<engine::Text>()) {
                text->setText(std::string(enumName(skill)));
                text->setFontSize(kCardFontSize);
            }
        if (engine::Transform* des = card.find("Des"))
            if (auto* text = des->object().getComponent<engine::Text>()) {
                const ::SkillData* row = Data::GetSkillData(skill);
                // A skill without a data row clears the description, so no text from an earlier
                // deal stays on the card.
                text->setText(row ? row->Des : std::string());
            }
    }
}

void HeroScreen::openPick(engine::Object& pickPanel) {
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Image* dim = pickPanel.getComponent<engine::Image>();
    // Transparency and zero scale are set before the panel becomes active, so it is never drawn at
    // full size ahead of the animation.
    setAlpha(dim, 0.0f);
    pickPanel.transform().setLocalScale(engine::Vector3(0.0f));
    pickPanel.setActive(true);
    if (dim) tweens.fade(*dim, 0.5f, 0.2f).setEase(engine::Ease::InSine).setUnscaled();
    engine::Handle<HeroScreen> self(this);
    tweens.scale(pickPanel.transform(), 1.0f, 0.2f).setEase(engine::Ease::InSine).setUnscaled().onComplete([self] {
        // The level waits for a pick, unless a card was clicked during the scale-in.
        if (HeroScreen* screen = self.get(); screen && !screen->levelStarted_) screen->world().setTimeScale(0.0);
    });
}

// Follows the order pick uses: camera, InfoData, the parked set-up, then the displays. Refreshing
// last lets the counters and icons show what the set-up has left behind.
void HeroScreen::startWithoutPick() {
    if (GameMananger* game = GameMananger::Instance) game->SetPlayerCamearRo(true);
    Skill::SkillMananger::InfoData();
    levelStarted_ = true;
    if (start_) std::exchange(start_, {})();
    SkillInfoReset();
}

void HeroScreen::showSectionProgress(int p) {
    if (engine::Text* t = heroSliderText.get()) t->setText(std::to_string(p) + "/11");
    // Gives the place within a group of three levels, with 3 in place of a zero remainder.
    // Position 7 gives 1, so one slider is full and the other two are emptied; position 9 gives 3
    // and fills all three.
    const int k = p % 3 == 0 ? 3 : p % 3;
    engine::log::chatter(std::to_string(k) + " sec");
    for (int i = 0; i < static_cast<int>(HeroSlider.size()); ++i)
        if (engine::Slider* s = HeroSlider[static_cast<std::size_t>(i)].get()) {
            if (i < k) s->setValue(1.0f);
            else if (p % 3 != 0) s->setValue(0.0f);
        }
}

void HeroScreen::pick(std::size_t card) {
    // A second click on any card (a double click) must not pick again.
    if (levelStarted_ || card >= offered.size()) return;
    for (const auto& b : cards)
        if (engine::Button* button = b.get()) button->setInteractable(false);
    // Set before the closing animation and the set-up, because the end of openPick's scale-in
    // reads it and would otherwise stop time after the card was chosen.
    levelStarted_ = true;
    ++picks;
    if (GameMananger* game = GameMananger::Instance) game->SetPlayerCamearRo(true);
    clickSound();
    // The skill is added before InfoData and the parked set-up, so both run with it already held.
    Skill::SkillMananger::AddState(offered[card]);
    if (engine::Object* pickPanel = skillButonConObj.get()) {
        // The level is set up below while the panel is still shrinking; time resumes when the 0.1
        // s tween ends. If the click came before the scale-in had paused the level, setting the
        // scale to 1 changes nothing.
        engine::Handle<engine::Object> panel(pickPanel);
        engine::Handle<HeroScreen> self(this);
        engine::Tweens::of(world())
            .scale(pickPanel->transform(), 0.0f, 0.1f)
            .setEase(engine::Ease::OutBack)
            .setUnscaled()
            .onComplete([self, panel] {
                if (engine::Object* o = panel.get()) o->setActive(false);
                if (HeroScreen* screen = self.get()) screen->world().setTimeScale(1.0);
            });
    }
    Skill::SkillMananger::InfoData();
    if (start_) std::exchange(start_, {})();
    SkillInfoReset();
}

::SkillType HeroScreen::GetSKillType() {
    if (!idlist) {
        idlist.emplace();
        const bool ownsGold = Skill::SkillMananger::GetSkillobj(::SkillType::Gold) != nullptr;
        // The walk goes by number from Hp to Seckill, so a skill whose value lies outside that
        // range is not offered, and a gap between the two would be cast to a skill that does not
        // exist.
        for (int id = static_cast<int>(::SkillType::Hp); id <= static_cast<int>(::SkillType::Seckill); ++id) {
            const auto skill = static_cast<::SkillType>(id);
            if (skill == ::SkillType::Gold && ownsGold) continue;
            idlist->push_back(skill);
        }
    }
    if (idlist->empty()) {  // more cards than skills: cannot happen with three cards
        engine::log::warning("HeroScreen: no skill left to offer; the card shows Hp");
        return ::SkillType::Hp;
    }
    // The upper bound has to be exclusive, as the result indexes the list directly. Erasing the
    // drawn entry keeps the cards of one deal different from each other.
    const int at = engine::random::range(0, static_cast<int>(idlist->size()));
    const ::SkillType skill = (*idlist)[static_cast<std::size_t>(at)];
    idlist->erase(idlist->begin() + at);
    return skill;
}

// ---- Counters, icons, hit points --------------------------------------------------------------

float HeroScreen::goldFactor() const { return heroData && heroData->Gold == 1.0f ? kGoldSkillFactor : 1.0f; }

float HeroScreen::killGold() const {
    if (!gameData) return 0.0f;
    const float f = goldFactor();
    // With headCount 3 and killCount 5 this is 30 + 50 = 80, or 39 + 65 = 104 with the gold skill.
    // The factor applies only while the record's Gold is exactly 1.
    return f * (static_cast<float>(gameData->headCount) * kGoldPerKill) + f * (static_cast<float>(gameData->killCount) * kGoldPerKill);
}

void HeroScreen::SkillInfoReset() {
    if (!placed_) return;
    if (engine::Text* t = gorldCountText.get()) t->setText(whole(killGold()));
    ResetAward();
    ResetSkillUiShow();
    engine::Transform* icons = skillIconCon.get();
    if (!icons) return;
    const std::vector<ClassEnum::SkillObj>& held = Skill::SkillMananger::GetskillObjs();
    const Resource* resource = Resource::Get();
    // The slots show the held skills in order, without the magazine skill (it has no icon).
    std::size_t shown = 0;
    // Slot and skill are counted separately, because a skipped skill uses no slot. Holding Hp,
    // Bullet and Gold fills slot 0 with Hp and slot 1 with Gold and hides the rest; skills beyond
    // the last slot get no icon.
    for (int i = 0; i < kIconSlots && i < icons->childCount(); ++i) {
        engine::Object& slot = icons->child(i)->object();
        while (shown < held.size() && held[shown].SkillType == ::SkillType::Bullet) ++shown;
        if (shown >= held.size()) {
            slot.setActive(false);
            continue;
        }
        if (auto* image = slot.getComponent<engine::Image>()) {
            if (resource) image->setSprite(resource->GetSkillSprite(held[shown].SkillType));
            image->setNativeSize();
        }
        slot.transform().setLocalScale(engine::Vector3(0.4f));
        slot.setActive(true);
        ++shown;
    }
}

void HeroScreen::ResetAward() {
    engine::Text* text = gorldCountText.get();
    if (!text) return;
    // The running count is ended before the text is read, since the text itself is the starting
    // value of the next count.
    ResetAwardTween.complete();
    // Text that does not begin with a number reads as 0, so the count then starts from zero.
    const float start = static_cast<float>(std::atoll(text->text().c_str()));
    const float sum = std::trunc(killGold());
    engine::Handle<engine::Text> shown(text);
    ResetAwardTween = engine::Tweens::of(world()).value(this, start, sum, 0.2f, [shown](float v) {
        if (engine::Text* t = shown.get()) t->setText(whole(std::trunc(v)));
    });
    // Writes the exact sum at the end, whatever value the last step of the tween produced.
    ResetAwardTween.onComplete([shown, sum] {
        if (engine::Text* t = shown.get()) t->setText(whole(sum));
    });
}

void HeroScreen::ResetSkillUiShow() {
    const ClassEnum::HeroData* run = Skill::SkillMananger::GetHero();
    if (engine::Text* t = bulletcount.get(); t && run) t->setText("x" + std::to_string(run->bulletcount));
}

void HeroScreen::HeroResetUiShow() {
    if (!placed_ || !heroData) return;
    // At a level start the body holds the run's carried hit points, after a revive its maximum.
    const PlayerMove* body = PlayerMove::playerMove;
    // The live body has priority; the run record is used only when there is no body.
    const float hp = body ? body->hp : heroData->CurrentHp;
    const float max = body ? body->m_hp : heroData->maxhp;
    // Rounded up, so a body with 0.4 hit points left shows 1 and not 0.
    if (engine::Text* t = HpText.get()) t->setText(whole(std::ceil(hp)));
    showHp = static_cast<int>(max);
    // 50 of 200 hit points give 0.25. A maximum of zero gives an empty bar instead of a division
    // by zero.
    const float ratio = max > 0.0f ? hp / max : 0.0f;
    engine::Tweens& tweens = engine::Tweens::of(world());
    // Tweens still heading for an older ratio are stopped first, otherwise they would pull the
    // bars against the new ones.
    hpTween_.kill();
    hpTween2_.kill();
    if (engine::Slider* bar = playerHpSlider.get()) {
        engine::Handle<engine::Slider> a(bar), b(playerHpSlider2);
        hpTween_ = tweens.sliderValue(*bar, ratio, 0.5f).onComplete([a, b, ratio] {
            if (engine::Slider* s = a.get()) s->setValue(ratio);
            if (engine::Slider* s = b.get()) s->setValue(ratio);
        });
    }
    if (engine::Slider* bar2 = playerHpSlider2.get()) hpTween2_ = tweens.sliderValue(*bar2, ratio, 0.5f);
}

// The first bar takes the new ratio at once while the second slides there over 0.5 s, which leaves
// the lost part visible for a moment. A negative value is shown as 0.
void HeroScreen::showPlayerHp(float hp, float ratio) {
    if (engine::Text* t = HpText.get()) t->setText(whole(std::ceil(std::max(hp, 0.0f))));
    if (engine::Slider* s = playerHpSlider.get()) s->setValue(ratio);
    hpTween2_.kill();
    if (engine::Slider* s = playerHpSlider2.get()) hpTween2_ = engine::Tweens::of(world()).sliderValue(*s, ratio, 0.5f);
}

// ---- The revive offer -------------------------------------------------------------------------

void HeroScreen::GameResurrection(std::function<void()> close, std::function<void()> resurrection) {
    engine::Object* panel = ResurrectionPanel.get();
    if (!panel) {  // nothing to offer: the player gives up
        if (close) close();
        return;
    }
    ++offers;
    engine::Image* bg = panel->getComponent<engine::Image>();
    setAlpha(bg, 0.0f);
    // Time stops before the offer appears, so its tweens must be unscaled or they would not
    // advance.
    world().setTimeScale(0.0);
    panel->transform().setLocalScale(engine::Vector3(0.0f));
    panel->setActive(true);
    engine::Tweens& tweens = engine::Tweens::of(world());
    if (bg) tweens.fade(*bg, 0.5f, 0.1f).setUnscaled();
    tweens.scale(panel->transform(), 1.0f, 0.1f).setUnscaled();

    // Each offer binds its own handlers only: one click revives once, whatever came before.
    engine::Handle<HeroScreen> self(this);
    if (engine::Button* giveUp = giveUpButton.get()) {
        giveUp->onClick().removeAll();
        giveUp->onClick().add([self, close] {
            HeroScreen* screen = self.get();
            engine::Object* p = screen ? screen->ResurrectionPanel.get() : nullptr;
            if (!p) return;
            clickSound();
            engine::Tweens& t = engine::Tweens::of(screen->world());
            if (engine::Image* image = p->getComponent<engine::Image>()) t.fade(*image, 0.0f, 0.1f).setUnscaled();
            // The loss is reported only after the panel is hidden and time runs again, so close
            // starts with the offer out of the way.
            t.scale(p->transform(), 0.0f, 0.1f).setEase(engine::Ease::OutQuart).setUnscaled().onComplete([self, close] {
                HeroScreen* s = self.get();
                if (!s) return;
                if (engine::Object* o = s->ResurrectionPanel.get()) o->setActive(false);
                s->world().setTimeScale(1.0);
                if (close) close();
            });
        }, this);
    }
    // The listener of an earlier offer holds that offer's callback, so it is dropped before the
    // new one is added.
    EventManager::Removemag(UIButtonEvent::HeroResurrection);
    EventManager::AddEvent<UIButtonEvent::HeroResurrection>(this, [self, resurrection] {
        if (HeroScreen* screen = self.get()) screen->FUHUO(resurrection);
    });
    if (engine::Button* revive = reviveButton.get()) {
        revive->onClick().removeAll();
        // The click only asks for the video and leaves the offer open. The revive itself arrives
        // through the HeroResurrection event, so a video that pays nothing leaves the player with
        // the same choice.
        revive->onClick().add([] {
            clickSound();
            if (GameMananger* game = GameMananger::Instance) game->ShowRewardAd(kHeroReviveAd);
        }, this);
    }
}

// The callback is taken by value, so it remains usable even if removing the listener destroys the
// closure it came from.
void HeroScreen::FUHUO(std::function<void()> resurrection) {
    // The offer's listener goes with the offer: a second reward of the same video revives nothing.
    EventManager::Removemag(UIButtonEvent::HeroResurrection);
    engine::Object* panel = ResurrectionPanel.get();
    // A reward that arrives after the offer has closed does nothing.
    if (!panel || !panel->activeSelf()) return;
    engine::Tweens& tweens = engine::Tweens::of(world());
    if (engine::Image* bg = panel->getComponent<engine::Image>()) tweens.fade(*bg, 0.0f, 0.07f).setUnscaled();
    engine::Handle<HeroScreen> self(this);
    tweens.scale(panel->transform(), 0.0f, 0.1f).setEase(engine::Ease::OutQuart).setUnscaled().onComplete([self, resurrection] {
        HeroScreen* screen = self.get();
        if (!screen) return;
        if (engine::Object* o = screen->ResurrectionPanel.get()) o->setActive(false);
        // The body is revived before ResetEvent runs, because the displays read their hit points
        // from the body.
        if (resurrection) resurrection();
        ++screen->revives;
        screen->ResetEvent();
    });
}

void HeroScreen::ResetEvent() {
    HeroResetUiShow();
    ResetSkillUiShow();
    world().setTimeScale(1.0);
    // A countdown left from an earlier revive is stopped, or it would end the new protection too
    // soon.
    protectionTween_.kill();
    // The tween's value is not used; it serves as a timer whose end clears the body's flag. It is
    // not set to unscaled time, unlike the panel animations.
    protectionTween_ = engine::Tweens::of(world()).value(this, kReviveProtectionSeconds, 0.0f, kReviveProtectionSeconds);
    protectionTween_.onComplete([] {
        if (PlayerMove* body = PlayerMove::playerMove) body->IsResurrectionCd = false;
    });
}

// ---- The exit confirmation --------------------------------------------------------------------

void HeroScreen::OpenHeroExitHitPanel(std::function<void()> action) {
    // Opening does not touch the time scale, so the pause has to come from the caller. Without a
    // panel the run is left directly, by the same choice the leave button makes.
    engine::Object* panel = HeroExitPanel.get();
    if (!panel) {
        engine::log::error("HeroScreen: no exit confirmation; the run is left at once");
        if (action) action();
        else leaveBySceneFlow();
        return;
    }
    panel->transform().setLocalScale(engine::Vector3(0.0f));
    engine::Transform* bgAt = panel->transform().find("Bg");
    engine::Image* bg = bgAt ? bgAt->object().getComponent<engine::Image>() : nullptr;
    setAlpha(bg, 0.0f);
    panel->setActive(true);
    engine::Tweens& tweens = engine::Tweens::of(world());
    if (bg) tweens.fade(*bg, 1.0f, 0.1f).setUnscaled();
    tweens.scale(panel->transform(), 1.0f, 0.1f).setEase(engine::Ease::OutSine).setUnscaled();

    engine::Handle<HeroScreen> self(this);
    if (engine::Button* leave = exitButton.get()) {
        // Earlier handlers are removed on each opening; otherwise one click would also run the
        // actions of previous openings.
        leave->onClick().removeAll();
        leave->onClick().add([self, action] {
            HeroScreen* screen = self.get();
            if (!screen) return;
            clickSound();
            if (GameMananger* game = GameMananger::Instance) game->GetIsGameExit(false);
            if (action) action();
            else screen->leaveBySceneFlow();
        }, this);
    }
    if (engine::Button* cancel = cancelButton.get()) {
        cancel->onClick().removeAll();
        cancel->onClick().add([self] {
            HeroScreen* screen = self.get();
            engine::Object* p = screen ? screen->HeroExitPanel.get() : nullptr;
            if (!p) return;
            clickSound();
            engine::Tweens& t = engine::Tweens::of(screen->world());
            if (engine::Transform* b = p->transform().find("Bg"))
                if (engine::Image* image = b->object().getComponent<engine::Image>()) t.fade(*image, 0.5f, 0.07f).setUnscaled();
            // The settings flag and the time scale are reset only when the panel has shrunk away,
            // so the battle stays paused during the 0.1 s animation.
            t.scale(p->transform(), 0.0f, 0.1f).setUnscaled().onComplete([self] {
                HeroScreen* s = self.get();
                if (!s) return;
                if (engine::Object* o = s->HeroExitPanel.get()) o->setActive(false);
                if (GameMananger* game = GameMananger::Instance) game->IsSetting = false;
                s->world().setTimeScale(1.0);
            });
        }, this);
    }
}

void HeroScreen::leaveBySceneFlow() {
    // The battle is left as the settings panel leaves it: the outcome cleared, time running,
    // every projectile recalled, an interstitial, one stamina point, back to the menu.
    GameMananger* game = GameMananger::Instance;
    // Time and projectiles are restored even without a game manager; the steps after the check
    // need one.
    world().setTimeScale(1.0);
    ResourcesPool::Get(world()).SetBulletParent();
    if (!game) return;
    game->GetIsGameExit(false);
    game->ShowIntersAd();
    game->IsSetting = false;
    game->ReduceTiLi();
    game->Cut();
}

// ---- What the screen shows --------------------------------------------------------------------

bool HeroScreen::pickOpen() const {
    const engine::Object* p = skillButonConObj.get();
    // The panel stays active during its closing animation, so the flag is needed to report the
    // pick as closed from the click onwards.
    return p && p->activeSelf() && !levelStarted_;
}

bool HeroScreen::reviveOpen() const {
    const engine::Object* p = ResurrectionPanel.get();
    // Remains true while the panel shrinks, as it is deactivated only at the end of the tween.
    return p && p->activeSelf();
}

bool HeroScreen::exitOpen() const {
    const engine::Object* p = HeroExitPanel.get();
    return p && p->activeSelf();
}
