// GameMananger's part of the scene flow: the battle counters, the end of a battle with its
// progress rules, the Hero chain and the way back to the menu. The scenes' own components are
// LoadScene (the loading screen and its routine), Scene (the first screen) and StartLoad (a
// level's bootstrap).

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"
#include "game/core/BattleHooks.h"
#include "game/core/GameMananger.h"
#include "game/core/GameServices.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/resources/ResourcesPool.h"
#include "game/core/save/PlayerInfoRepair.h"
#include "game/core/save/SaveManangr.h"

namespace {

constexpr int kSectionLevels = 11;  // levels per section; a new section opens on each multiple
constexpr int kOpenWaveBelow = 100;  // sections opened by normal progress below this level
constexpr int kMaxProgress = 500;    // saved progress never advances past this level

}  // namespace

static_assert(PlayerInfoRepair::kMaxHeroProgress == GameMananger::kHeroLevelCount,
              "the load repair keeps the Hero progress where a Hero run can start");

void GameMananger::InstanceGameData() {
    headCount = ClassEnum::GameData{};
    IsFailure = false;
}

void GameMananger::WaveDataReset() {
    IsFailure = false;
    battleEnded_ = false;
}

void GameMananger::GameOver(bool isFalure) {
    // Both the last wave and the player's death can end the same battle (a kill and a hit in
    // one frame); the first outcome stands, so a win is never turned into a loss or paid twice.
    if (battleEnded_) {
        engine::log::warning(engine::log::concat("GameMananger: the battle has already ended; GameOver(",
                                                 isFalure ? "won" : "lost", ") ignored"));
        return;
    }
    battleEnded_ = true;
    ResourcesPool::Get(world()).SetBulletParent();
    IsFailure = isFalure;
    IsGameOverExit = isFalure;
    startRoutine(finishBattle(isFalure), "GameOver");
}

engine::Routine GameMananger::finishBattle(bool won) {
    co_await engine::waitSeconds(kGameOverWaitSeconds);  // game time: stalls while paused
    ::PlayerInfo* p = record();
    if (won && p) advanceProgress(*p);
    if (gameType == ClassEnum::GameType::Hero && won && SceneIndex % kSectionLevels != 0) {
        chainHeroLevel(p);
    } else {
        world().loadScene("BalanceScene");
    }
}

void GameMananger::advanceProgress(::PlayerInfo& p) {
    // The menu shows a new section whenever the normal progress stands on a section's last
    // level, whatever the mode of the battle just won; read before the progress moves.
    if (p.wave % kSectionLevels == 0 && p.wave < kOpenWaveBelow) IsOpenWave = true;
    switch (gameType) {
        case ClassEnum::GameType::Start:
            if (p.wave < kMaxProgress && isNewWave_) ++p.wave;
            break;
        case ClassEnum::GameType::True:
            if (p.trueWave < kMaxProgress && isNewWave_) ++p.trueWave;
            break;
        case ClassEnum::GameType::Hero:
            if (p.herowave < kMaxProgress && p.herowave == SceneIndex) ++p.herowave;
            break;
    }
}

void GameMananger::chainHeroLevel(const ::PlayerInfo* p) {
    BattleHooks& battle = BattleHooks::of(world());
    if (ClassEnum::HeroData* hero = battle.heroRecord()) {
        const std::optional<BattleHooks::PlayerState> state = battle.playerState();
        if (state) hero->CurrentHp = state->hp;
        const bool mainGunLoaded = state && p && state->gunInHand == p->HandA && state->shownClip >= 1;
        hero->WeaponBulletCount = mainGunLoaded ? static_cast<float>(state->shownClip) : 0.0f;
        hero->bulletcount += 1;
    } else {
        engine::log::warning("GameMananger: no Hero run record; the next Hero level starts without a carry-over");
    }
    services().logStringEvent("进入Hero关卡", "");
    SceneIndex += 1;
    if (SceneIndex >= kHeroLevelCount) SceneIndex = engine::random::range(0, kHeroLevelCount - 1);
    LoadScene::NotClearDataCutScene(world(), "LoadScene");
    engine::log::chatter(std::to_string(SceneIndex) + "    gaemsceneindex");
}

void GameMananger::Cut() { startRoutine(CutScene(), "CutScene"); }

engine::Routine GameMananger::CutScene() {
    std::shared_ptr<engine::SceneLoadOperation> load = world().loadSceneAsync("StartScene");
    load->setAllowActivation(false);
    // The caller recalled the projectiles just before; the menu must not come up while one
    // still hangs under the battle scene that is about to go.
    co_await engine::waitUntil([this] { return ResourcesPool::Get(world()).isRecycle(); });
    load->setAllowActivation(true);
}
