#pragma once
// GameModes: the hub's carousel of the three battle modes (Hero on the left, normal in the centre,
// True on the right at first), the two side buttons that turn it, the lock marks of the closed
// modes and the battle button, which checks the shown chapter is open in the current mode, writes
// the battle selection onto the game manager and loads "LoadScene".
//
// Owned by UiMainPanel (a member). The hub calls GameSortInfo once at start-up, RandomIndex in its
// Info; the stage map calls VerifyTrueIdOpen from its ResetLevel.

#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "game/core/data/ClassEnumGameType.h"

namespace engine {
class CanvasGroup;
class Image;
class Object;
class World;
}  // namespace engine
class UiMainPanel;

// One mode button: the node the carousel moves and scales, its group alpha and image, its mode.
struct GameButtonComponent {
    engine::Handle<engine::CanvasGroup> group;
    engine::Handle<engine::Object> obj;
    engine::Handle<engine::Image> image;
    ClassEnum::GameType GameType = ClassEnum::GameType::Start;
};

class GameModes {
public:
    static constexpr float kSideX = 275.0f;   // excursionValue_X: a side button's x from the centre
    static constexpr float kSideY = 41.0f;    // excursionValue_Y: how much higher a side button sits
    static constexpr float kTurnSeconds = 0.2f;
    static constexpr float kSideAlpha = 0.5f;
    static constexpr float kSideScale = 0.7f;
    static constexpr float kPopInSeconds = 0.15f;
    static constexpr float kButtonGrey = 92.0f / 255.0f;  // gameobjButtoColor's red, green and blue

    explicit GameModes(UiMainPanel& hub) : hub_(hub) {}

    // Wires the turn buttons, takes the centre position and lays the carousel out for the mode.
    void GameSortInfo();
    // 0 lays out, 1 turns the left button to the centre, -1 the right one; switches the mode.
    void GameButtonSort(int type);
    void CutGamePanel();
    // Shows the lock mark of the current mode; true when the shown chapter is open in it.
    bool VerifyTrueIdOpen();
    // Chooses the level to play and writes it (GetSceneIndex, _isselectWave) onto the game manager.
    int RandomIndex();
    // Wires the battle button (a tap with at most 1 pixel of sideways movement), from the hub's AddEeve.
    void wireBattleButton();
    // The battle button: gates, selection, loading scene.
    void battleTapped();
    void CutGame();

    const std::vector<GameButtonComponent>& buttons() const { return gameTypeButton; }
    bool turning() const { return Sequence.isPlaying(); }

    std::vector<GameButtonComponent> gameTypeButton;
    engine::Vector3 startpos{0.0f};
    engine::Sequence Sequence;    // the running turn
    engine::Sequence gameConSeq;  // the running pop-in of the map panel

private:
    void MoveCutColor(GameButtonComponent& target, engine::Vector3 pos, float alpha, float scale, float seconds,
                      int siblingIndex);
    engine::Object* lockOf(const engine::Handle<engine::Object>& button) const;
    engine::World& world() const;

    UiMainPanel& hub_;
    engine::Handle<engine::Object> truelockbutton;
    engine::Handle<engine::Object> herolockbutton;
    bool locksFound_ = false;
};
