/*
 * Turns SDL events into the engine's PlatformEvents, one at a time. translate() picks a handler by
 * event type, and a handler returns nothing when the event is of no use to the input model.
 * Positions go from SDL's top-left origin to drawable pixels counted from the bottom, using the
 * sizes last given to setSurfaceSize(), so that call must come before pointer events are
 * translated and again after a resize. Touch handlers share the finger slots: a down claims one, a
 * motion looks it up and an up frees it.
 */
#include "engine/platform/EventTranslator.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

// The window size is in SDL's window coordinates and the drawable size in pixels; the two can
// differ on high-DPI screens. Each is held at 1 or more because fromWindow() divides by the window
// size.
void EventTranslator::setSurfaceSize(int windowWidth, int windowHeight, int drawableWidth,
                                     int drawableHeight) {
    windowWidth_ = std::max(1, windowWidth);
    windowHeight_ = std::max(1, windowHeight);
    drawableWidth_ = std::max(1, drawableWidth);
    drawableHeight_ = std::max(1, drawableHeight);
}

std::string EventTranslator::keyName(int sdlKeycode) {
    // Keys whose SDL name differs from the input model's; the rest ("A", "Space", "Left", "F1")
    // are named alike.
    switch (sdlKeycode) {
        case SDLK_LSHIFT: return "LeftShift";
        case SDLK_RSHIFT: return "RightShift";
        case SDLK_LCTRL: return "LeftControl";
        case SDLK_RCTRL: return "RightControl";
        case SDLK_LALT: return "LeftAlt";
        case SDLK_RALT: return "RightAlt";
        // SDL calls the main key "Return", so the keypad's key can be "Enter" and the two stay
        // distinct.
        case SDLK_KP_ENTER: return "Enter";
        case SDLK_MINUS: return "Minus";
        case SDLK_EQUALS: return "Equals";
        case SDLK_COMMA: return "Comma";
        case SDLK_PERIOD: return "Period";
        case SDLK_SLASH: return "Slash";
        case SDLK_SEMICOLON: return "Semicolon";
        case SDLK_QUOTE: return "Quote";
        case SDLK_BACKQUOTE: return "Backquote";
        default: break;
    }
    // SDL gives an empty string for a key it has no name for, and key() drops such events.
    const char* name = SDL_GetKeyName(static_cast<SDL_Keycode>(sdlKeycode));
    return name != nullptr ? std::string(name) : std::string();
}

// SDL numbers the middle button 2 and the right one 3; here right comes before middle. Other
// buttons, such as the side ones, give -1, and mouseButton() drops them.
int EventTranslator::pointerForButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return -1;
    }
}

// Integer pixel rows: the top row of the window becomes row height-1, the bottom row 0, which is
// the row glReadPixels and the UI batcher call 0.
Vector2 EventTranslator::fromWindow(float x, float y) const {
    // With an 800x600 window on a 1600x1200 drawable both scales are 2, so (10, 100) becomes (20,
    // 999).
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {x * sx, static_cast<float>(drawableHeight_ - 1) - y * sy};
}

// SDL gives touch positions as fractions of the window, so the window size plays no part. On a
// 1600x1200 drawable (0.25, 0.25) becomes (400, 900).
Vector2 EventTranslator::fromNormalized(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

int EventTranslator::fingerSlot(std::int64_t finger) const {
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        // A freed slot can lie between two held ones, so an empty entry does not end the search.
        if (fingers_[i] && *fingers_[i] == finger) return static_cast<int>(i);
    }
    return -1;
}

int EventTranslator::claimFingerSlot(std::int64_t finger) {
    // A second down for a finger that already holds a slot gets the same one, so a finger never
    // takes two.
    if (int slot = fingerSlot(finger); slot >= 0) return slot;
    // The lowest free slot is reused: with fingers in slots 0 and 1, lifting the first and putting
    // down a third gives the third slot 0, while the second keeps 1.
    for (std::size_t i = 0; i < fingers_.size(); ++i) {
        if (!fingers_[i]) {
            fingers_[i] = finger;
            return static_cast<int>(i);
        }
    }
    fingers_.emplace_back(finger);
    return static_cast<int>(fingers_.size() - 1);
}

int EventTranslator::releaseFingerSlot(std::int64_t finger) {
    const int slot = fingerSlot(finger);
    // The slot is emptied, not erased: erasing would shift the fingers behind it and change their
    // pointer numbers in mid-touch.
    if (slot >= 0) fingers_[static_cast<std::size_t>(slot)].reset();
    return slot;
}

std::optional<PlatformEvent> EventTranslator::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: {
            PlatformEvent out;
            out.type = PlatformEventType::Quit;
            return out;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return mouseButton(event);
        case SDL_MOUSEMOTION: return mouseMotion(event);
        case SDL_MOUSEWHEEL: return mouseWheel(event);
        case SDL_FINGERDOWN: return fingerDown(event);
        case SDL_FINGERMOTION: return fingerMotion(event);
        case SDL_FINGERUP: return fingerUp(event);
        case SDL_KEYDOWN:
        case SDL_KEYUP: return key(event);
        case SDL_TEXTINPUT: return textInput(event);
        case SDL_WINDOWEVENT: return windowEvent(event);
        default: return std::nullopt;
    }
}

