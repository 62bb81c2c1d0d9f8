/*
 * Turns the tests' requests into shell command lines for the gallery and game programs and
 * provides the folder for their files.
 */
#include "tests/engine/render/GalleryRun.h"

#include <unistd.h>

#include <filesystem>

namespace vortane::test {

std::string scratchDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("vortane-render-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

GalleryRun runGallery(const std::string& arguments) {
    return runCommand(underXvfb(VORTANE_BINARY_DIR "/render_gallery", arguments));
}

GalleryRun runVortane(const std::string& arguments, bool display) {
    if (display) return runGameInWindow(arguments);
    // Clearing these variables keeps the caller's display out of the run, and 2>&1 puts error
    // messages into the captured output.
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 '" VORTANE_BINARY_DIR
                      "/vortane' " + arguments + " 2>&1");
}

}  // namespace vortane::test
