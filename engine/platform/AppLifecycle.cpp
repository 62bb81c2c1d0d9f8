/*
 * Folds window events into minimised, focused and quit flags and calls back when they change.
 * handle() notes the paused state before an event, updates the flags, then has setPaused() compare
 * old with new.
 */
#include "engine/platform/AppLifecycle.h"

namespace engine {

void AppLifecycle::setPaused(bool wasPaused) {
    // The argument is the state before the event, not the one to set; the new state comes from the
    // flags.
    if (paused() != wasPaused && callbacks_.onPause) callbacks_.onPause(paused());
}

void AppLifecycle::handle(const PlatformEvent& event) {
    const bool wasPaused = paused();
    switch (event.type) {
        case PlatformEventType::WindowMinimized:
            minimized_ = true;
            break;
        case PlatformEventType::WindowRestored:
            minimized_ = false;
            break;
        case PlatformEventType::FocusLost:
            if (focused_) {
                focused_ = false;
                if (callbacks_.onFocus) callbacks_.onFocus(false);
            }
            break;
        case PlatformEventType::FocusGained:
            if (!focused_) {
                focused_ = true;
                if (callbacks_.onFocus) callbacks_.onFocus(true);
            }
            break;
        case PlatformEventType::Quit:
            if (!quit_) {
                quit_ = true;
                if (callbacks_.onQuit) callbacks_.onQuit();
            }
            return;
        default:
            return;
    }
    // Runs after the flags change, so onFocus comes before onPause and paused() is already up to
    // date in both.
    setPaused(wasPaused);
}

}  // namespace engine
