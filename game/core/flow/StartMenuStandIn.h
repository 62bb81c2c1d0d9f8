#pragma once
// StartMenuStandIn: the menu screen of "StartScene" until the real menu exists. It shows the
// saved progress of the three modes and one start button per mode; a start writes the battle
// selection onto the game manager exactly as the menu's fight button does and enters the
// loading screen (LoadScene::CutScene("LoadScene")).

#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/data/ClassEnumGameType.h"

namespace engine {
class World;
}  // namespace engine
class GameMananger;
struct PlayerInfo;

class StartMenuStandIn final : public engine::Component {
    ENGINE_COMPONENT(StartMenuStandIn)
public:
    template <class F>
    static void describe(F& f) {
        f.field("levels", &StartMenuStandIn::levels);
        f.field("normalButton", &StartMenuStandIn::normalButton);
        f.field("trueButton", &StartMenuStandIn::trueButton);
        f.field("heroButton", &StartMenuStandIn::heroButton);
    }

    // The battle selection of a start in `mode` with no stage chosen: the mode, the chosen level
    // (the saved progress of the mode; a Hero run starts at the first level of the section that
    // holds its saved progress), isNewWave, the scene index (a level above 55 plays the scene
    // of its row's WaveID), the start time of a normal battle; a Hero start also starts the run.
    static void WriteSelection(engine::World& world, GameMananger& game, const ::PlayerInfo& p, ClassEnum::GameType mode);
    // WriteSelection, then the loading screen. Without a manager or a save it only logs.
    void StartBattle(ClassEnum::GameType mode);

    engine::Handle<engine::Text> levels;  // "Normal 12   True 3   Hero 1"
    engine::Handle<engine::Button> normalButton;
    engine::Handle<engine::Button> trueButton;
    engine::Handle<engine::Button> heroButton;

    static constexpr int kOwnSceneLevels = 55;  // levels above this reuse another level's scene
    static constexpr int kSectionLevels = 11;

protected:
    // The menu runs at time scale 1, whatever the screen before it left (an interstitial shown on
    // the way out of the results screen pauses the game and nothing else restores it).
    void onCreated() override;
    void onStarted() override;
};
