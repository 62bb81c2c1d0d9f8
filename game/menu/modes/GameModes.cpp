/*
 * Runs the carousel of mode buttons and starts the battle. GameSortInfo records the buttons and
 * lays them out; each later turn goes through GameButtonSort, which sends every node to its new
 * place with MoveCutColor. The node sent to the centre also sets the game's mode, and the map, the
 * scene index and the visible panel are then redone from it. battleTapped checks that the mode is
 * open and leaves through CutGame. Mode and scene index live in the game manager, so the steps
 * that read them must come after those that set them.
 */
#include "game/menu/modes/GameModes.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/WallClock.h"
#include "engine/scene/Object.h"
#include "engine/scene/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/core/BattleHooks.h"
#include "game/core/GameMananger.h"
#include "game/core/GameServices.h"
#include "game/core/MyGame.h"
#include "game/core/data/Data.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/panels/UIEventListener.h"
#include "game/core/panels/UiDraEvent.h"
#include "game/core/save/PlayerInfo.h"
#include "game/menu/hub/UiMainPanel.h"
#include "game/menu/map/StageMapRules.h"
#include "game/menu/modes/BattleEntryRules.h"

using ClassEnum::GameType;

engine::World& GameModes::world() const { return hub_.world(); }

// Wires the two arrows, records the three mode nodes and brings the saved mode to the centre. The
// records hold the buttons' parents, since it is the parent that moves, scales and carries the
// lock.
void GameModes::GameSortInfo() {
    const auto onTap = [this](const engine::Handle<engine::Object>& button, int type) {
        if (engine::Object* o = button.get())
            UIEventListener::Get(*o).OnClick.add(
                [this, type](engine::Object*) {
                    hub_.PlayClik();
                    GameButtonSort(type);
                },
                &hub_);
    };
    onTap(hub_.gameL, 1);
    onTap(hub_.gameR, -1);
    const auto parentOf = [](const engine::Handle<engine::Object>& button) -> engine::Object* {
        engine::Object* o = button.get();
        return o ? o->parent() : nullptr;
    };
    // Has to be read before the first GameButtonSort, which moves the nodes; every later layout
    // measures from this centre position.
    if (engine::Object* centre = parentOf(hub_.startGame)) startpos = centre->transform().localPosition();
    // Emptied first so that a repeated call can't collect six records, which GameButtonSort would
    // refuse.
    gameTypeButton.clear();
    const std::pair<const engine::Handle<engine::Object>*, GameType> order[] = {
        {&hub_.heroGame, GameType::Hero}, {&hub_.startGame, GameType::Start}, {&hub_.trueGame, GameType::True}};
    for (const auto& [button, type] : order) {
        engine::Object* node = parentOf(*button);
        if (!node) continue;
        GameButtonComponent record;
        record.obj = node;
        record.group = node->getComponent<engine::CanvasGroup>();
        record.image = node->getComponent<engine::Image>();
        // The button handle is live here, because parentOf could not have returned a node
        // otherwise.
        if (!record.image) record.image = (*button).get()->getComponent<engine::Image>();
        record.GameType = type;
        gameTypeButton.push_back(record);
    }
    const GameMananger* g = hub_.game();
    const GameType mode = g ? g->GetGameType() : GameType::Start;
    // Hero is fetched from the left and True from the right, which relies on the scene placing
    // them on those sides of the normal button. Normal mode passes 0 and is laid out without a
    // turn.
    GameButtonSort(mode == GameType::True ? -1 : mode == GameType::Hero ? 1 : 0);
}

