#pragma once
// Whether a graphical session is there to open a window in. Callers (the game's main, the
// gallery) ask first and run headless, with the returned reason logged, when there is none.

#include <string>

namespace engine {

// Empty when a display seems present; otherwise one line saying why not ("no display found:
// neither DISPLAY nor WAYLAND_DISPLAY is set"). Does not initialise SDL.
std::string noDisplayReason();

}  // namespace engine
