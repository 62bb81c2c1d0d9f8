#pragma once
// AppLifecycle: turns the window's events into the application's pause, focus and quit calls.
// The application is paused while the window is minimised or has lost focus, and resumes when it
// is neither; each callback fires on a change only, so a minimise followed by a focus loss pauses
// once. Quit fires once, however many quit events (window close, SIGINT, SIGTERM) arrive.

#include <functional>

#include "engine/platform/PlatformEvent.h"

namespace engine {

class AppLifecycle {
public:
    struct Callbacks {
        std::function<void(bool paused)> onPause;
        std::function<void(bool focused)> onFocus;
        std::function<void()> onQuit;  // the quit path: the last save point runs here
    };

    explicit AppLifecycle(Callbacks callbacks) : callbacks_(std::move(callbacks)) {}

    // Feed every event of the frame, in order. Events that are not about the lifecycle are ignored.
    void handle(const PlatformEvent& event);

    bool paused() const { return minimized_ || !focused_; }
    bool quitRequested() const { return quit_; }

private:
    void setPaused(bool wasPaused);

    Callbacks callbacks_;
    bool minimized_ = false;
    bool focused_ = true;
    bool quit_ = false;
};

}  // namespace engine