// Turns the carousel by one place: 1 brings the left button to the centre, -1 the right one, and 0
// puts the buttons in place at once. The pick is dropped before anything else so that RandomIndex
// below falls back to the mode's progress.
void GameModes::GameButtonSort(int type) {
    hub_.map().CutLevel(std::nullopt);
    // The pick is gone, so the next battle is the mode's newest level again: a win advances it.
    if (GameMananger* g = hub_.game()) g->isNewWave(true);
    if (gameTypeButton.size() != 3) return;  // a scene without the three buttons has no carousel
    // Sorting by x makes index 0 the left, 1 the centre and 2 the right button, whatever turns
    // came before, so no separate record of the order is needed.
    std::sort(gameTypeButton.begin(), gameTypeButton.end(), [](const GameButtonComponent& a, const GameButtonComponent& b) {
        const engine::Object* oa = a.obj.get();
        const engine::Object* ob = b.obj.get();
        const float xa = oa ? oa->transform().localPosition().x : 0.0f;
        const float xb = ob ? ob->transform().localPosition().x : 0.0f;
        return xa < xb;
    });
    const engine::Vector3 left{-kSideX, startpos.y + kSideY, startpos.z};
    const engine::Vector3 right{kSideX, startpos.y + kSideY, startpos.z};
    // The first layout returns before the map and panel refresh at the end, so the caller can't
    // count on it to redraw them.
    if (type == 0) {
        MoveCutColor(gameTypeButton[0], left, kSideAlpha, kSideScale, 0.0f, 0);
        MoveCutColor(gameTypeButton[2], right, kSideAlpha, kSideScale, 0.0f, 0);
        MoveCutColor(gameTypeButton[1], startpos, 1.0f, 1.0f, 0.0f, 0);
        return;
    }
    // The previous turn is brought to its end before its handle is overwritten; MoveCutColor then
    // adds its tweens to the new sequence, which must therefore exist before the calls below.
    Sequence.complete();
    Sequence = engine::Tweens::of(world()).sequence(&hub_);
    // Read before anything moves, as the new centre button takes over the old one's place among
    // its siblings.
    const engine::Object* centreNode = gameTypeButton[1].obj.get();
    const int centreIndex = centreNode ? centreNode->transform().siblingIndex() : 0;
    if (type == 1) {
        // From Hero, Start, True this gives True, Hero, Start: the left button moves to the
        // centre, the centre one to the right, and the right one wraps round to the left.
        MoveCutColor(gameTypeButton[0], startpos, 1.0f, 1.0f, kTurnSeconds, centreIndex);
        MoveCutColor(gameTypeButton[1], right, kSideAlpha, kSideScale, kTurnSeconds, 0);
        MoveCutColor(gameTypeButton[2], left, kSideAlpha, kSideScale, kTurnSeconds, 0);
    } else {
        // The opposite turn: Hero, Start, True becomes Start, True, Hero.
        MoveCutColor(gameTypeButton[0], right, kSideAlpha, kSideScale, kTurnSeconds, 0);
        MoveCutColor(gameTypeButton[1], left, kSideAlpha, kSideScale, kTurnSeconds, 0);
        MoveCutColor(gameTypeButton[2], startpos, 1.0f, 1.0f, kTurnSeconds, centreIndex);
    }
    // The order matters. MoveCutColor has already switched the mode, GetCection takes the chapter
    // from that mode's progress, RandomIndex chooses the level to play, and ResetLevel draws the
    // chapter just set.
    hub_.map().GetCection();
    RandomIndex();
    CutGamePanel();
    hub_.map().ResetLevel();
}

