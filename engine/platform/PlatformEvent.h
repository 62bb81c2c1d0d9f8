#pragma once
// PlatformEvent: one thing the operating system told us, in the engine's terms. The event pump
// (PlatformWindow::pollEvents) turns SDL's events into these so nothing above the platform layer
// sees SDL. Positions are in drawable pixels with the origin at the bottom-left corner, the same
// convention as the UI and the renderer's framebuffer rows.

#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class PlatformEventType {
    PointerDown,      // mouse button pressed: pointer 0 is the left button, 1 the right
    PointerMove,      // mouse moved (pointer is -1: no button is implied by a move)
    PointerUp,
    PointerScroll,    // mouse wheel: scroll holds the amount (x right, y up, in wheel steps)
    TouchDown,        // a finger: pointer is the finger's index among the fingers down
    TouchMove,
    TouchUp,
    KeyDown,          // key holds a name such as "Space", "A", "Left", "Escape"
    KeyUp,
    TextInput,        // typed text: key holds the UTF-8 characters
    WindowMinimized,  // the application should pause
    WindowRestored,   // ... and resume
    FocusLost,
    FocusGained,
    WindowResized,    // size holds the new drawable size in pixels
    Quit,             // window closed, SIGINT or SIGTERM: run the quit path, then leave
};

struct PlatformEvent {
    PlatformEventType type = PlatformEventType::Quit;
    int pointer = -1;         // pointer events: 0 left, 1 right, 2 middle; touches: finger slot
    Vector2 position{0, 0};   // pixels, origin bottom-left
    Vector2 scroll{0, 0};     // PointerScroll
    std::string key;          // key events: the key's name; TextInput: the text
    bool repeat = false;      // key events: held down and repeated by the system
    int width = 0;            // WindowResized
    int height = 0;
};

const char* toString(PlatformEventType type);

}  // namespace engine
