#pragma once
// PlatformWindow: the one SDL window with its OpenGL 3.3 core context, and the event pump. Owned by
// the application's main for the whole run; the renderer draws into its context on the main
// thread between pollEvents and swapBuffers.

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/EventTranslator.h"
#include "engine/platform/PlatformEvent.h"

struct SDL_Window;

namespace engine {

class QuitSignals;

struct WindowConfig {
    std::string title = "Vortane";
    int width = 1280;   // screen coordinates; landscape, the phone's aspect
    int height = 720;
    bool resizable = true;
    bool fullscreen = false;  // the desktop's own resolution, borderless
    bool vsync = true;
    bool catchQuitSignals = true;  // SIGINT/SIGTERM become Quit events from pollEvents
};

class PlatformWindow {
public:
    // Null and `error` filled when there is no display, SDL video fails or the driver has no
    // OpenGL 3.3 core; the caller logs the reason and runs headless.
    static std::unique_ptr<PlatformWindow> open(const WindowConfig& config, std::string& error);
    ~PlatformWindow();
    PlatformWindow(const PlatformWindow&) = delete;
    PlatformWindow& operator=(const PlatformWindow&) = delete;

    // Appends everything that happened since the last call, in order. Call once per frame.
    void pollEvents(std::vector<PlatformEvent>& out);
    // Shows the frame drawn since the last call.
    void swapBuffers();

    int drawableWidth() const { return drawableWidth_; }   // pixels GL draws into
    int drawableHeight() const { return drawableHeight_; }
    int windowWidth() const { return windowWidth_; }       // screen coordinates
    int windowHeight() const { return windowHeight_; }
    bool fullscreen() const { return fullscreen_; }
    // Fills the desktop (borderless, at its resolution) or goes back to the windowed size; the
    // new drawable size arrives as a WindowResized event. False (logged) when SDL refuses.
    bool setFullscreen(bool fullscreen);
    bool vsyncEnabled() const { return vsync_; }
    // Adaptive or plain vsync; false when the driver refuses (the frame pacer still caps).
    bool setVsync(bool enabled);
    // The GL implementation, e.g. "llvmpipe (LLVM 15.0.6, 256 bits) / 4.5 (Core Profile) Mesa".
    std::string rendererDescription() const;

private:
    PlatformWindow() = default;
    void refreshSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    int drawableWidth_ = 0, drawableHeight_ = 0;
    int windowWidth_ = 0, windowHeight_ = 0;
    bool fullscreen_ = false;
    bool vsync_ = false;
    EventTranslator translator_;
    std::unique_ptr<QuitSignals> quitSignals_;
};

}  // namespace engine