std::optional<PlatformEvent> EventTranslator::mouseButton(const SDL_Event& event) const {
    // Touches also arrive as synthesised mouse events; the touch events carry them.
    if (event.button.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    const int pointer = pointerForButton(event.button.button);
    if (pointer < 0) return std::nullopt;
    PlatformEvent out;
    out.type = event.type == SDL_MOUSEBUTTONDOWN ? PlatformEventType::PointerDown : PlatformEventType::PointerUp;
    out.pointer = pointer;
    out.position = fromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    return out;
}

std::optional<PlatformEvent> EventTranslator::mouseMotion(const SDL_Event& event) const {
    if (event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    // No pointer number is set, since a mouse motion belongs to no single button.
    PlatformEvent out;
    out.type = PlatformEventType::PointerMove;
    out.position = fromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    return out;
}

std::optional<PlatformEvent> EventTranslator::mouseWheel(const SDL_Event& event) const {
    if (event.wheel.which == SDL_TOUCH_MOUSEID) return std::nullopt;
    PlatformEvent out;
    out.type = PlatformEventType::PointerScroll;
    // SDL marks a wheel whose values are reversed (natural scrolling) as flipped; the factor turns
    // them back, so a y of -1 becomes 1.
    const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    out.scroll = Vector2{event.wheel.preciseX, event.wheel.preciseY} * flip;
    out.position = fromWindow(static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY));
    return out;
}

std::optional<PlatformEvent> EventTranslator::fingerDown(const SDL_Event& event) {
    PlatformEvent out;
    out.type = PlatformEventType::TouchDown;
    out.pointer = claimFingerSlot(event.tfinger.fingerId);
    out.position = fromNormalized(event.tfinger.x, event.tfinger.y);
    return out;
}

std::optional<PlatformEvent> EventTranslator::fingerMotion(const SDL_Event& event) const {
    PlatformEvent out;
    out.type = PlatformEventType::TouchMove;
    out.pointer = fingerSlot(event.tfinger.fingerId);
    if (out.pointer < 0) return std::nullopt;  // moved without a down we saw
    out.position = fromNormalized(event.tfinger.x, event.tfinger.y);
    return out;
}

std::optional<PlatformEvent> EventTranslator::fingerUp(const SDL_Event& event) {
    PlatformEvent out;
    out.type = PlatformEventType::TouchUp;
    // Frees the slot but still returns its number, so the up event carries the same pointer as its
    // down.
    out.pointer = releaseFingerSlot(event.tfinger.fingerId);
    if (out.pointer < 0) return std::nullopt;
    out.position = fromNormalized(event.tfinger.x, event.tfinger.y);
    return out;
}

std::optional<PlatformEvent> EventTranslator::key(const SDL_Event& event) {
    // The keycode follows the keyboard layout, unlike the scancode, which names the physical
    // position.
    std::string name = keyName(event.key.keysym.sym);
    if (name.empty()) return std::nullopt;
    PlatformEvent out;
    out.type = event.type == SDL_KEYDOWN ? PlatformEventType::KeyDown : PlatformEventType::KeyUp;
    out.key = std::move(name);
    // A held key sends further key-downs; they are passed on with this mark, so the receiver can
    // tell them from the first press.
    out.repeat = event.key.repeat != 0;
    return out;
}

std::optional<PlatformEvent> EventTranslator::textInput(const SDL_Event& event) {
    if (event.text.text[0] == '\0') return std::nullopt;
    PlatformEvent out;
    out.type = PlatformEventType::TextInput;
    // The text is UTF-8 and may hold more than one character. It travels in the same field as a
    // key's name, so the event type has to be checked before reading it.
    out.key = event.text.text;
    return out;
}

std::optional<PlatformEvent> EventTranslator::windowEvent(const SDL_Event& event) {
    PlatformEvent out;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED: out.type = PlatformEventType::WindowMinimized; return out;
        case SDL_WINDOWEVENT_RESTORED: out.type = PlatformEventType::WindowRestored; return out;
        case SDL_WINDOWEVENT_FOCUS_LOST: out.type = PlatformEventType::FocusLost; return out;
        case SDL_WINDOWEVENT_FOCUS_GAINED: out.type = PlatformEventType::FocusGained; return out;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The window replaces these with the drawable size it queries from SDL.
            out.type = PlatformEventType::WindowResized;
            // For a size change SDL puts the new width in data1 and the new height in data2, in
            // window coordinates.
            out.width = event.window.data1;
            out.height = event.window.data2;
            return out;
        default: return std::nullopt;  // CLOSE is followed by SDL_QUIT for our one window
    }
}

}  // namespace engine
