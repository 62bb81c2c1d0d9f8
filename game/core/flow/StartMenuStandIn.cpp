/*
 * Shows the saved progress and turns a click on one of three buttons into a battle start. The
 * click handler calls StartBattle, which has WriteSelection put the mode, level and scene index on
 * the game manager and only then enters the loading screen, because StartLoad reads that index to
 * choose its templates. The save is read again at the click, so the battle follows the record of
 * that moment, not the text on screen.
 */
#include "game/core/flow/StartMenuStandIn.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/BattleHooks.h"
#include "game/core/data/Data.h"
#include "game/core/GameMananger.h"
#include "game/core/flow/LoadScene.h"
#include "game/core/save/SaveManangr.h"

namespace {

// The scene index that plays `level`: its own up to 55, the WaveID of its row above.
int sceneIndexOf(int level) {
    if (level <= StartMenuStandIn::kOwnSceneLevels) return level;
    const ::SceneData* row = Data::GetSceneData(level);
    if (!row) {
        engine::log::warning(engine::log::concat("StartMenuStandIn: level ", level, " has no row; it plays as itself"));
        return level;
    }
    // Level 60 whose row has WaveID 20 would play scene index 20, while the chosen level stays 60.
    return row->WaveID;
}

}  // namespace

void StartMenuStandIn::onCreated() { world().setTimeScale(1.0); }

void StartMenuStandIn::onStarted() {
    // The menu comes up running: an interstitial shown on the way out of a battle (or a video
    // closed without its reward) leaves the game paused, and nothing else would unpause it.
    world().setTimeScale(1.0);
    const ::SaveManangr* store = ::SaveManangr::Get();
    if (engine::Text* text = levels.get()) {
        text->setText(store ? engine::log::concat("Normal ", store->PlayerInfo().wave, "     True ",
                                                  store->PlayerInfo().trueWave, "     Hero ", store->PlayerInfo().herowave)
                            : std::string("No save"));
    }
    // The handlers hold a handle, not this, so a click that comes after the menu is destroyed
    // finds null and does nothing.
    const engine::Handle<StartMenuStandIn> self(this);
    auto bind = [&](const engine::Handle<engine::Button>& button, ClassEnum::GameType mode) {
        if (engine::Button* b = button.get())
            b->onClick().add([self, mode] {
                if (StartMenuStandIn* menu = self.get()) menu->StartBattle(mode);
            });
    };
    bind(normalButton, ClassEnum::GameType::Start);
    bind(trueButton, ClassEnum::GameType::True);
    bind(heroButton, ClassEnum::GameType::Hero);
}

void StartMenuStandIn::WriteSelection(engine::World& world, GameMananger& game, const ::PlayerInfo& p,
                                      ClassEnum::GameType mode) {
    game.GetGameType(mode);
    switch (mode) {
        case ClassEnum::GameType::Start:
        case ClassEnum::GameType::True: {
            const int level = mode == ClassEnum::GameType::Start ? p.wave : p.trueWave;
            game._isselectWave = level;
            game.isNewWave(true);  // the saved progress is the newest level of its mode
            game.GetSceneIndex(sceneIndexOf(level));
            if (mode == ClassEnum::GameType::Start) game.startgametime = engine::wallclock::nowLocal();
            break;
        }
        case ClassEnum::GameType::Hero: {
            // Sections are 11 levels long and start at 1, 12, 23 and so on. Progress 15 gives (15
            // - 1) / 11 + 1 = 2 and a first level of 2 * 11 - 10 = 12. The max keeps a progress of
            // 0 in section 1.
            const int section = (std::max(p.herowave, 1) - 1) / kSectionLevels + 1;
            const int first = section * kSectionLevels - (kSectionLevels - 1);
            game._isselectWave = first;
            // New only when the progress stands on a section's first level: 12 does, 15 does not.
            game.isNewWave(first == p.herowave);
            game.GetSceneIndex(first);
            BattleHooks::of(world).startHeroRun();
            break;
        }
    }
}

void StartMenuStandIn::StartBattle(ClassEnum::GameType mode) {
    GameMananger* game = GameMananger::Instance;
    const ::SaveManangr* store = ::SaveManangr::Get();
    if (!game || !store) {
        engine::log::error("StartMenuStandIn: no game manager or save; the battle cannot start");
        return;
    }
    WriteSelection(world(), *game, store->PlayerInfo(), mode);
    LoadScene::CutScene(world(), "LoadScene");
}
