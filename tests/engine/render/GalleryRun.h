#pragma once
// Runs the render gallery or the game program under a virtual X display (xvfb-run, Mesa's software
// renderer) and hands back its exit code and output. Tests skip when xvfb-run is not installed
// (`xvfbAvailable`; the display's set-up is the windowed tests' shared one).

#include <string>

#include "tests/support/WindowedRun.h"

namespace vortane::test {

using GalleryRun = ProgramRun;

// `arguments` are passed to render_gallery as they stand.
GalleryRun runGallery(const std::string& arguments);
// The game program (vortane) with `arguments`, under the virtual display with --fixed-step (see
// runGameInWindow), or with `display` false with no display at all. Sound goes to SDL's dummy
// driver, so the mixer back end is used.
GalleryRun runVortane(const std::string& arguments, bool display = true);
// A folder under the system temp folder for this test process's files (one per process id).
std::string scratchDir();

}  // namespace vortane::test
