#pragma once
// Input: what the pointer, the touches and the keyboard did, frame by frame. One per world,
// added with World::addService<Input>() before the UI event system.
//
// Everything comes in through the injection calls below (the window back end, the script player
// and tests use the same ones). Injected events queue up and take effect together at the next
// beforeUpdate, in the order they were injected; from then until the following beforeUpdate the
// queries answer for that frame: "went down" and "went up" are true for exactly one frame, and a
// press and release injected for the same frame read as went down, went up and not held.
//
// Physics steps get their own "went down" and "went up": a press or release applied at a frame's
// beforeUpdate is seen by that frame's updates (as above) and, separately, by the first physics
// step that runs after it, however many frames later that is (a 60 fps frame against 0.02 s steps
// runs no step one frame in six). Queries made while a step runs (onFixedUpdate, afterFixedStep,
// routines waiting a step) answer with the step's flags, so each press and release reads as true
// in exactly one step and is never read twice by a frame that runs two steps. What is pressed
// while the time scale is 0 is not handed to the steps: the first step after a pause does not
// replay the click that closed the pause menu. Held states and touches are the same in both.
//
// Screen space: pixels, origin at the bottom-left corner of the screen, x right, y up.
//
// Axes "Horizontal" (Left/A -1, Right/D +1) and "Vertical" (Down/S -1, Up/W +1): axis() is
// smoothed, moving towards the pressed direction at kAxisSensitivity units per second of real
// time and back to 0 at kAxisGravity per second; pressing the opposite direction snaps through 0
// first. axisRaw() is the unsmoothed -1, 0 or 1. Both ignore the time scale, so the keyboard
// still works while the game is paused.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/scene/WorldService.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen this frame. Ended and cancelled touches are listed for the frame they
// ended in and gone the frame after.
struct Touch {
    int id = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0.0f};  // screen pixels
    Vector2 delta{0.0f};     // movement this frame, screen pixels
};

enum class PointerSource { Mouse, Touch };
enum class PointerAction { Down, Move, Up, Cancel };

// One pointer happening of this frame, in arrival order: what the UI event system replays, so a
// press and release within one frame still make a click.
struct PointerRecord {
    PointerSource source = PointerSource::Mouse;
    PointerAction action = PointerAction::Move;
    int id = 0;  // the button (0, 1, 2) of a mouse press or release; the touch id for touches
    Vector2 position{0.0f};
};

class Input final : public WorldService {
public:
    static constexpr int kButtonCount = 3;  // 0 primary, 1 secondary, 2 middle
    static constexpr float kAxisSensitivity = 3.0f;
    static constexpr float kAxisGravity = 3.0f;

    Input();

    // --- Frame ---------------------------------------------------------------------------------
    // Applies the queued events. Runs once per frame from beforeUpdate; a second call in the same
    // frame (the event system makes sure input is current) does nothing.
    void beforeUpdate(World& world) override;
    void update(const Time& time);
    // Hands the presses and releases not yet seen by a step to the step about to run.
    void beforeFixedStep(World& world) override;
    std::int64_t updatedFrame() const { return updatedFrame_; }

    // --- Pointer -------------------------------------------------------------------------------
    bool pointerHeld(int button) const;
    bool pointerWentDown(int button) const;
    bool pointerWentUp(int button) const;
    Vector2 pointerPosition() const { return pointerPosition_; }
    Vector2 pointerDelta() const { return pointerDelta_; }   // movement this frame
    Vector2 scrollDelta() const { return scrollDelta_; }     // wheel this frame (y up is away)
    const std::vector<PointerRecord>& pointerRecords() const { return records_; }

    // --- Touches -------------------------------------------------------------------------------
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* findTouch(int id) const;  // null when that finger is not down

    // --- Keyboard ------------------------------------------------------------------------------
    // Key names: "A".."Z", "0".."9", "Space", "Return", "Escape", "Backspace", "Tab", "Left",
    // "Right", "Up", "Down", "LeftShift", ... (see isKnownKey). Unknown names read as not held.
    bool keyHeld(std::string_view name) const;
    bool keyWentDown(std::string_view name) const;
    bool keyWentUp(std::string_view name) const;
    bool anyKeyHeld() const;
    float axis(std::string_view name) const;     // "Horizontal" or "Vertical"; 0 for other names
    float axisRaw(std::string_view name) const;
    const std::string& typedText() const { return typedText_; }  // UTF-8 typed this frame
    static bool isKnownKey(std::string_view name);

    // --- Screen --------------------------------------------------------------------------------
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void setScreenSize(int width, int height);  // takes effect at once; sizes below 1 become 1

    // --- Injection (take effect at the next update) -------------------------------------------
    void pointerDown(float x, float y, int button = 0);
    void pointerMove(float x, float y);
    void pointerUp(float x, float y, int button = 0);
    void touchDown(int id, float x, float y);
    void touchMove(int id, float x, float y);
    void touchUp(int id, float x, float y);
    void touchCancel(int id);
    void scroll(float dx, float dy);
    void keyDown(std::string name);
    void keyUp(std::string name);
    void typeText(std::string utf8);
    // Lets go of every key, button and finger (the window lost focus).
    void releaseAll();

private:
    enum class Kind { PointerDown, PointerMove, PointerUp, TouchDown, TouchMove, TouchUp, TouchCancel, Scroll,
                      KeyDown, KeyUp, Text, ReleaseAll };
    struct Event {
        Kind kind;
        int id = 0;
        Vector2 value{0.0f};
        std::string text;
    };
    // The edges a physics step reads: the pending ones wait for the next step; `down` and `up`
    // are what the running (or last) step sees.
    struct StepEdges {
        bool pendingDown = false;
        bool pendingUp = false;
        bool down = false;
        bool up = false;
        void mark(bool wentDown) { (wentDown ? pendingDown : pendingUp) = true; }
        void beginStep() {
            down = pendingDown;
            up = pendingUp;
            pendingDown = pendingUp = false;
        }
        void dropPending() { pendingDown = pendingUp = false; }
    };
    struct KeyState {
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
        StepEdges step;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    void apply(const Event& e);
    void applyPointerButton(int button, bool down, Vector2 position);
    void applyKey(const std::string& name, bool down);
    void movePointer(Vector2 position);
    Touch* touchById(int id);
    float rawAxis(bool negative, bool positive) const;
    bool inFixedStep() const { return clock_ != nullptr && clock_->inFixedStep; }
    void smoothAxis(float& value, float raw, float dt);

    std::vector<Event> queue_;
    std::int64_t updatedFrame_ = -1;
    const Time* clock_ = nullptr;  // the world's clock, to tell a step's queries from a frame's

    bool held_[kButtonCount] = {};
    bool wentDown_[kButtonCount] = {};
    bool wentUp_[kButtonCount] = {};
    StepEdges stepButtons_[kButtonCount];
    Vector2 pointerPosition_{0.0f};
    Vector2 pointerDelta_{0.0f};
    Vector2 scrollDelta_{0.0f};
    std::vector<PointerRecord> records_;
    std::vector<Touch> touches_;
    std::unordered_map<std::string, KeyState, NameHash, std::equal_to<>> keys_;
    std::string typedText_;
    float horizontal_ = 0.0f;
    float vertical_ = 0.0f;
    int screenWidth_ = 1920;
    int screenHeight_ = 1080;
};

}  // namespace engine
