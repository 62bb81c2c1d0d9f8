#pragma once
// WindowPreferences: the window's size and fullscreen state as the stored preferences keep them
// between runs, and the desktop's fullscreen shortcut. The SDL front end reads the state when it
// opens the window, writes the size after each resize of a windowed window and the fullscreen
// state after each toggle. No SDL here: the rules are plain and tested headless.

#include <string_view>

namespace engine {

class Preferences;

struct WindowState {
    int width = 1280;  // screen coordinates of the windowed window (kept while fullscreen)
    int height = 720;
    bool fullscreen = false;
};

namespace windowprefs {

inline constexpr const char* kWidthKey = "WindowWidth";
inline constexpr const char* kHeightKey = "WindowHeight";
inline constexpr const char* kFullscreenKey = "WindowFullscreen";  // 1 fullscreen, 0 windowed
// Sizes outside these bounds are not a window anyone meant (a hand-edited or broken file).
inline constexpr int kMinWidth = 640, kMinHeight = 360, kMaxSide = 16384;

// The stored state, each part that is missing or out of bounds taken from `defaults` (a bad
// size is logged once, naming the keys).
WindowState load(const Preferences& prefs, const WindowState& defaults);
// A windowed window's new size; ignored (false) when out of bounds.
bool storeSize(Preferences& prefs, int width, int height);
void storeFullscreen(Preferences& prefs, bool fullscreen);

// F11, or Return or the keypad's Enter while an Alt key is held, toggles fullscreen (key names
// as the event pump gives them).
bool isFullscreenToggle(std::string_view key, bool altHeld);

}  // namespace windowprefs
}  // namespace engine
