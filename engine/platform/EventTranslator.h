#pragma once
// EventTranslator: turns one SDL event into the engine's PlatformEvent. Kept apart from the window
// so it can be fed hand-made events in tests without a display. It remembers the window and
// drawable sizes (to flip and scale coordinates) and which touch finger holds which slot.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/PlatformEvent.h"

typedef union SDL_Event SDL_Event;

namespace engine {

class EventTranslator {
public:
    // Window size in screen coordinates (what SDL's mouse events use) and drawable size in pixels
    // (what GL draws into); they differ on high-density displays. Called on open and on resize.
    void setSurfaceSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Nothing for events the engine does not use (text input, joystick, ...).
    std::optional<PlatformEvent> translate(const SDL_Event& event);

    // Mouse button number (SDL: 1 left, 2 middle, 3 right) to pointer id; -1 for other buttons.
    static int pointerForButton(int sdlButton);
    // An SDL key code as the input model names the key ("A", "LeftShift", "Minus"); empty when
    // SDL has no name for it.
    static std::string keyName(int sdlKeycode);

private:
    Vector2 fromWindow(float x, float y) const;      // screen coordinates, origin top-left
    Vector2 fromNormalized(float x, float y) const;  // touch coordinates in [0, 1]
    int claimFingerSlot(std::int64_t finger);
    int releaseFingerSlot(std::int64_t finger);      // -1 when the finger was never seen
    int fingerSlot(std::int64_t finger) const;

    // translate, one function per kind of SDL event.
    std::optional<PlatformEvent> mouseButton(const SDL_Event& event) const;
    std::optional<PlatformEvent> mouseMotion(const SDL_Event& event) const;
    std::optional<PlatformEvent> mouseWheel(const SDL_Event& event) const;
    std::optional<PlatformEvent> fingerDown(const SDL_Event& event);
    std::optional<PlatformEvent> fingerMotion(const SDL_Event& event) const;
    std::optional<PlatformEvent> fingerUp(const SDL_Event& event);
    static std::optional<PlatformEvent> key(const SDL_Event& event);
    static std::optional<PlatformEvent> textInput(const SDL_Event& event);
    static std::optional<PlatformEvent> windowEvent(const SDL_Event& event);

    int windowWidth_ = 1, windowHeight_ = 1;
    int drawableWidth_ = 1, drawableHeight_ = 1;
    std::vector<std::optional<std::int64_t>> fingers_;  // slot -> finger id
};

}  // namespace engine
