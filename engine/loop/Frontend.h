#pragma once
// Frontend: the window side of the application (drawing, real sound, mouse and keyboard). The
// headless run has none. The SDL back end implements it; the loop never sees SDL.

#include <filesystem>
#include <string>

namespace engine {

class World;

class Frontend {
public:
    virtual ~Frontend() = default;
    // Opens the window; false with `error` set when there is no display.
    virtual bool open(World& world, std::string& error) = 0;
    // Feeds this frame's events to the world; false when the user closed the window or asked to quit.
    virtual bool pumpEvents(World& world) = 0;
    // Draws the world and shows it.
    virtual void present(World& world) = 0;
    // Writes the last presented picture as PNG.
    virtual bool screenshot(const std::filesystem::path& file) = 0;
    // Sleeps until the next frame is due at `targetFps` and returns the real seconds since the last.
    virtual double waitForNextFrame(int targetFps) = 0;
    virtual void close(World& world) = 0;
};

}  // namespace engine
