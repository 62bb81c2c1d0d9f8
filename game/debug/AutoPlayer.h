#pragma once
// AutoPlayer: a stand-in player for tests, soak runs and benchmarks. It plays only through the
// engine's input, the way a finger on the screen would, so a run it wins proves the player's path
// works: it reads the screens to decide where to touch and never calls game logic.
//
// Created by the program's set-up when the setting `debug.autoplay` is true (a player's settings
// never have it); `debug.autoplay_mode` names the mode it starts: "normal" (the default), "true"
// or "hero". Battle after battle, each through the results screen and back to the menu:
//   - the menu hub ("StartScene"): once it has been up kSettleSeconds and no panel is open over
//     it, it turns the mode carousel to its mode with the carousel's arrows, then taps the battle
//     button, once each time the menu comes up (a mode closed for the save's level is logged and
//     not started);
//   - a battle (a scene with the gun controller): finger 0 rests on the aim pad and drags the view
//     towards a live enemy (one on screen first, else one in front; of those, one that is firing,
//     a sniper or rocket first, else the nearest), at its head when the head can be hit, else its
//     body, else the drone it fights through; finger 1 holds the fire button while the screen
//     centre is on that enemy, and taps it with an empty magazine so the gun reloads;
//   - in a Hero run, the Hero panels first: on the skill pick it taps the card of
//     `debug.autoplay_skill` (a skill name such as "AddHp") when one is offered, else the first
//     card; on the revive offer it taps the video once per level and gives up at a second death
//     of the same level (or when the video never pays);
//   - the results screen (UIBalancePanel): it closes a first-time award pop-up, then, once the
//     buttons are up, taps collect; with `debug.autoplay_videos` it taps the double offer first
//     and collects only when no video paid within kVideoWaitSeconds. Each collect logs (at info
//     level) the session's memory figure: the live heap and the resident set after that battle.
//     A session's figures from battle 10 on should stay flat.
// Over a battle, the pop-ups come first (playPopUps): the revive offer is taken with its video
// when `debug.autoplay_videos` is true and given up (once the button shows) otherwise; the gun
// try-out likewise takes its video or is closed; the level briefing is closed. With
// `debug.autoplay_fire` false the driver aims but never presses the fire button, so the player
// dies (tests of the revive offer).
// Inputs are injected at the end of a frame and take effect at the next one's beforeUpdate.

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/WorldService.h"
#include "game/core/data/ClassEnumGameType.h"
#include "game/core/data/SkillType.h"

namespace engine {
class Input;
class Object;
class RectTransform;
class Settings;
class World;
}  // namespace engine
class HeroScreen;
class NpcBasic;
class PlayerCon;

class AutoPlayer final : public engine::WorldService {
public:
    static constexpr double kSettleSeconds = 0.5;   // a screen is up this long before a tap
    static constexpr int kAimFinger = 0;
    static constexpr int kFireFinger = 1;
    static constexpr float kDragStartPixels = 12.0f;  // beyond the event system's drag threshold
    static constexpr float kMaxDragPixels = 150.0f;   // one frame's drag at most
    static constexpr float kAimGain = 0.8f;           // share of the aim error corrected a frame
    static constexpr double kVideoWaitSeconds = 3.0;  // real seconds a taken video may take to pay

    // Whether `debug.autoplay` asks for the driver; its mode from `debug.autoplay_mode` (an unknown
    // name logs a warning and plays normal).
    static bool enabled(const engine::Settings& settings);
    static ClassEnum::GameType modeFrom(const engine::Settings& settings);
    // `debug.autoplay_videos`: the driver takes the videos it is offered (false by default).
    static bool takesVideos(const engine::Settings& settings);
    // `debug.autoplay_fire`: the driver fires in battle (true by default).
    static bool fires(const engine::Settings& settings);
    // The skill card it prefers from `debug.autoplay_skill`; none (the first card) when unset or
    // not a skill name (logged).
    static std::optional<SkillType> skillFrom(const engine::Settings& settings);

