/*
 * Draws one chapter of the current mode on a fixed set of level nodes and keeps track of the node
 * the player picked. build binds the node widgets once, GetCection takes the chapter from the
 * save, and ResetLevel redraws arrows, title and nodes for the chapter in section. The nodes are
 * reused from chapter to chapter, so LevelDataReset writes into each one the level it stands for,
 * and taps rely on that value. A tap on a reachable node moves the pick and tells the game manager
 * whether the battle counts as new progress.
 */
#include "game/menu/map/StageMap.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/loop/AppContext.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/GameMananger.h"
#include "game/core/MyGame.h"
#include "game/core/data/Data.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/resources/Resource.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/hub/UiMainPanel.h"
#include "game/menu/map/MenuSprites.h"
#include "game/menu/map/SeleLevel.h"
#include "game/menu/map/StageMapRules.h"
#include "game/menu/map/WaveRecommend.h"

namespace {

// A missing child and a child without the component both give an empty handle, so an incomplete
// node is skipped by the later get() checks.
template <class C>
engine::Handle<C> childComponent(engine::Transform& anchor, std::string_view path) {
    engine::Transform* t = anchor.find(path);
    return engine::Handle<C>(t ? t->object().getComponent<C>() : nullptr);
}

void setShown(engine::Object* o, bool shown) {
    if (o) o->setActive(shown);
}

}  // namespace

engine::World& StageMap::world() const { return hub_.world(); }

// Falls back to Start when there is no game manager, so the map then follows the wave field of the
// save.
ClassEnum::GameType StageMap::mode() const {
    const GameMananger* g = hub_.game();
    return g ? g->GetGameType() : ClassEnum::GameType::Start;
}

void StageMap::build() {
    engine::Transform* con = hub_.levelCon.get();
    // The flag is set only once levelCon exists, so a call made without it can be repeated. A
    // second full pass would add another highlight and another tap listener to each node.
    if (!con || built) return;
    built = true;
    const Resource* resource = Resource::Get();
    for (int i = 0; i < kNodes; ++i) {
        // Anchors are named from 1 while the array counts from 0: i = 0 binds anchor "1".
        engine::Transform* anchor = con->find(std::to_string(i + 1));
        ClassEnum::LevelComponet& n = levelArray[static_cast<std::size_t>(i)];
        if (!anchor) {
            engine::log::warning(engine::log::concat("StageMap: levelCon has no anchor \"", i + 1, "\"; node skipped"));
            continue;
        }
        // Without this prefab the nodes have no highlight, but picking still works, because
        // CutLevel keeps the index and level apart from the highlight object.
        if (resource && resource->seleLevelPrefab) {
            engine::Object* highlight = world().instantiate(resource->seleLevelPrefab->root(), anchor);
            highlight->transform().setLocalPosition({0.0f, 0.0f, 0.0f});
            highlight->transform().setLocalScale({1.0f, 1.0f, 1.0f});
            n.seleLevel = engine::Handle<SeleLevel>(highlight->getComponent<SeleLevel>());
            highlight->transform().setAsFirstSibling();  // under the node's icon and number
            highlight->setActive(false);
        }
        n.online = childComponent<engine::Image>(*anchor, "onLine");
        n.icon = childComponent<engine::Image>(*anchor, "Icon");
        n.zuihou = childComponent<engine::Image>(*anchor, "Image");
        n.num = childComponent<engine::Text>(*anchor, "Di/Num");
        n.Special = childComponent<engine::Image>(*anchor, "Special");
        if (engine::Transform* di = anchor->find("Di")) n.di = engine::Handle<engine::Object>(&di->object());
        if (engine::Transform* select = anchor->find("Select")) {
            n.select = engine::Handle<engine::Object>(&select->object());
            select->object().setActive(true);
            n.scale = childComponent<engine::Image>(*select, "Scale");
            n.bg = childComponent<engine::Image>(*select, "Bg");
            n.rotate = childComponent<engine::Image>(*select, "Rotate");
            n.target = childComponent<engine::Image>(*select, "Target");
            // Stays hidden until LevelDataReset finds that this node holds the current level.
            select->object().setActive(false);
        }
        // The listener captures the node index and not a level, because the level behind a node
        // changes with the chapter; tapNode reads it at the moment of the tap.
        if (engine::Image* icon = n.icon.get())
            UIEventListener::Get(icon->object()).OnClick.add([this, i](engine::Object*) { tapNode(i); }, &hub_);
        // Redraws change only this image's sprite and not its active state, so the first node's
        // line stays hidden.
        if (i == 0)
            if (engine::Image* line = n.online.get()) line->object().setActive(false);
    }
}

