#pragma once
// SdlFrontend: the game in a window — the application's Frontend on SDL2 and OpenGL 3.3. It opens
// the window, feeds mouse, touch, keyboard and window events to the world, draws the world each
// frame (the 3D view of its cameras, then every canvas), plays sound through SDL2_mixer and paces
// frames to the target rate.
//
// Set-up, in open(): the world's Screen and Input take the window's drawable size (and follow it
// on resize); an Audio service is added on the SDL2_mixer back end unless the world already has
// one (no sound device: none is added, and the game's set-up makes its silent one). open() runs
// before the game's set-up, so set-up sees these services and keeps them.
//
// Events: the left mouse button is pointer 0, the right 1, the middle 2; fingers are touches.
// F11 and Alt+Enter toggle fullscreen (the game does not see those keys). The window opens at the
// size and in the fullscreen state the stored preferences keep (WindowPreferences), and each
// resize of the windowed window and each toggle is stored again.
//
// Minimising the window or leaving it pauses the application (World::applicationPause(true) and
// the sound), focus changes go to World::applicationFocus, and coming back resumes. Closing the
// window, SIGINT and SIGTERM make pumpEvents return false, so the application runs its quit path
// (the last save point) before it closes.
//
// Screenshots: when the command line asks for one, each presented frame is kept, and screenshot()
// writes the last one. Textures are found by content name in the content's Resources folder, the
// content folder and the build's generated placeholder art, each loaded once.

#include <memory>

#include "engine/loop/Frontend.h"
#include "engine/platform/PlatformWindow.h"

namespace engine {

class RenderContext;

class SdlFrontend final : public Frontend {
public:
    explicit SdlFrontend(WindowConfig config = {});
    ~SdlFrontend() override;

    bool open(World& world, std::string& error) override;
    bool pumpEvents(World& world) override;
    void present(World& world) override;
    bool screenshot(const std::filesystem::path& file) override;
    double waitForNextFrame(int targetFps) override;
    void close(World& world) override;

    // Open between open() and close(); for the frame benchmark.
    PlatformWindow* window() const { return window_.get(); }
    // The renderer's state between open() and close() (null otherwise); for the frame benchmarks.
    RenderContext* context() const;

private:
    struct State;
    void handle(World& world, const PlatformEvent& event);
    void applySize(World& world, int width, int height);
    void toggleFullscreen();
    void release();

    WindowConfig config_;
    std::unique_ptr<PlatformWindow> window_;
    std::unique_ptr<State> state_;
};

// The window back end the game's main hands to the application; makes no SDL call until open().
std::unique_ptr<Frontend> makeSdlFrontend();

}  // namespace engine