    static constexpr int kHeroRevivesPerLevel = 1;   // then it gives up
    static constexpr double kReviveVideoWaitSeconds = 5.0;  // a revive video unpaid by then: give up

    explicit AutoPlayer(ClassEnum::GameType mode, std::optional<SkillType> skill = std::nullopt)
        : mode_(mode), skill_(skill) {}

    void endOfFrame(engine::World& world) override;

    ClassEnum::GameType mode() const { return mode_; }
    bool battleStarted() const { return battlesStarted_ > 0; }
    int battlesStarted() const { return battlesStarted_; }
    bool collected() const { return collectTapped_; }
    bool videoTaken() const { return videoTapped_; }  // the double offer was tapped at least once
    int fireHolds() const { return fireHolds_; }  // how many times finger 1 went down in battle
    int popUpTaps() const { return popUpTaps_; }  // taps on the battle's pop-ups
    int cardsTapped() const { return cardsTapped_; }
    int revivesTapped() const { return revivesTapped_; }
    int giveUpsTapped() const { return giveUpsTapped_; }

private:
    enum class Screen { Other, Menu, Battle, Results };
    Screen screenOf(engine::World& world) const;
    // Taps the middle of `button` over two frames (down now, up at the next end of frame).
    void tap(engine::Input& input, const engine::RectTransform& button);
    void playBattle(engine::World& world, engine::Input& input, PlayerCon& con);
    // The Hero panels of a Hero level: true while one holds the screen (the fingers are lifted).
    bool playHeroPanels(engine::World& world, engine::Input& input, HeroScreen& hero);
    // One step on the menu hub: wait for open panels and turns, turn to the mode, start the battle.
    void playMenu(engine::World& world, engine::Input& input);
    // One step on the results screen: the award pop-up, then the double offer or collect.
    void collectResults(engine::World& world, engine::Input& input);
    NpcBasic* pickTarget(engine::World& world, const PlayerCon& con, engine::Vector3& aimPoint) const;
    void aimAt(engine::World& world, engine::Input& input, const PlayerCon& con, engine::Vector2 offset);
    void setFire(engine::Input& input, engine::World& world, bool held);
    void liftFingers(engine::Input& input);
    // The battle's pop-ups: true while one is up (the battle is paused under it), after tapping
    // what the settings choose on it.
    bool playPopUps(engine::World& world, engine::Input& input);
    void readSettings(engine::World& world);

    ClassEnum::GameType mode_;
    std::optional<SkillType> skill_;
    const HeroScreen* heroLevel_ = nullptr;  // the Hero panels last seen (identity only, never read)
    int heroOffer_ = 0;                      // the revive offer answered last on that level
    int revivesThisLevel_ = 0;
    double videoAskedAt_ = -1.0;  // unscaled time of the revive tap still waiting for its video
    int cardsTapped_ = 0;
    int revivesTapped_ = 0;
    int giveUpsTapped_ = 0;
    Screen screen_ = Screen::Other;
    std::string sceneName_;
    double screenSince_ = 0.0;  // unscaled time the current screen came up
    bool startTapped_ = false;  // on this visit of the menu
    int battlesStarted_ = 0;
    int resultsCollected_ = 0;  // collect taps over the session, for the memory figure's line
    bool collectTapped_ = false;
    bool videoTapped_ = false;
    // This visit of the results screen: what was tapped, and since when the buttons are up.
    bool awardClosed_ = false;
    bool resultsTapped_ = false;
    double buttonsSince_ = -1.0;
    double videoTappedAt_ = -1.0;
    bool tapPending_ = false;
    engine::Vector2 tapAt_{0.0f};

    bool aimDown_ = false;
    bool aimDragging_ = false;
    engine::Vector2 aimAt_{0.0f};
    bool fireDown_ = false;
    engine::Vector2 fireAt_{0.0f};
    int fireHolds_ = 0;

    bool settingsRead_ = false;
    bool takesVideos_ = false;
    bool fires_ = true;
    double popUpTapAt_ = -1.0;  // unscaled time of the last pop-up tap
    int popUpTaps_ = 0;
};