// Sets the shown chapter and the highest one together, so the view returns to the chapter of the
// mode's progress even if the player had paged back. Without a save both keep their values.
void StageMap::GetCection() {
    const ::PlayerInfo* p = hub_.player();
    if (!p) return;
    switch (mode()) {
        case ClassEnum::GameType::Start: maxSection = section = stagemap::chapterOf(p->wave); break;
        case ClassEnum::GameType::True: maxSection = section = stagemap::chapterOf(p->trueWave); break;
        case ClassEnum::GameType::Hero: maxSection = section = stagemap::chapterOf(p->herowave); break;
    }
}

int StageMap::GetWave() const {
    const ::PlayerInfo* p = hub_.player();
    if (!p) return 0;
    switch (mode()) {
        case ClassEnum::GameType::Start: return p->wave;
        case ClassEnum::GameType::True: return p->trueWave;
        case ClassEnum::GameType::Hero: break;
    }
    // Hero progress is not reported here. With 0, each node whose level is above 0 counts as not
    // yet reached, and tapNode refuses it.
    return 0;
}

// Redraws everything that depends on section, so section must be set before the call. The progress
// is read once and handed to each node, so all of them are judged against the same value.
void StageMap::ResetLevel() {
    hub_.modes().VerifyTrueIdOpen();
    HeroInfo(section);
    LRButtonStateSet();
    SetSectionData();
    const int p = GetWave();
    if (WaveRecommend* r = WaveRecommend::_instance.get()) r->Info(p);
    for (int i = 0; i < kNodes; ++i) LevelDataReset(i, p);
}

void StageMap::LevelDataReset(int i, int progress) {
    ClassEnum::LevelComponet& n = levelArray[static_cast<std::size_t>(i)];
    const ClassEnum::GameType m = mode();
    const Resource* resource = Resource::Get();
    // The ring pictures come from entry 0 for Start and entry 1 for True; in Hero mode the
    // pictures already on the node stay.
    if (m != ClassEnum::GameType::Hero && resource) {
        const std::size_t entry = m == ClassEnum::GameType::True ? 1 : 0;
        if (entry < resource->seleSprites.size()) {
            const SeleSprite& s = resource->seleSprites[entry];
            if (auto* img = n.scale.get()) img->setSprite(s.scale);
            if (auto* img = n.bg.get()) img->setSprite(s.bg);
            if (auto* img = n.rotate.get()) img->setSprite(s.rotate);
            if (auto* img = n.target.get()) img->setSprite(s.target);
        }
    }
    const int level = stagemap::firstLevelOf(section) + i;
    // Must be refreshed on each redraw, since tapNode compares this value with the progress and
    // CutLevel copies it into indexLevel.
    n.wave = level;
    if (auto* line = n.online.get()) line->setSprite(menuSprite(world(), level > progress ? "Sprite/E" : "Sprite/F"));
    if (engine::Image* special = n.Special.get()) {
        // A level past the end of the table (the last chapter reaches beyond it) shows no marker.
        const ::SceneData* row = Data::GetSceneData(level);
        if (!row || row->GameType == ClassEnum::GameNpcType::One) {
            special->object().setActive(false);
        } else {
            // The same node may have hidden its marker for another chapter, so it is switched on
            // again here. Kinds other than One and Gold get the _WaveUAV picture.
            special->object().setActive(true);
            if (resource)
                special->setSprite(row->GameType == ClassEnum::GameNpcType::Gold ? resource->_Wavegold : resource->_WaveUAV);
        }
    }
    switch (stagemap::nodeStateOf(level, progress)) {
        case stagemap::NodeState::Cleared:
            if (auto* icon = n.icon.get()) icon->setSprite(menuSprite(world(), "Sprite/Yes"));
            if (auto* num = n.num.get()) num->setText(std::to_string(level));
            break;
        case stagemap::NodeState::Current:
            if (engine::Object* select = n.select.get()) SelectObjEffect(*select);
            // The number is a child of Di and disappears with it, so its text is not refreshed in
            // this case.
            setShown(n.di.get(), false);
            break;
        case stagemap::NodeState::Locked:
            if (auto* icon = n.icon.get()) icon->setSprite(menuSprite(world(), "Sprite/Lock"));
            if (auto* num = n.num.get()) num->setText(std::to_string(level));
            break;
    }
    // Undoes what an earlier redraw did to a node that was current then. When progress goes from 5
    // to 6, the node of level 5 gets Di back and loses Select, and the node of level 6 shows
    // Select.
    if (level != progress) {
        setShown(n.select.get(), false);
        setShown(n.di.get(), true);
    } else {
        setShown(n.select.get(), true);
    }
    // Compares levels, not node indexes: after paging to another chapter the same node stands for
    // another level and its highlight goes off, and paging back lights it again.
    if (SeleLevel* highlight = n.seleLevel.get()) highlight->object().setActive(indexLevel == level);
}