// Sends one button to its place, either at once or as part of the running Sequence. A scale of
// exactly 1 marks the centre button and selects its mode, so a side button must not be given that
// scale.
void GameModes::MoveCutColor(GameButtonComponent& target, engine::Vector3 pos, float alpha, float scale, float seconds,
                             int siblingIndex) {
    engine::Object* node = target.obj.get();
    if (!node) return;
    if (scale == 1.0f)
        if (GameMananger* g = hub_.game()) g->GetGameType(target.GameType);  // at once, before the tweens run
    // Copies the handles instead of keeping target, which refers into gameTypeButton: the next
    // sort could put another button in that slot before the callback runs.
    const auto settle = [image = target.image, obj = target.obj, siblingIndex] {
        if (engine::Image* i = image.get()) i->setColor({kButtonGrey, kButtonGrey, kButtonGrey, 1.0f});
        // Index 0 means leave the order alone, which is what the side buttons pass.
        if (engine::Object* o = obj.get(); o && siblingIndex != 0) o->transform().setSiblingIndex(siblingIndex);
    };
    if (seconds <= 0.0f) {
        // The first layout: everything in place at once.
        node->transform().setLocalPosition(pos);
        node->transform().setLocalScale({scale, scale, scale});
        if (engine::CanvasGroup* group = target.group.get()) group->setAlpha(alpha);
        settle();
        return;
    }
    engine::Tweens& tweens = engine::Tweens::of(world());
    engine::Transform& t = node->transform();
    // Everything is inserted at time 0, so the move, the scaling and the fade run side by side
    // instead of one after another.
    Sequence.insert(0.0f, tweens.localMove(t, pos, seconds).setEase(engine::Ease::Linear));
    Sequence.insert(0.0f, tweens.scale(t, scale, seconds).setEase(engine::Ease::Linear));
    // The fade takes half the turn, so colour and sibling order change midway. A node without a
    // group gets the same step as a plain callback at the same moment.
    if (engine::CanvasGroup* group = target.group.get())
        Sequence.insert(0.0f, tweens.fade(*group, alpha, seconds * 0.5f).setEase(engine::Ease::Linear).onComplete(settle));
    else
        Sequence.insertCallback(seconds * 0.5f, settle);
}

// Shows the Hero panel or the level nodes according to the game's mode, so the mode has to be set
// before the call. Without a game manager the level nodes are shown.
void GameModes::CutGamePanel() {
    gameConSeq.complete();
    const GameMananger* g = hub_.game();
    const bool hero = g && g->GetGameType() == GameType::Hero;
    engine::Object* levels = hub_.levelCon.get() ? &hub_.levelCon.get()->object() : nullptr;
    engine::Object* heroPanel = hub_.heroCon.get();
    engine::Object* shown = hero ? heroPanel : levels;
    // Runs before the test of the shown panel, so the other panel goes away even when there is
    // nothing to put in its place.
    if (engine::Object* hidden = hero ? levels : heroPanel) hidden->setActive(false);
    if (!shown) return;
    shown->setActive(true);
    // Starts the panel from nothing; the tween below brings it to full size, and without that
    // tween it would stay invisible.
    shown->transform().setLocalScale({0.0f, 0.0f, 0.0f});
    engine::Tweens& tweens = engine::Tweens::of(world());
    gameConSeq = tweens.sequence(&hub_);
    gameConSeq.append(tweens.scale(shown->transform(), 1.0f, kPopInSeconds).setEase(engine::Ease::Linear));
}

// Finds the child "lock" beside the button, under their common parent. A missing button, parent or
// child gives null, which callers must expect.
engine::Object* GameModes::lockOf(const engine::Handle<engine::Object>& button) const {
    engine::Object* o = button.get();
    engine::Object* parent = o ? o->parent() : nullptr;
    engine::Transform* lock = parent ? parent->transform().find("lock") : nullptr;
    return lock ? &lock->object() : nullptr;
}

// Shows or hides the lock of the current mode for the chapter on the map and hides the other
// mode's lock.
bool GameModes::VerifyTrueIdOpen() {
    // The locks are searched for once; one that is absent on the first call is not looked for
    // again.
    if (!locksFound_) {
        truelockbutton = lockOf(hub_.trueGame);
        herolockbutton = lockOf(hub_.heroGame);
        locksFound_ = true;
    }
    const GameMananger* g = hub_.game();
    const ::PlayerInfo* p = hub_.player();
    const GameType mode = g ? g->GetGameType() : GameType::Start;
    const int s = hub_.section();
    // Without a player the progress counts as 1, which keeps True and Hero locked from chapter 1
    // on.
    const int w = p ? p->wave : 1;
    engine::Object* trueLock = truelockbutton.get();
    engine::Object* heroLock = herolockbutton.get();
    if (mode != GameType::True && trueLock) trueLock->setActive(false);
    if (mode != GameType::Hero && heroLock) heroLock->setActive(false);
    // Normal mode has no lock to set, so false here doesn't mean closed; modeOpen returns true for
    // that mode.
    if (mode == GameType::Start) return false;
    const bool open = battleentry::modeOpen(mode, w, s);
    if (engine::Object* lock = mode == GameType::True ? trueLock : heroLock) lock->setActive(!open);
    return open;
}

