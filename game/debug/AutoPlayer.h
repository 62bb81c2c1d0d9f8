#pragma once
// AutoPlayer: a stand-in player for tests, soak runs and benchmarks. It plays only through the
// engine's input, the way a finger on the screen would, so a run it wins proves the player's path
// works: it reads the screens to decide where to touch and never calls game logic.
//
// Created by the program's set-up when the setting `debug.autoplay` is true (a player's settings
// never have it); `debug.autoplay_mode` names the mode it starts: "normal" (the default), "true"
// or "hero". One battle per run:
//   - the menu ("StartScene"): once it has been up kSettleSeconds, it taps the start button of
//     its mode, once;
//   - a battle (a scene with the gun controller): finger 0 rests on the aim pad and drags the view
//     towards the nearest live enemy (one on screen first, else one in front); finger 1 holds the
//     fire button while the screen centre is on that enemy, and taps it with an empty magazine so
//     the gun reloads;
//   - the results screen: it taps the collect (back) button once.
// Over a battle, the pop-ups come first (playPopUps): the revive offer is taken with its video
// when `debug.autoplay_videos` is true and given up (once the button shows) otherwise; the gun
// try-out likewise takes its video or is closed; the level briefing is closed. With
// `debug.autoplay_fire` false the driver aims but never presses the fire button, so the player
// dies (tests of the revive offer).
// Inputs are injected at the end of a frame and take effect at the next one's beforeUpdate.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/WorldService.h"
#include "game/core/ClassEnumGameType.h"

namespace engine {
class Input;
class Object;
class RectTransform;
class Settings;
class World;
}  // namespace engine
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

    // Whether `debug.autoplay` asks for the driver; its mode from `debug.autoplay_mode` (an unknown
    // name logs a warning and plays normal).
    static bool enabled(const engine::Settings& settings);
    static ClassEnum::GameType modeFrom(const engine::Settings& settings);
    // `debug.autoplay_videos`: the driver takes the videos it is offered (false by default).
    static bool takesVideos(const engine::Settings& settings);
    // `debug.autoplay_fire`: the driver fires in battle (true by default).
    static bool fires(const engine::Settings& settings);

    explicit AutoPlayer(ClassEnum::GameType mode) : mode_(mode) {}

    void endOfFrame(engine::World& world) override;

    ClassEnum::GameType mode() const { return mode_; }
    bool battleStarted() const { return startTapped_; }
    bool collected() const { return collectTapped_; }
    int fireHolds() const { return fireHolds_; }  // how many times finger 1 went down in battle
    int popUpTaps() const { return popUpTaps_; }  // taps on the battle's pop-ups

private:
    enum class Screen { Other, Menu, Battle, Results };
    Screen screenOf(engine::World& world) const;
    // Taps the middle of `button` over two frames (down now, up at the next end of frame).
    void tap(engine::Input& input, const engine::RectTransform& button);
    void playBattle(engine::World& world, engine::Input& input, PlayerCon& con);
    NpcBasic* pickTarget(engine::World& world, const PlayerCon& con, engine::Vector3& aimPoint) const;
    void aimAt(engine::World& world, engine::Input& input, const PlayerCon& con, engine::Vector2 offset);
    void setFire(engine::Input& input, engine::World& world, bool held);
    void liftFingers(engine::Input& input);
    // The battle's pop-ups: true while one is up (the battle is paused under it), after tapping
    // what the settings choose on it.
    bool playPopUps(engine::World& world, engine::Input& input);
    void readSettings(engine::World& world);

    ClassEnum::GameType mode_;
    Screen screen_ = Screen::Other;
    std::string sceneName_;
    double screenSince_ = 0.0;  // unscaled time the current screen came up
    bool startTapped_ = false;
    bool collectTapped_ = false;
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