void StageMap::SelectObjEffect(engine::Object& select) {
    engine::Transform* s = select.transform().find("Scale");
    engine::Transform* r = select.transform().find("Rotate");
    scale_ = engine::Handle<engine::Transform>(s);
    Rotate_ = engine::Handle<engine::Transform>(r);
    IsOpen = true;
    currLevelSpeed = kRingSpeed;
    if (s) {
        // Each redraw that shows the current level comes through here, and the loop is endless, so
        // without this kill a further loop would be left running every time.
        scaleLoop_.kill();
        scaleLoop_ = engine::Tweens::of(world())
                         .scale(*s, 1.2f, 1.2f)
                         .setEase(engine::Ease::Linear)
                         .setLoops(-1, engine::LoopType::Yoyo);
    }
}

// Turns the ring by currLevelSpeed on each call, so a speed set by a tap shows from the next call
// on. Nothing turns before SelectObjEffect has set IsOpen and the ring's handle.
void StageMap::update() {
    if (!IsOpen) return;
    if (engine::Transform* r = Rotate_.get()) r->rotate({0.0f, 0.0f, -currLevelSpeed});
}

void StageMap::tapNode(int index) {
    const ClassEnum::LevelComponet& n = levelArray[static_cast<std::size_t>(index)];
    // Comes before the progress check, so tapping a locked level still updates the recommendation.
    if (WaveRecommend* r = WaveRecommend::_instance.get()) r->Info(n.wave);
    const int progress = GetWave();
    // A locked level leaves the pick, the ring speed and the new-wave flag as they were.
    if (progress < n.wave) return;
    CutLevel(index);
    GameMananger* g = hub_.game();
    // With progress 12, a tap on level 9 takes this branch and a tap on level 12 the other one.
    // The speed applies to the ring of the current level, which Rotate_ points at, and not to the
    // tapped node.
    if (n.wave < progress) {
        currLevelSpeed = kClearedRingSpeed;
        if (g) g->isNewWave(false);  // replaying a cleared level does not advance the progress
    } else {
        currLevelSpeed = kRingSpeed;
        if (g) g->isNewWave(true);
    }
}

void StageMap::CutLevel(std::optional<int> index) {
    // The old highlight has to go off while CurrLevel still names its node. Picking the same node
    // again switches its highlight off and on, which restarts the pulse.
    if (CurrLevel)
        if (SeleLevel* old = levelArray[static_cast<std::size_t>(*CurrLevel)].seleLevel.get()) old->object().setActive(false);
    if (!index) {
        CurrLevel.reset();
        // LevelDataReset compares indexLevel with each node's level, so 0 stands for no pick
        // there.
        indexLevel = 0;
        return;
    }
    CurrLevel = index;
    ClassEnum::LevelComponet& n = levelArray[static_cast<std::size_t>(*index)];
    if (SeleLevel* highlight = n.seleLevel.get()) highlight->object().setActive(true);
    indexLevel = n.wave;
}

std::optional<int> StageMap::pickedWave() const {
    if (!CurrLevel) return std::nullopt;
    return levelArray[static_cast<std::size_t>(*CurrLevel)].wave;
}

void StageMap::LRButtonStateSet() {
    const stagemap::Arrows arrows = stagemap::arrowsFor(section, maxSection);
    // An empty value means no change: that arrow keeps the state it already has.
    if (arrows.left) setShown(hub_.L.get(), *arrows.left);
    if (arrows.right) setShown(hub_.R.get(), *arrows.right);
}

void StageMap::CutL() {
    hub_.clickSound();
    // In chapter 1 the tap only makes the click sound.
    if (section - 1 > 0) {
        --section;
        ResetLevel();
        LRButtonStateSet();
    }
}

