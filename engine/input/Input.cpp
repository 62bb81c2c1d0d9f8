/*
 * Queues injected input and, once per frame, turns it into the state that the queries read. The
 * injection calls only append to `queue_`; `update` clears the last frame's edges, applies the
 * queued events in order and then moves the smoothed axes. Each button or key edge is stored
 * twice, as a flag for the frame and as a pending mark for the next physics step. The edge queries
 * choose between the two through `clock_`, which `beforeUpdate` and `beforeFixedStep` set; before
 * either has run they answer with the frame's flags.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

bool validButton(int button) { return button >= 0 && button < Input::kButtonCount; }

// The array size must match the list: a larger one would leave empty names at the end, and
// `isKnownKey` would then accept an empty name.
constexpr std::array<std::string_view, 30> kNamedKeys = {
    "Space",     "Return",     "Enter",       "Escape",       "Backspace", "Tab",      "Delete", "Insert",
    "Left",      "Right",      "Up",          "Down",         "Home",      "End",      "PageUp", "PageDown",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt",   "RightAlt", "Minus",  "Equals",
    "Comma",     "Period",     "Slash",       "Semicolon",    "Quote",     "Backquote"};

}  // namespace

Input::Input() = default;

// Matching is case-sensitive: "A" is known, "a" is not.
bool Input::isKnownKey(std::string_view name) {
    if (name.size() == 1) {
        const char c = name[0];
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    }
    // The length limit keeps `n` to two digits, so it can't overflow. A lone "F" was already
    // accepted as a letter above; "F0" and "F13" fail the range check.
    if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {  // F1..F12
        int n = 0;
        for (char c : name.substr(1)) {
            if (c < '0' || c > '9') return false;
            n = n * 10 + (c - '0');
        }
        return n >= 1 && n <= 12;
    }
    return std::find(kNamedKeys.begin(), kNamedKeys.end(), name) != kNamedKeys.end();
}

// --- Frame ---------------------------------------------------------------------------------------

void Input::beforeUpdate(World& world) {
    clock_ = &world.time();
    update(world.time());
}

void Input::beforeFixedStep(World& world) {
    clock_ = &world.time();
    // Overwrites the visible edges with the pending ones and empties those, so a second step in
    // the same frame finds nothing pending and reads false.
    for (StepEdges& edges : stepButtons_) edges.beginStep();
    for (auto& [name, state] : keys_) state.step.beginStep();
}

void Input::update(const Time& time) {
    // A second pass in the same frame would wipe the edges before everyone had read them.
    // `updatedFrame_` starts at -1, so frame 0 is not skipped.
    if (time.frameCount == updatedFrame_) return;
    updatedFrame_ = time.frameCount;

    for (int b = 0; b < kButtonCount; ++b) wentDown_[b] = wentUp_[b] = false;
    pointerDelta_ = Vector2(0.0f);
    scrollDelta_ = Vector2(0.0f);
    records_.clear();
    typedText_.clear();
    for (auto& [name, state] : keys_) state.wentDown = state.wentUp = false;
    // Touches that ended last frame have been visible for their one frame and go now. This must
    // come before the phase reset below, which would otherwise bring them back as stationary
    // fingers.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.delta = Vector2(0.0f);
    }

    // Events injected while we apply (a handler reacting synchronously) wait for the next frame.
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& e : events) apply(e);
    // Comes after the events are applied, so that this frame's presses are dropped too. Edges left
    // from before the pause that no step has taken are dropped with them.
    if (time.timeScale <= 0.0) {
        for (StepEdges& edges : stepButtons_) edges.dropPending();
        for (auto& [name, state] : keys_) state.step.dropPending();
    }

    // The axes read the held keys, so they move after the events. A key pressed and released
    // within one frame is no longer held here and does not move them.
    const float dt = static_cast<float>(time.unscaledDeltaTime);
    smoothAxis(horizontal_, axisRaw("Horizontal"), dt);
    smoothAxis(vertical_, axisRaw("Vertical"), dt);
}

void Input::apply(const Event& e) {
    switch (e.kind) {
    case Kind::PointerDown: applyPointerButton(e.id, true, e.value); break;
    case Kind::PointerUp: applyPointerButton(e.id, false, e.value); break;
    case Kind::PointerMove:
        movePointer(e.value);
        records_.push_back({PointerSource::Mouse, PointerAction::Move, 0, e.value});
        break;
    case Kind::TouchDown: {
        if (Touch* t = touchById(e.id); t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled) {
            log::warning(log::concat("input: touch ", e.id, " went down twice; the second press is ignored"));
            break;
        }
        // A finger that lifted and came down again within one frame still has its ended entry.
        // Removing it keeps ids unique in `touches_`, which `touchById` relies on; `records_`
        // still holds both presses.
        std::erase_if(touches_, [&](const Touch& t) { return t.id == e.id; });
        touches_.push_back({e.id, TouchPhase::Began, e.value, Vector2(0.0f)});
        records_.push_back({PointerSource::Touch, PointerAction::Down, e.id, e.value});
        break;
    }
    case Kind::TouchMove: {
        Touch* t = touchById(e.id);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;  // a move after lifting
        // Deltas add up over the frame: moves from x 10 to 14 and then to 20 leave a delta of 10.
        t->delta += e.value - t->position;
        t->position = e.value;
        // A new finger stays Began for its whole first frame even if it moves, so its start is not
        // hidden.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        records_.push_back({PointerSource::Touch, PointerAction::Move, e.id, e.value});
        break;
    }
    case Kind::TouchUp:
    case Kind::TouchCancel: {
        Touch* t = touchById(e.id);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
        const bool cancel = e.kind == Kind::TouchCancel;
        // A cancel event carries no position, so the touch keeps its last known one.
        if (!cancel) {
            t->delta += e.value - t->position;
            t->position = e.value;
        }
        t->phase = cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        records_.push_back({PointerSource::Touch, cancel ? PointerAction::Cancel : PointerAction::Up, e.id, t->position});
        break;
    }
    case Kind::Scroll: scrollDelta_ += e.value; break;
    case Kind::KeyDown: applyKey(e.text, true); break;
    case Kind::KeyUp: applyKey(e.text, false); break;
    case Kind::Text: typedText_ += e.text; break;
    case Kind::ReleaseAll:
        // Goes through the normal release path, so edges, step marks and records are all made.
        // Passing the current position avoids an extra move record.
        for (int b = 0; b < kButtonCount; ++b)
            if (held_[b]) applyPointerButton(b, false, pointerPosition_);
        // `applyKey` looks up a name that already exists, so it inserts nothing and the loop over
        // `keys_` stays valid.
        for (auto& [name, state] : keys_)
            if (state.held) applyKey(name, false);
        for (Touch& t : touches_) {
            if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) continue;
            t.phase = TouchPhase::Canceled;
            records_.push_back({PointerSource::Touch, PointerAction::Cancel, t.id, t.position});
        }
        break;
    }
}

// `button` indexes the arrays unchecked; the injection calls have already rejected bad ones. The
// move is recorded before the press, so a replay reaches the new position first. The position is
// taken even when the press itself is a repeat.
void Input::applyPointerButton(int button, bool down, Vector2 position) {
    if (position != pointerPosition_) {
        movePointer(position);
        records_.push_back({PointerSource::Mouse, PointerAction::Move, 0, position});
    }
    if (held_[button] == down) return;  // a second press without a release in between
    held_[button] = down;
    (down ? wentDown_ : wentUp_)[button] = true;
    stepButtons_[button].mark(down);
    records_.push_back({PointerSource::Mouse, down ? PointerAction::Down : PointerAction::Up, button, position});
}

void Input::applyKey(const std::string& name, bool down) {
    // Creates the entry the first time a name is seen. Entries are kept afterwards, so a key's
    // pending step edges outlast the frame.
    KeyState& k = keys_[name];
    if (k.held == down) return;
    k.held = down;
    (down ? k.wentDown : k.wentUp) = true;
    k.step.mark(down);
}

void Input::movePointer(Vector2 position) {
    pointerDelta_ += position - pointerPosition_;
    pointerPosition_ = position;
}

Touch* Input::touchById(int id) {
    for (Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

// --- Queries -------------------------------------------------------------------------------------

bool Input::pointerHeld(int button) const { return validButton(button) && held_[button]; }
bool Input::pointerWentDown(int button) const {
    if (!validButton(button)) return false;
    return inFixedStep() ? stepButtons_[button].down : wentDown_[button];
}

bool Input::pointerWentUp(int button) const {
    if (!validButton(button)) return false;
    return inFixedStep() ? stepButtons_[button].up : wentUp_[button];
}

// Also finds a touch that ended this frame, so check its phase. The pointer refers into `touches_`
// and may dangle after the next `update`.
const Touch* Input::findTouch(int id) const {
    for (const Touch& t : touches_)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::keyHeld(std::string_view name) const {
    auto it = keys_.find(name);
    return it != keys_.end() && it->second.held;
}

bool Input::keyWentDown(std::string_view name) const {
    auto it = keys_.find(name);
    if (it == keys_.end()) return false;
    return inFixedStep() ? it->second.step.down : it->second.wentDown;
}

bool Input::keyWentUp(std::string_view name) const {
    auto it = keys_.find(name);
    if (it == keys_.end()) return false;
    return inFixedStep() ? it->second.step.up : it->second.wentUp;
}

// Looks at keys only; pointer buttons and touches don't count.
bool Input::anyKeyHeld() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const auto& k) { return k.second.held; });
}

// Opposite keys held together cancel to 0, which lets the smoothed axis fall back to the middle.
float Input::rawAxis(bool negative, bool positive) const {
    return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
}

float Input::axisRaw(std::string_view name) const {
    if (name == "Horizontal") return rawAxis(keyHeld("Left") || keyHeld("A"), keyHeld("Right") || keyHeld("D"));
    if (name == "Vertical") return rawAxis(keyHeld("Down") || keyHeld("S"), keyHeld("Up") || keyHeld("W"));
    return 0.0f;
}

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") return horizontal_;
    if (name == "Vertical") return vertical_;
    return 0.0f;
}

// With `dt` 0.02 the value moves by 0.06 a frame. From -0.6 with `raw` 1 it is first set to 0 and
// then reaches 0.06, instead of climbing back through the negative side.
void Input::smoothAxis(float& value, float raw, float dt) {
    if (raw == 0.0f) {
        value = moveTowards(value, 0.0f, kAxisGravity * dt);
        return;
    }
    if (value * raw < 0.0f) value = 0.0f;  // turning round starts from the middle
    value = moveTowards(value, raw, kAxisSensitivity * dt);
}

void Input::setScreenSize(int width, int height) {
    screenWidth_ = std::max(1, width);
    screenHeight_ = std::max(1, height);
}

// --- Injection -----------------------------------------------------------------------------------

void Input::pointerDown(float x, float y, int button) {
    // Checked before queuing, because the event is applied later without a range check.
    if (!validButton(button)) {
        log::warning(log::concat("input: pointer button ", button, " does not exist; the press is ignored"));
        return;
    }
    queue_.push_back({Kind::PointerDown, button, {x, y}, {}});
}

void Input::pointerMove(float x, float y) { queue_.push_back({Kind::PointerMove, 0, {x, y}, {}}); }

void Input::pointerUp(float x, float y, int button) {
    if (!validButton(button)) {
        log::warning(log::concat("input: pointer button ", button, " does not exist; the release is ignored"));
        return;
    }
    queue_.push_back({Kind::PointerUp, button, {x, y}, {}});
}

void Input::touchDown(int id, float x, float y) { queue_.push_back({Kind::TouchDown, id, {x, y}, {}}); }
void Input::touchMove(int id, float x, float y) { queue_.push_back({Kind::TouchMove, id, {x, y}, {}}); }
void Input::touchUp(int id, float x, float y) { queue_.push_back({Kind::TouchUp, id, {x, y}, {}}); }
void Input::touchCancel(int id) { queue_.push_back({Kind::TouchCancel, id, {}, {}}); }
void Input::scroll(float dx, float dy) { queue_.push_back({Kind::Scroll, 0, {dx, dy}, {}}); }
void Input::keyDown(std::string name) { queue_.push_back({Kind::KeyDown, 0, {}, std::move(name)}); }
void Input::keyUp(std::string name) { queue_.push_back({Kind::KeyUp, 0, {}, std::move(name)}); }
void Input::typeText(std::string utf8) { queue_.push_back({Kind::Text, 0, {}, std::move(utf8)}); }
// Queued in order like the rest: presses injected before it are released, while one injected after
// it in the same frame stays held.
void Input::releaseAll() { queue_.push_back({Kind::ReleaseAll, 0, {}, {}}); }

}  // namespace engine
