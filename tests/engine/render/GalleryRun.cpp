#include "tests/engine/render/GalleryRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace vortane::test {

bool xvfbAvailable() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

std::string scratchDir() {
    const auto dir = std::filesystem::temp_directory_path() / ("vortane-render-tests-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

namespace {

GalleryRun runCommand(const std::string& command) {
    GalleryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return run;
    std::array<char, 4096> buffer{};
    std::size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Test programs run side by side under ctest: start each display search at its own number so
// two xvfb-run calls do not race for the same one. Leak checking is off for the child because
// the GL driver keeps allocations to process exit.
std::string underXvfb(const std::string& program, const std::string& arguments) {
    const int serverNumber = 100 + static_cast<int>(getpid() % 800);
    return "ASAN_OPTIONS=detect_leaks=0 LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -n " +
           std::to_string(serverNumber) + " -s '-screen 0 1280x720x24' '" VORTANE_BINARY_DIR "/" + program + "' " +
           arguments + " 2>&1";
}

}  // namespace

GalleryRun runGallery(const std::string& arguments) { return runCommand(underXvfb("render_gallery", arguments)); }

GalleryRun runVortane(const std::string& arguments, bool display) {
    // Fixed 1/60 s steps: a run of N frames shows the same game moment on a loaded machine (many
    // tests side by side, sanitizers, software drawing) as on an idle one.
    if (display) return runCommand(underXvfb("vortane", "--fixed-step " + arguments));
    return runCommand("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ASAN_OPTIONS=detect_leaks=0 '" VORTANE_BINARY_DIR
                      "/vortane' " + arguments + " 2>&1");
}

}  // namespace vortane::test