void StageMap::CutR() {
    hub_.clickSound();
    ++section;  // the hidden R arrow keeps taps from passing maxSection
    ResetLevel();
    LRButtonStateSet();
}

// Shrinks the arrow to half size in 0.1 s and grows it back in another 0.1 s; secondClick adds a
// sound at the turning point. The callback holds a reference to the arrow's transform, so the
// arrow must live at least until the shrink ends.
void StageMap::bounceArrow(engine::Object& arrow, bool secondClick) {
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Transform& t = arrow.transform();
    tweens.scale(t, 0.5f, 0.1f).setEase(engine::Ease::Linear).onComplete([this, &tweens, &t, secondClick] {
        if (secondClick) hub_.clickSound();
        tweens.scale(t, 1.0f, 0.1f).setEase(engine::Ease::Linear);
    });
}

void StageMap::setDigit(engine::RectTransform& rect, char digit) {
    if (auto* image = rect.object().getComponent<engine::Image>())
        image->setSprite(menuSprite(world(), std::string("Sprite/") + digit));
    // The new width is worked out from the digit and the width the rect has now, while the height
    // is kept. The digit '7' loads "Sprite/7".
    const engine::Vector2 size = rect.sizeDelta();
    rect.setSizeDelta({stagemap::digitWidth(digit, size.x), size.y});
}

void StageMap::SetSectionData() {
    // thisscetion is the chapter drawn last, so redraws within one chapter leave the title alone.
    if (section == thisscetion) return;
    engine::RectTransform* di = hub_.di.get();
    engine::RectTransform* zhang = hub_.zhang.get();
    engine::RectTransform* ji1 = hub_.ji1.get();
    engine::RectTransform* ji2 = hub_.ji2.get();
    const std::string digits = std::to_string(section);
    if (di && zhang && ji1 && ji2) {
        if (digits.size() >= 2) {
            // The active state of ji2 tells which layout is in place. The shift of di is relative
            // to where it stands, so repeating it on the way from chapter 10 to 11 would push it
            // further out.
            if (!ji2->object().activeSelf()) {
                const engine::Vector3 d = di->transform().localPosition();
                const float ji1Width = ji1->size().x;
                // With di at x = -60 and ji1 40 wide, dx is -80, so di goes to -80, zhang to 80,
                // ji1 to -20 and ji2 to 20. The width is read before setDigit can change it.
                const float dx = d.x - ji1Width * 0.5f;
                di->transform().setLocalPosition({dx, d.y, d.z});
                zhang->transform().setLocalPosition({std::abs(dx), d.y, d.z});
                const engine::Vector3 j = ji1->transform().localPosition();
                ji1->transform().setLocalPosition({-0.5f * ji1Width, j.y, j.z});
                ji2->transform().setLocalPosition({0.5f * ji1Width, j.y, j.z});
                ji2->object().setActive(true);
            }
            // Chapter 12 puts '1' into ji1 and '2' into ji2.
            setDigit(*ji1, digits[0]);
            setDigit(*ji2, digits[1]);
        } else {
            if (ji2->object().activeSelf()) {
                const engine::Vector3 d = di->transform().localPosition();
                const float diWidth = di->size().x;
                // These positions are absolute and depend on di's width alone: a width of 50 puts
                // di at -50 and zhang at 50, wherever the two-digit layout had moved them.
                di->transform().setLocalPosition({-diWidth, d.y, d.z});
                zhang->transform().setLocalPosition({diWidth, d.y, d.z});
            }
            setDigit(*ji1, digits[0]);
            ji2->object().setActive(false);
        }
    }
    if (engine::Text* title = hub_.text_Stage.get())
        title->setText(MyGame::GetStrLanguage(STR::STAGE) + " " + std::to_string(section));
    thisscetion = section;
}

void StageMap::HeroInfo(int chapter) {
    if (mode() != ClassEnum::GameType::Hero) return;
    const ::PlayerInfo* p = hub_.player();
    if (!p) return;
    // Needs maxSection as well as the chapter, so GetCection has to run before the bar is filled.
    const int won = stagemap::heroLevelsWon(p->herowave, chapter, maxSection);
    if (engine::Text* t = hub_.heroSlidertext.get()) t->setText(stagemap::heroText(won));
    // Both casts keep the fraction; integer division would show an empty bar until the whole
    // chapter was won.
    if (engine::Slider* bar = hub_.heroScrollbarSlider.get())
        bar->setValue(static_cast<float>(won) / static_cast<float>(stagemap::kChapterLevels));
}
