/*
 * Moves the window state between the preferences and a WindowState. load and storeSize share one
 * bounds check, so a size that storeSize accepts is also accepted when it is read back, and the
 * setters run only when a value differs from the stored one.
 */
#include "engine/platform/WindowPreferences.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"

namespace engine::windowprefs {
namespace {
bool sizeInBounds(int width, int height) {
    return width >= kMinWidth && height >= kMinHeight && width <= kMaxSide && height <= kMaxSide;
}
}  // namespace

WindowState load(const Preferences& prefs, const WindowState& defaults) {
    WindowState state = defaults;
    // With neither key present the defaults apply without a warning. With only one, the other
    // reads as -1, the pair fails the bounds and both defaults are used.
    if (prefs.hasKey(kWidthKey) || prefs.hasKey(kHeightKey)) {
        const int width = prefs.getInt(kWidthKey, -1), height = prefs.getInt(kHeightKey, -1);
        if (sizeInBounds(width, height)) {
            state.width = width;
            state.height = height;
        } else {
            log::warning(log::concat("stored window size ", width, "x", height, " (", kWidthKey, ", ", kHeightKey,
                                     ") is not a usable size; the window opens at ", defaults.width, "x",
                                     defaults.height));
        }
    }
    // Only a stored 1 means fullscreen; a stray 2 gives a windowed start even if the default is
    // fullscreen.
    state.fullscreen = prefs.getInt(kFullscreenKey, defaults.fullscreen ? 1 : 0) == 1;
    return state;
}

bool storeSize(Preferences& prefs, int width, int height) {
    if (!sizeInBounds(width, height)) return false;
    if (prefs.getInt(kWidthKey, -1) != width) prefs.setInt(kWidthKey, width);
    if (prefs.getInt(kHeightKey, -1) != height) prefs.setInt(kHeightKey, height);
    return true;
}

void storeFullscreen(Preferences& prefs, bool fullscreen) {
    const int value = fullscreen ? 1 : 0;
    if (prefs.getInt(kFullscreenKey, -1) != value) prefs.setInt(kFullscreenKey, value);
}

bool isFullscreenToggle(std::string_view key, bool altHeld) {
    return key == "F11" || (altHeld && (key == "Return" || key == "Enter"));
}

}  // namespace engine::windowprefs
