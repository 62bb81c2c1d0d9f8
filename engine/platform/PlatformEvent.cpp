/*
 * Gives each PlatformEventType its name as text.
 */
#include "engine/platform/PlatformEvent.h"

namespace engine {

// Returns string literals, which live as long as the program, so the caller neither frees nor
// copies them.
const char* toString(PlatformEventType type) {
    // There is no default case, so compilers that check enum switches can warn when a new event
    // type lacks a name. A value outside the enum falls through to "Unknown".
    switch (type) {
        case PlatformEventType::PointerDown: return "PointerDown";
        case PlatformEventType::PointerMove: return "PointerMove";
        case PlatformEventType::PointerUp: return "PointerUp";
        case PlatformEventType::PointerScroll: return "PointerScroll";
        case PlatformEventType::TouchDown: return "TouchDown";
        case PlatformEventType::TouchMove: return "TouchMove";
        case PlatformEventType::TouchUp: return "TouchUp";
        case PlatformEventType::KeyDown: return "KeyDown";
        case PlatformEventType::KeyUp: return "KeyUp";
        case PlatformEventType::TextInput: return "TextInput";
        case PlatformEventType::WindowMinimized: return "WindowMinimized";
        case PlatformEventType::WindowRestored: return "WindowRestored";
        case PlatformEventType::FocusLost: return "FocusLost";
        case PlatformEventType::FocusGained: return "FocusGained";
        case PlatformEventType::WindowResized: return "WindowResized";
        case PlatformEventType::Quit: return "Quit";
    }
    return "Unknown";
}

}  // namespace engine