// Chooses the level to play from the mode, the pick and the saved progress, and stores it in the
// game manager for the battle. Without a game or a player it returns 0 and leaves the stored
// choice as it was.
int GameModes::RandomIndex() {
    GameMananger* g = hub_.game();
    const ::PlayerInfo* p = hub_.player();
    if (!g || !p) return 0;
    const battleentry::Choice choice = battleentry::randomIndex(
        g->GetGameType(), hub_.map().pickedWave(), {p->wave, p->trueWave, p->herowave},
        [](int level) -> std::optional<int> {
            if (const ::SceneData* row = Data::GetSceneData(level)) return row->WaveID;
            return std::nullopt;
        },
        [] { return engine::random::range(1, battleentry::kOwnSceneLevels + 1); });
    g->GetSceneIndex(choice.sceneIndex);
    g->_isselectWave = choice.selectWave;
    return choice.sceneIndex;
}

void GameModes::wireBattleButton() {
    engine::Object* button = hub_.SlierButton.get();
    if (!button) return;
    UiDraEvent::Get(*button).OnUiClik.add([this](engine::Object*, float) { battleTapped(); }, &hub_);
}

// Starts the battle of the current mode, or shows the tip of a closed one. The check is made again
// here, independently of the lock picture.
void GameModes::battleTapped() {
    GameMananger* g = hub_.game();
    const ::PlayerInfo* p = hub_.player();
    if (!g || !p || g->Get_IsStopGameActivity()) return;  // a panel is open
    hub_.clickSound();
    const GameType mode = g->GetGameType();
    const int s = hub_.section();
    // Judged by the chapter on the map, not the newest one: at wave 12 Hero is open in chapter 1
    // (from 11) but closed in chapter 2 (from 22).
    if (!battleentry::modeOpen(mode, p->wave, s)) {
        if (const std::optional<STR> tip = battleentry::closedTip(mode)) g->ShowTips(MyGame::GetStrLanguage(*tip));
        hub_.clickSound();
        return;
    }
    GameServices& services = GameServices::of(world());
    switch (mode) {
        case GameType::True:
            CutGame();
            // The index is read after CutGame because a picked node makes CutGame choose it again;
            // reading it earlier could log another level.
            services.logStringEvent("进入关卡_True_" + std::to_string(g->GetSceneIndex()), "");
            break;
        case GameType::Hero:
            // Replaces RandomIndex's choice with the start of the chapter shown, level 12 for
            // chapter 2. It holds as long as no node is picked, since CutGame would then choose
            // again.
            g->GetSceneIndex(stagemap::firstLevelOf(s));
            BattleHooks::of(world()).startHeroRun();
            CutGame();
            services.logStringEvent("进入关卡_Hero_" + std::to_string(g->GetSceneIndex()), "");
            break;
        case GameType::Start:
            CutGame();
            services.logStringEvent("进入关卡_Start_" + std::to_string(g->GetSceneIndex()), "");
            g->startgametime = engine::wallclock::nowLocal();
            services.adjustEvent(AdjustEventType::stage_start, {{"id", std::to_string(g->GetSceneIndex())}});
            break;
    }
    hub_.clickSound();
}

// The common last step of all three modes. With no pick, the scene index stored earlier is the one
// that is played.
void GameModes::CutGame() {
    // A Hero run starts the chapter's first level whatever RandomIndex chose; a pick in the other
    // modes is chosen again here.
    if (hub_.map().CurrLevel) RandomIndex();
    LoadScene::CutScene(world(), "LoadScene");
}
